/*
 * Runs the screen that draws cards for gold or gems, from the two chest panels to the reveal of
 * the cards. A draw lifts the chosen chest onto the screen and shakes it until two things have
 * happened: the cards are known and the minimum wait is over. Then the cards are shown one popup
 * at a time, each confirmation leading to the next, and showBG puts the screen back. mDrawing
 * spans that whole course and blocks a second draw. Offline and tutorial draws take the same path
 * with fixed cards, and a per-frame updateUI keeps countdowns, gem prices and the event hero
 * current.
 */
#include "screens/menu/cSkillUnlock.h"

#include <cmath>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/render/Animation.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/nodes/Layer.h"
#include "framework/app/cApplication.h"
#include "framework/core/cLocalization.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/services/TextFormat.h"
#include "framework/services/cAnalyticsBridge.h"
#include "framework/services/cAudio.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "game/config/NewGameConfig.h"
#include "model/CardDef.h"
#include "model/CardDefInventory.h"
#include "model/GameConfig.h"
#include "model/HeroDef.h"
#include "model/ModelTexts.h"
#include "model/cGamePlayer.h"
#include "screens/menu/AutoInsert.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/MenuHooks.h"
#include "screens/menu/cDropInfo_Popup.h"
#include "screens/menu/cMainBG.h"
#include "screens/menu/cMenuCurrency.h"

using menu_assets::path;
using menu_assets::ui;
namespace Event = GameLogicEvent;

namespace {

constexpr const char* kFolder = "image/SkillUnlock";
// Stands in for the event hero, in picture and name, while no hero is known; its picture is also
// used when a hero has none of its own.
constexpr int kFallbackEventHero = 1012;
// Shown by playCardCreateEffect when the list of drawn cards has no card at the place it reads, so
// that the reveal can still be confirmed and finished.
constexpr int kFallbackCard = 100101;
// The layers build on each other: black sheet 2, moving chest 5, corner buttons 6, card popup 100,
// offer 101, hero, list and spinner 102. The tutorial lies over these, with its veil at 120, the
// lifted button at 121 and the arrow at 122.
constexpr int kPopupZ = 100;
constexpr int kOfferZ = 101;
constexpr int kRevealTopZ = 102;
constexpr float kTutorialInsertDelay = 2.0f;
constexpr float kTutorialInsertDoneDelay = 1.0f;
// Marks the delayed offer among the actions running on this scene, so nextCard can cancel that one
// and leave the others running.
constexpr int kOfferTag = 790;

GameLogic* logic() { return GameLogic::Singleton(); }
engine::Size window() { return engine::Director::getInstance()->getWinSize(); }
engine::Vec2 centre() { return engine::Vec2(window().width / 2, window().height / 2); }

engine::Sprite* image(const std::string& file) { return menu_assets::sprite(file); }

// An expired time is clamped to 0 and reads "0d 0hr 0m 0s" instead of showing negative parts. For
// example, 93784 seconds become 1 day, 2 hours, 3 minutes and 4 seconds.
std::string countdown(const cDuration& left) {
  const int64_t total = std::max<int64_t>(0, left.getTotalSecond());
  return formatText("%dd %dhr %dm %ds", {std::to_string(total / 86400), std::to_string(total % 86400 / 3600),
                                         std::to_string(total % 3600 / 60), std::to_string(total % 60)});
}

// Keeps the order and the duplicates of the ids. What find returns goes in unchecked; a null entry
// is dealt with when its turn to be shown comes.
std::vector<CardDef*> cardsOf(std::initializer_list<int> ids) {
  std::vector<CardDef*> cards;
  for (int id : ids) cards.push_back(CardDefInventory::Singleton()->find(id));
  return cards;
}

void logTutorial(const char* step) {
  auto* parameters = engine::Dictionary::create();
  parameters->setObject(engine::String::create(step), "Step");
  cApplication::sharedApplication()->analytics().logCustomEvent("TUTORIAL", *parameters);
}

// Accepts a null hero. A hero whose picture file does not exist gets the fallback picture too, so
// a new event hero needs no picture to be playable here.
std::string eventPicture(const HeroDef* hero) {
  const std::string own = hero ? "image/Hero/Pic/EventBG/" + std::to_string(hero->getId()) + ".png" : "";
  if (!own.empty() && engine::FileUtils::getInstance()->isFileExist(own)) return own;
  return "image/Hero/Pic/EventBG/" + std::to_string(kFallbackEventHero) + ".png";
}

}  // namespace

cSkillUnlock::cSkillUnlock() : cSceneBase(kScreenId, false) {}

// Gold is priced without a discount in all cases, while the gem price takes the discount as a
// parameter. Callers pass isDiscountOpen() when the price has to match the current sale.
int cSkillUnlock::goldPrice(int count) { return GameLogic::drawCardsPrice(true, count, false); }

int cSkillUnlock::gemPrice(int count, bool discounted) { return GameLogic::drawCardsPrice(false, count, discounted); }

bool cSkillUnlock::isDiscountOpen() const { return logic()->isDrawCardsDiscountOpen(); }

// ---- building

cButton* cSkillUnlock::drawButton(engine::Node* parent, const char* normal, const char* down, const engine::Size& size,
                                  const char* captionKey, float captionWidth, engine::Label** price,
                                  EventHandler handler) {
  // Builds one buy button with its caption above the middle and its price the same distance below.
  // The price label is handed back through the price parameter so that the amount can be changed
  // later; the caller still has to position the button.
  cButton* button = cButton::create(size.width, size.height, true);
  button->setSprite(path(kFolder, normal), path(kFolder, down));
  button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  engine::Label* caption = menu_assets::label(ui(captionKey), 24);
  WidgetHelper::AdjustFontSizeByBoundingBox(caption, captionWidth, 0);
  caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  caption->setPosition(engine::Vec2(0, size.height * 0.18f));
  button->addChild(caption, 1);
  *price = menu_assets::label("0", 26);
  (*price)->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  (*price)->setPosition(engine::Vec2(0, -size.height * 0.18f));
  button->addChild(*price, 1);
  button->addEvent(kButtonTouchUpInside, this, handler, true);
  parent->addChild(button, 3);
  return button;
}

void cSkillUnlock::onInit(engine::Ref* argument) {
  cButton::setAllButtonsEnabled(true);
  const engine::Size win = window();
  // The panels are laid out for a width of 1300 and scaled as a whole to the window: a window 1560
  // wide gives a scale of 1.2. The black sheet, the currency bar and the corner buttons are
  // children of the scene and are not scaled.
  auto* container = engine::Node::create();
  container->setContentSize(engine::Size(1300, win.height - 140));
  container->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  container->setPosition(centre());
  container->setScale(win.width / 1300);
  addChild(container, 1);
  mBackground = cMainBG::create(2);
  addChild(mBackground, 0);
  // Starts fully transparent. At z 2 it covers the panels when startChestAnimation darkens it, but
  // leaves the moving chest and the corner elements above it.
  mBlack = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), win.width, win.height);
  mBlack->setOpacity(0);
  addChild(mBlack, 2);

  // mTopElements collects what has to fade away during a draw and come back in showBG. An element
  // added to the corners later has to be put on this list to take part.
  if (engine::Node* friends = menu_hooks::placeFriendButton(*this)) mTopElements.push_back(friends);
  mCurrency = cMenuCurrency::create();
  if (mCurrency) {
    mCurrency->setPosition(engine::Vec2(win.width - mCurrency->getContentSize().width, win.height - 66));
    addChild(mCurrency, 6);
    mTopElements.push_back(mCurrency);
  }
  mBack = cButton::create(192, 80, true);
  mBack->setSprite(path("image/General_UI", "back_button.png"), path("image/General_UI", "back_button_on.png"));
  mBack->setAnchorPoint(engine::Vec2(0, 0));
  mBack->setPosition(engine::Vec2(10, 10));
  mBack->addEvent(kButtonTouchUpInside, this, event_handler(cSkillUnlock::onClickBtnBack), true, true);
  addChild(mBack, 6);
  mTopElements.push_back(mBack);
  // Shared by the dust shop and drop info buttons. It adds the button to the scene and connects
  // its handler; the position is left to the caller.
  auto smallButton = [&](const char* key, const char* icon, EventHandler handler) {
    cButton* button = cButton::create(212, 67, true);
    button->setSprite(path(kFolder, "dropinfo_dustshop_button.png"),
                      path(kFolder, "dropinfo_dustshop_button_press.png"));
    button->setAnchorPoint(engine::Vec2(0.5f, 0));
    engine::Label* caption = menu_assets::label(ui(key), 26, engine::Size(150, 0));
    WidgetHelper::AdjustFontSizeByBoundingBox(caption, 150, 55);
    caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    caption->setPosition(engine::Vec2(20, 33));
    button->addChild(caption, 1);
    engine::Sprite* mark = image(path(kFolder, icon));
    mark->setPosition(engine::Vec2(-75, 33));
    button->addChild(mark, 1);
    button->addEvent(kButtonTouchUpInside, this, handler, true);
    addChild(button, 6);
    return button;
  };
  mDustShop = smallButton("UI_DRAW_DUST_SHOP", "DUSTICON.png", event_handler(cSkillUnlock::onClickBtnDustShop));
  mDustShop->setPosition(engine::Vec2(win.width - 120, 10));
  mTopElements.push_back(mDustShop);
  mDropInfo = smallButton("UI_DRAW_DROP_INFO", "magnifyglass.png", event_handler(cSkillUnlock::onClickBtnDropInfo));
  mDropInfo->setPosition(engine::Vec2(win.width / 2, 10));
  // Stays hidden until onRequestDrawEventHeroSuccess reports that the event hero is known.
  mDropInfo->setVisible(false);

  const engine::Size size = container->getContentSize();
  buildGoldPanel(container, size);
  buildEventPanel(container, size);

  // The listeners are added before requestDrawEventHero, so an answer given during the call is
  // heard. The panels must exist by then as well, because the handlers reach updateUI, which uses
  // their labels and pictures without null checks.
  logic()->addEvent(Event::DrawCardsSuccess, this, event_handler(cSkillUnlock::onDrawnCardsSuccess), true);
  logic()->addEvent(Event::RequestDrawEventHeroSuccess, this,
                    event_handler(cSkillUnlock::onRequestDrawEventHeroSuccess), true);
  logic()->requestDrawEventHero();
  cApplication::sharedApplication()->addEvent(kAppEventFrame, this, event_handler(cSkillUnlock::updateUI), true);
  updateUI();
  // Input is locked for kInputLock seconds. The tutorial check waits for the end of the lock, so
  // its dialog and highlighted button appear once buttons react again.
  cButton::setAllButtonsEnabled(false);
  runAction(engine::Sequence::create(engine::DelayTime::create(kInputLock), engine::CallFunc::create([this] {
                                       cButton::setAllButtonsEnabled(true);
                                       tutorialCheck();
                                     })));
  playMusic("main_theme.mp3", true);
  cSceneBase::onInit(argument);
}

namespace {
// The chest closes once as the screen opens: frames 17 down to 1.
void closeChest(engine::Sprite* chest, const char* pattern) {
  // Frames missing from the cache are left out, and with none at all the chest keeps its still
  // picture. All 17 frames at a twelfth of a second make about 1.4 seconds before easing, after a
  // pause of 0.3.
  std::vector<engine::SpriteFrame*> closing;
  for (int n = 17; n >= 1; --n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    if (auto* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) closing.push_back(frame);
  }
  if (closing.empty()) return;
  chest->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                            engine::EaseExponentialOut::create(engine::Animate::create(
                                                engine::Animation::createWithSpriteFrames(closing, 1.0f / 12.0f)))));
}
}  // namespace

void cSkillUnlock::buildGoldPanel(engine::Node* container, const engine::Size& size) {
  mGoldPanel = image(path(kFolder, "commoncard_bg.png"));
  mGoldPanel->setPosition(engine::Vec2(size.width * 0.25f, size.height * 0.5f));
  container->addChild(mGoldPanel, 1);
  const engine::Size panel = mGoldPanel->getContentSize();
  // The frame sheets have to be in the cache before the chest is created from frame 17 and before
  // closeChest looks up its frames by name.
  for (int i = 0; i < 4; ++i)
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        path(kFolder, "Draw_GoldCard" + std::to_string(i) + ".plist"));
  engine::Sprite* art = image(path(kFolder, "gold_card_draw_bg.png"));
  art->setPosition(engine::Vec2(panel.width / 2, panel.height * 0.62f));
  mGoldPanel->addChild(art);
  engine::Sprite* strip = image(path(kFolder, "card_title_gold.png"));
  strip->setPosition(engine::Vec2(panel.width / 2, panel.height * 0.9f));
  mGoldPanel->addChild(strip);
  engine::Label* title = menu_assets::label(ui("UI_SKILL_UNLOCK_GOLD_TITLE"), 30);
  title->setPosition(strip->getPosition());
  mGoldPanel->addChild(title, 1);
  engine::Label* description = menu_assets::label(ui("UI_SKILL_UNLOCK_GOLD_DESC"), 20, engine::Size(390, 0));
  WidgetHelper::AdjustFontSizeByBoundingBox(description, 400, 60);
  description->setPosition(engine::Vec2(panel.width * 0.6f, panel.height * 0.62f));
  mGoldPanel->addChild(description, 1);
  mGoldChest = engine::Sprite::createWithFrameNameOrFile("Draw_GoldCard_00017.png");
  mChestHome = engine::Vec2(panel.width * 0.15f, panel.height * 0.2f);
  mGoldChest->setPosition(engine::Vec2(panel.width * 0.2f, panel.height * 0.62f));
  mGoldChest->setRotation(-10);
  mGoldChest->setScale(0.7f);
  mGoldPanel->addChild(mGoldChest, 2);
  engine::Sprite* buttons = image(path(kFolder, "gold_button_bg.png"));
  buttons->setPosition(engine::Vec2(panel.width / 2, panel.height * 0.15f));
  mGoldPanel->addChild(buttons, 1);
  const engine::Size bar = buttons->getContentSize();
  mGold1 = drawButton(buttons, "goldcardbuy1.png", "goldcardbuy1_copy.png", engine::Size(167, 91), "UI_DRAW_BUY_1", 85,
                      &mGold1Price, event_handler(cSkillUnlock::onClickBtnGold1));
  mGold1->setPosition(engine::Vec2(bar.width * 0.27f, bar.height / 2));
  mGold10 = drawButton(buttons, "goldcardbuy10.png", "goldcardbuy10_press.png", engine::Size(224, 113),
                       "UI_DRAW_BUY_10", 140, &mGold10Price, event_handler(cSkillUnlock::onClickBtnGold10));
  mGold10->setPosition(engine::Vec2(bar.width * 0.7f, bar.height / 2));
  engine::Sprite* off = image(path(kFolder, "10off_bg.png"));
  off->setPosition(engine::Vec2(bar.width * 0.86f, bar.height * 0.95f));
  engine::Label* offText = menu_assets::label(ui("UI_SKILL_UNLOCK_10_OFF"), 18);
  offText->setPosition(engine::Vec2(off->getContentSize().width / 2, off->getContentSize().height / 2));
  off->addChild(offText);
  buttons->addChild(off, 4);
  // Set once: updateUI refreshes the gem prices but not these, as gold has no discount that could
  // open or end while the screen is up.
  mGold1Price->setString(std::to_string(goldPrice(1)));
  mGold10Price->setString(std::to_string(goldPrice(10)));
  closeChest(mGoldChest, "Draw_GoldCard_000%02d.png");
}

void cSkillUnlock::buildEventPanel(engine::Node* container, const engine::Size& size) {
  // The hero can still be null here, since onInit sends its request after the panels are built.
  // The fallback id then supplies picture and name until updateUI finds a hero.
  const HeroDef* hero = logic()->getDrawEventHero();
  mEventPicture = image(eventPicture(hero));
  mEventPicture->setPosition(engine::Vec2(size.width * 0.74f, size.height * 0.5f));
  container->addChild(mEventPicture, 1);
  const engine::Size picture = mEventPicture->getContentSize();
  engine::Sprite* title = image(path(kFolder, "title.png"));
  title->setPosition(engine::Vec2(picture.width / 2, picture.height - 36));
  mEventPicture->addChild(title, 1);
  const int nameId = hero ? hero->getId() : kFallbackEventHero;
  mEventName = menu_assets::label(formatText(ui("UI_SKILL_UNLOCK_EVENT_HERO_NAME"), {getHeroName(nameId)}), 30);
  mEventName->setPosition(title->getPosition());
  mEventPicture->addChild(mEventName, 2);
  engine::Label* rate =
      menu_assets::label(formatText(ui("UI_SKILL_UNLOCK_EVENT_DROP_RATE"), {getHeroName(nameId)}), 20);
  WidgetHelper::AdjustFontSizeByBoundingBox(rate, 590, 0);
  rate->setOpacity(180);
  rate->setPosition(engine::Vec2(picture.width / 2, picture.height - 84));
  mEventPicture->addChild(rate, 2);
  mEventCountdown = menu_assets::label("", 20);
  mEventCountdown->setOpacity(180);
  mEventCountdown->setPosition(engine::Vec2(picture.width / 2, picture.height - 110));
  mEventPicture->addChild(mEventCountdown, 2);
  mTrailer = cButton::create(225, 160, true);
  mTrailer->setSprite(path("image/Draw", "play_button.png"), path("image/Draw", "play_button_press.png"));
  mTrailer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mTrailer->setPosition(engine::Vec2(picture.width * 0.8f, picture.height * 0.6f));
  mTrailer->addEvent(kButtonTouchUpInside, this, event_handler(cSkillUnlock::onClickBtnTrailer), true);
  mEventPicture->addChild(mTrailer, 3);

  // The banner is built when the sale is open at this moment. Otherwise mBanner and
  // mBannerCountdown stay null, which is why updateUI tests them before use.
  if (isDiscountOpen()) {
    engine::Sprite* banner = image(path("image/General_UI", "discount_draw_bg.png"));
    banner->setPosition(engine::Vec2(banner->getContentSize().width / 2 - 20, picture.height * 0.7f));
    const engine::Size b = banner->getContentSize();
    // The doubled percent sign prints a single one, so a discount of 30 reads "30%".
    const std::string percent =
        formatText("%d%%", {std::to_string(NewGameConfig::Singleton()->getDrawCardsDiscount())});
    if (engine::Label* value = engine::Label::createWithBMFont("font/DiscountFont/DISCOUNTFONT.fnt", percent)) {
      value->setScale(0.4f);
      value->setPosition(engine::Vec2(b.width / 2, b.height * 0.7f));
      banner->addChild(value);
    }
    engine::Label* off = menu_assets::label(ui("UI_SKILL_UNLOCK_SALE_OFF"), 37, engine::Size(b.width - 10, 0));
    WidgetHelper::AdjustFontSizeByBoundingBox(off, b.width - 10, 50);
    off->setColor(engine::Color3B(254, 203, 34));
    off->setPosition(engine::Vec2(b.width / 2, b.height * 0.4f));
    banner->addChild(off);
    mBannerCountdown = menu_assets::label("0d 0hr 0m 0s", 18);
    mBannerCountdown->setPosition(engine::Vec2(b.width / 2, b.height * 0.13f));
    banner->addChild(mBannerCountdown);
    mEventPicture->addChild(banner, 4);
    mBanner = banner;
  }

  for (int i = 0; i < 6; ++i)
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        path(kFolder, "Draw_GemCard" + std::to_string(i) + ".plist"));
  // The gem panel is a child of the event picture, so its place follows the picture's size, and
  // the picture node must stay in place when the hero changes.
  mGemPanel = image(path(kFolder, "gem_card_draw_bg.png"));
  mGemPanel->setPosition(engine::Vec2(picture.width / 2, picture.height * 0.3f));
  mEventPicture->addChild(mGemPanel, 2);
  const engine::Size panel = mGemPanel->getContentSize();
  engine::Label* gemTitle = menu_assets::label(ui("UI_SKILL_UNLOCK_GEM_TITLE"), 30);
  gemTitle->setPosition(engine::Vec2(panel.width * 0.6f, panel.height * 0.85f));
  mGemPanel->addChild(gemTitle, 1);
  engine::Label* gemDescription = menu_assets::label(ui("UI_SKILL_UNLOCK_GEM_DESC"), 20, engine::Size(390, 0));
  WidgetHelper::AdjustFontSizeByBoundingBox(gemDescription, 400, 60);
  gemDescription->setPosition(engine::Vec2(panel.width * 0.6f, panel.height * 0.62f));
  mGemPanel->addChild(gemDescription, 1);
  mGemChest = engine::Sprite::createWithFrameNameOrFile("Draw_GemCard_00017.png");
  mGemChest->setPosition(engine::Vec2(panel.width * 0.15f, panel.height * 0.55f));
  mGemChest->setRotation(-10);
  mGemChest->setScale(0.7f);
  mGemPanel->addChild(mGemChest, 2);
  closeChest(mGemChest, "Draw_GemCard_000%02d.png");
  engine::Sprite* buttons = image(path(kFolder, "gem_button_bg.png"));
  buttons->setPosition(engine::Vec2(panel.width * 0.55f, panel.height * 0.2f));
  mGemPanel->addChild(buttons, 1);
  const engine::Size bar = buttons->getContentSize();
  mGem1 = drawButton(buttons, "gemcard_buy1.png", "gemcard_buy1_press.png", engine::Size(167, 91), "UI_DRAW_BUY_1", 85,
                     &mGem1Price, event_handler(cSkillUnlock::onClickBtnGem1));
  mGem1->setPosition(engine::Vec2(bar.width * 0.27f, bar.height / 2));
  mGem10 = drawButton(buttons, "gemcard_buy10.png", "gemcard_buy10_press.png", engine::Size(224, 113), "UI_DRAW_BUY_10",
                      140, &mGem10Price, event_handler(cSkillUnlock::onClickBtnGem10));
  mGem10->setPosition(engine::Vec2(bar.width * 0.7f, bar.height / 2));
  // Starts with the full prices. Outside the tutorial updateUI replaces them with the current
  // ones; during the tutorial these stay.
  mGem1Price->setString(std::to_string(gemPrice(1, false)));
  mGem10Price->setString(std::to_string(gemPrice(10, false)));
}

// ---- every frame

void cSkillUnlock::updateUI(engine::Ref*) {
  GameLogic* game = logic();
  const cDateTime now = game->getCurrentDateTime();
  const cDateTime expiry = game->getDrawEventHeroExpiryDateTime();
  // Past the expiry a new event hero is requested and the countdown keeps its last text. The
  // answer comes back through onRequestDrawEventHeroSuccess.
  if (now > expiry) {
    game->requestDrawEventHero();
  } else {
    mEventCountdown->setString(countdown(expiry - now));
  }
  // Sale banner and gem prices are left untouched during the tutorial, so they keep the state
  // buildEventPanel gave them.
  if (!game->tutorialMode) {
    const bool open = isDiscountOpen();
    if (mBanner) mBanner->setVisible(open);
    if (open && mBannerCountdown) {
      const cDateTime end = NewGameConfig::Singleton()->getDrawCardsDiscountEndDate();
      mBannerCountdown->setString(countdown(end - now));
      // A long sale's day count is squeezed into the banner's width.
      const float room = mBanner ? mBanner->getContentSize().width - 16 : 0;
      // Shrinks the text but does not enlarge it: a width of 200 in a room of 160 gives a scale of
      // 0.8, and a text that fits gets 1. The scale is set outright on each call, so it returns to
      // 1 when the text becomes shorter.
      const float width = mBannerCountdown->getContentSize().width;
      mBannerCountdown->setScale(room > 0 && width > room ? room / width : 1.0f);
    }
    mGem1Price->setString(std::to_string(gemPrice(1, open)));
    mGem10Price->setString(std::to_string(gemPrice(10, open)));
  }
  // The trailer is the event's own video; none, or the simplified Chinese locale, hides it.
  const bool chinese = cLocalization::sharedLocalization()->getLocale() == 2;
  // The check of mTutorialPopup is needed because this runs each frame: without it the trailer
  // button would come back right after the tutorial dialog had hidden it.
  mTrailer->setVisible(!game->getDrawEventYoutubeId().empty() && !chinese && !mTutorialPopup);
  if (const HeroDef* hero = game->getDrawEventHero()) {
    // Exchanges the texture and keeps the sprite, because title, countdown, trailer button and gem
    // panel are its children. If no texture is returned, the old picture stays.
    if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(eventPicture(hero)))
      mEventPicture->setTexture(texture);
    mEventName->setString(formatText(ui("UI_SKILL_UNLOCK_EVENT_HERO_NAME"), {getHeroName(hero->getId())}));
    WidgetHelper::AdjustFontSizeByBoundingBox(mEventName, 440, 0);
  }
}

void cSkillUnlock::onRequestDrawEventHeroSuccess(engine::Ref*) {
  updateUI();
  mDropInfo->setVisible(true);
}

// ---- buttons

void cSkillUnlock::onClickBtnBack(engine::Ref*) {
  playSound("ButtonBack.mp3");
  switchLayer(15, engine::Integer::create(1));
}

void cSkillUnlock::onClickBtnDustShop(engine::Ref*) {
  playSound("ButtonGeneral.mp3");
  switchLayer(22);
}

void cSkillUnlock::onClickBtnDropInfo(engine::Ref*) {
  playSound("ButtonGeneral.mp3");
  cDropInfo_Popup* popup = cDropInfo_Popup::create();
  if (!popup) return;
  popup->setPosition(centre());
  addChild(popup, 999);
}

void cSkillUnlock::onClickBtnTrailer(engine::Ref*) {
  const std::string id = logic()->getDrawEventYoutubeId();
  // Without an id there is no video to open. updateUI hides the button in that case, but the id is
  // read anew at the tap.
  if (id.empty()) return;
  cApplication::sharedApplication()->extWebBrowser("https://www.youtube.com/watch?v=" + id);
}

void cSkillUnlock::onClickBtnGold1(engine::Ref*) { draw(DrawType::Gold, 1); }
void cSkillUnlock::onClickBtnGold10(engine::Ref*) { draw(DrawType::Gold, 10); }
void cSkillUnlock::onClickBtnGem1(engine::Ref*) { draw(DrawType::Gem, 1); }
void cSkillUnlock::onClickBtnGem10(engine::Ref*) { draw(DrawType::Gem, 10); }

// Tries the ways to draw in a fixed order: offline cards, then a scripted tutorial draw, then the
// balance check and the real request. The tutorial has to come before the balance check because it
// tests its own price.
void cSkillUnlock::draw(DrawType type, int count) {
  // Set by startChestAnimation and cleared by showBG, so a tap in between is ignored. A refused
  // draw does not set it, and the player can try again at once.
  if (mDrawing) return;
  playSound("DrawTap.mp3");
  mType = type;
  mMovingChest = type == DrawType::Gold ? mGoldChest : mGemChest;
  mWaited = false;
  GameLogic* game = logic();
  const bool gold = type == DrawType::Gold;
  if (game->offlineMode) {
    // The cards are known at once, so the reveal waits for the chest's minimum time alone. The
    // ten-card lists contain duplicates, as a real draw may.
    mReplied = true;
    mNext = 0;
    if (gold) {
      mCards = count == 1 ? cardsOf({100202})
                          : cardsOf({100201, 100202, 100203, 100204, 100202, 100203, 100204, 100301, 100501, 100502});
    } else {
      mCards = count == 1 ? cardsOf({100102})
                          : cardsOf({100101, 100102, 100103, 100104, 100102, 100103, 100104, 100102, 100103, 100104});
    }
    startChestAnimation();
    return;
  }
  if (tutorialDraw(type, count)) return;
  cGamePlayer* player = cGamePlayer::singleton();
  // Compares against the same price functions that fill the labels, with the sale asked for at the
  // moment of the tap. The balance is checked here but not changed.
  if (gold ? !player->isEnoughGold(goldPrice(count)) : !player->isEnoughGem(gemPrice(count, isDiscountOpen()))) {
    refuseForFunds(gold);
    return;
  }
  // Cleared before the request goes out. Were it done afterwards, a reply arriving inside
  // drawCards would be wiped and the reveal would wait for good.
  mReplied = false;
  game->drawCards(gold, count);
  startChestAnimation();
}

void cSkillUnlock::refuseForFunds(bool gold) {
  // Missing gold is just reported. Missing gems lead to a question whose yes opens the purchase
  // through the currency bar, if there is one.
  if (gold) {
    cPopupOK* popup = cPopupOK::create();
    popup->setString(ui("UI_DRAW_TUT_DUST_NOT_ENOUGHT_GOLD"));
    popup->setPosition(centre());
    addChild(popup, kPopupZ);
    popup->open();
    return;
  }
  cPopupYesNo* popup = cPopupYesNo::create("Bree Serif");
  popup->setString(ui("UI_NOT_ENOUGH_GEM"));
  popup->setPosition(centre());
  popup->setOnYesCallBack([this] {
    if (mCurrency) mCurrency->onClickBtnBuyDiamond(nullptr);
  });
  addChild(popup, kPopupZ);
  popup->open();
}

// ---- the chest

void cSkillUnlock::startChestAnimation() {
  mDrawing = true;
  // Buttons stay off until playCardCreateEffect turns them on again for the card popup.
  cButton::setAllButtonsEnabled(false);
  for (engine::Node* top : mTopElements) top->runAction(engine::FadeOut::create(0.3f));
  (mMovingChest == mGoldChest ? mGemChest : mGoldChest)->runAction(engine::FadeOut::create(0.3f));
  mBlack->runAction(engine::FadeTo::create(0.3f, 200));
  // Onto the screen, above the black layer.
  const engine::Vec2 world = mMovingChest->getParent()->convertToWorldSpace(mMovingChest->getPosition());
  // Taking the chest off its panel drops the panel's reference, so it is retained across the move
  // and released once the scene holds it. The world position is worked out first, while the chest
  // still has its parent.
  mMovingChest->retain();
  mMovingChest->removeFromParentAndCleanup(false);
  mMovingChest->setPosition(world);
  addChild(mMovingChest, 5);
  mMovingChest->release();
  const engine::Vec2 point(window().width / 2, window().height * 0.67f);
  mMovingChest->runAction(engine::Spawn::create(
      engine::MoveTo::create(0.5f, point), engine::ScaleTo::create(0.5f, 1.0f), engine::RotateTo::create(0.5f, 0)));
  // Half a second is the length of the flight above. The shaking has to begin after it, as two
  // moves at the same time would fight over the chest's position.
  runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this] {
                                       mWaitSound = playSound("DrawReveal_Wait.mp3", true);
                                       shake(1, 0.5f);
                                     })));
  // The wait ends after kChestMinimum even if the cards came sooner, and the sound ends with it.
  // Without a usable sound handle all effects are stopped instead. If the cards are still missing,
  // the chest goes on shaking until they arrive.
  runAction(engine::Sequence::create(engine::DelayTime::create(kChestMinimum), engine::CallFunc::create([this] {
                                       mWaited = true;
                                       if (mWaitSound >= 0) {
                                         stopSound(mWaitSound);
                                       } else {
                                         cAudio::sharedAudio()->stopAllEffects();
                                       }
                                       mWaitSound = -1;
                                       tryReveal();
                                     })));
}

// Moves the chest to a random point around its resting place and then calls itself with the new
// values. Starting from 1 and 0.5, the moves are 2 wide in 0.4 seconds, then 3 in 0.3, up to 10
// wide and down to 0.1 seconds. Targets are measured from the fixed point, so the chest does not
// drift. The chain goes on until the chest's actions are stopped.
void cSkillUnlock::shake(float amplitude, float period) {
  const float angle = static_cast<float>(std::uniform_int_distribution<int>(0, 359)(mShakeRandom)) * 3.14159265f / 180;
  amplitude = std::min(amplitude + 1, 10.0f);
  period = std::max(period - 0.1f, 0.1f);
  const engine::Vec2 point(window().width / 2, window().height * 0.67f);
  const engine::Vec2 to = point + engine::Vec2(std::cos(angle), std::sin(angle)) * amplitude;
  engine::Action* step = mMovingChest->runAction(
      engine::Sequence::create(engine::MoveTo::create(period, to),
                               engine::CallFunc::create([this, amplitude, period] { shake(amplitude, period); })));
  step->setTag(kShakeTag);
}

void cSkillUnlock::onDrawnCardsSuccess(engine::Ref*) {
  if (mCurrency) mCurrency->updateUI(true);
  // mNext goes back to 0 together with the new list, since it is the index of the next card in
  // mCards. mReplied comes last, when both are ready for the reveal.
  mCards = logic()->getLastDrawnCards();
  mNext = 0;
  mReplied = true;
  tryReveal();
}

void cSkillUnlock::tryReveal() {
  // Called when the cards arrive and when the wait ends; whichever comes second gets through. A
  // reply that comes before startChestAnimation has run finds mDrawing false, and the timer then
  // starts the reveal.
  if (!mReplied || !mWaited || !mDrawing) return;
  playCardCreateEffect();
}

// ---- the reveal

void cSkillUnlock::playCardCreateEffect() {
  // Ends the endless shaking, which can leave the chest up to 10 away from its point, and so the
  // position is set again. For the second and later cards the chest has already faded.
  mMovingChest->stopAllActionsByTag(kShakeTag);
  mMovingChest->stopAllActions();
  const engine::Vec2 point(window().width / 2, window().height * 0.67f);
  mMovingChest->setPosition(point);
  mMovingChest->runAction(engine::FadeOut::create(0.3f));
  cButton::setAllButtonsEnabled(true);

  // mNext moves on before the popup is built, so nextCard finds it pointing at the following card.
  // With an empty list the fallback card is shown, and after it nextCard sees 1 against a size of
  // 0 and finishes.
  CardDef* card = mNext < mCards.size() ? mCards[mNext] : nullptr;
  ++mNext;
  if (!card) card = CardDefInventory::Singleton()->find(kFallbackCard);
  if (!card) return;
  const bool newHero = card->getIsDefault() && card->getUnlockLevel() == 0;
  // The popup before is confirming itself right now: it closes on its own.
  if (mCardPopup) mCardPopup->setVisible(false);
  mCardPopup = cDrawCardPopup::create(card, point, mType, newHero);
  mCardPopup->setPosition(centre());
  // This link makes the chain: confirming a card calls nextCard, which comes back here while cards
  // are left.
  mCardPopup->setOnOKCallBack([this] { nextCard(); });
  addChild(mCardPopup.get(), kPopupZ);

  // The hero popup is shown in front of the card: confirming it brings the card popup back, and
  // confirming that one goes on to the next card. This branch returns early, so such a card leads
  // to no deck offer.
  if (newHero) {
    if (mHeroPopup && !mHeroPopup->isClosing()) mHeroPopup->close();
    mHeroPopup = cDrawHeroPopup::create(card->getOwnerHeroId());
    mHeroPopup->setPosition(centre());
    mHeroPopup->setVisible(false);
    mHeroPopup->setOnOKCallBack([this] {
      if (mCardPopup) mCardPopup->setVisible(true);
    });
    addChild(mHeroPopup.get(), kRevealTopZ);
    // On the next frame the hero comes first.
    runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([this] {
                                         if (mCardPopup) mCardPopup->setVisible(false);
                                         if (mHeroPopup) {
                                           mHeroPopup->setVisible(true);
                                           mHeroPopup->showUpAni();
                                         }
                                       })));
    return;
  }
  GameLogic* game = logic();
  // Logged before the loop below, which passes the step and would make these checks fail.
  for (auto [step, name] : {std::pair{11, "tutorial_12"}, {15, "tutorial_14"}, {19, "tutorial_16"}})
    if (game->isTutorialStep(step)) logTutorial(name);
  // Passing 11, 15, 19 or 30 here leads to 12, 16, 20 or 31, the steps finishTutorialInsert looks
  // for. In these steps the guided offer takes the place of the ordinary one.
  for (int step : {11, 15, 19, 30}) {
    if (game->isTutorialStepAndPass(step)) {
      offerTutorialInsert();
      return;
    }
  }
  engine::Action* offer = runAction(engine::Sequence::create(
      engine::DelayTime::create(kAutoInsertDelay), engine::CallFunc::create([this, card] { offerAutoInsert(card); })));
  offer->setTag(kOfferTag);
}

void cSkillUnlock::offerAutoInsert(CardDef* card) {
  auto_insert::Deck deck;
  // The card popup may be gone when the delay is over, and a deck that cannot be read or has no
  // use for the card gets no offer.
  if (!mCardPopup || !auto_insert::readDeck(*card, deck) || !auto_insert::offers(deck)) return;
  if (mOffer) mOffer->close();
  mOffer = cDrawPopupYesNo::create();
  mOffer->setString(ui("UI_AUTO_INSERT"));
  mOffer->setPosition(centre());
  mOffer->setOnYesCallBack([this, card] {
    // apply works out the eight counts when yes is pressed, not when the offer appears, and
    // nothing is sent if it fails. The spinner stays up until onEditHeroCardsSuccess closes it.
    std::array<int, 8> counts{};
    if (!auto_insert::apply(*card, counts)) return;
    if (mBusy) mBusy->close();
    mBusy = cSpinningCardPopup::create();
    mBusy->setString(ui("UI_UPDATING_DECK"));
    mBusy->setPosition(centre());
    addChild(mBusy.get(), kPopupZ + 2);
    logic()->addEvent(Event::EditHeroCardsSuccess, this, event_handler(cSkillUnlock::onEditHeroCardsSuccess), true,
                      true);
    logic()->editHeroCards(card->getOwnerHeroId(), 0, counts[0], counts[1], counts[2], counts[3], counts[4], counts[5],
                           counts[6], counts[7]);
  });
  addChild(mOffer.get(), kOfferZ);
}

// The tutorial's form of the offer: the player is led to yes, which changes no deck and
// sends nothing; a second later the reveal closes and the tutorial goes on.
void cSkillUnlock::offerTutorialInsert() {
  if (mOffer) mOffer->close();
  mOffer = cDrawPopupYesNo::create();
  mOffer->setString(ui("UI_AUTO_INSERT"));
  mOffer->setPosition(centre());
  // Added hidden right away and shown by showTutorialInsert after two seconds, so the player sees
  // the card first.
  mOffer->setVisible(false);
  addChild(mOffer.get(), kOfferZ);
  runAction(engine::Sequence::create(engine::DelayTime::create(kTutorialInsertDelay),
                                     engine::CallFunc::create([this] { showTutorialInsert(); })));
}

void cSkillUnlock::showTutorialInsert() {
  // The offer can be dropped during the delay, for instance by nextCard; there is then nothing to
  // point at.
  if (!mOffer) return;
  mOffer->setVisible(true);
  // The veil covers the offer, and highlight lifts the yes button above the veil. That leaves the
  // button as the one part of the offer lying on top.
  mTutorialVeil = cTutorialPopupBlank::create();
  mTutorialVeil->setPosition(centre());
  addChild(mTutorialVeil.get(), 120);
  cButton* yes = mOffer->getYesButton();
  const engine::Size size = yes->getContentSize();
  // The arrow points at the button's left edge, half way up.
  const engine::Vec2 anchor = yes->getAnchorPoint();
  // The offset runs from the button's anchor point. For a button of 200 by 80, a centred anchor
  // gives (-100, 0) and an anchor in the lower left corner gives (0, 40), which is the same spot
  // on the button.
  highlight(yes, engine::Vec2(-anchor.x * size.width, (0.5f - anchor.y) * size.height), cTutorialPopupArrow::kArrowUp);
  mOffer->setOnYesCallBack([this] {
    // Goes first, as it returns the yes button from the scene to the offer it was taken from. The
    // spinner that follows imitates an update: it runs on a timer and waits for no reply.
    clearTutorial();
    if (mBusy) mBusy->close();
    mBusy = cSpinningCardPopup::create();
    mBusy->setString(ui("UI_UPDATING_DECK"));
    mBusy->setPosition(centre());
    addChild(mBusy.get(), kPopupZ + 2);
    runAction(engine::Sequence::create(engine::DelayTime::create(kTutorialInsertDoneDelay),
                                       engine::CallFunc::create([this] { finishTutorialInsert(); })));
  });
}

void cSkillUnlock::finishTutorialInsert() {
  GameLogic* game = logic();
  if (!(game->isTutorialStep(12) || game->isTutorialStep(16) || game->isTutorialStep(20) || game->isTutorialStep(31)))
    return;
  if (mCardPopup) mCardPopup->close();
  mCardPopup = nullptr;
  if (mBusy) mBusy->close();
  mBusy = nullptr;
  // Dropped before showBG, which would otherwise call close on the offer that yes has just
  // answered.
  mOffer = nullptr;
  showBG();
  game->passTutorialStep();
  // After steps 20 and 31 come 21 and 32, where the tutorial leaves this screen. After 12 and 16
  // it stays, and tutorialCheck below picks up 13 and 17 with the next highlighted draw.
  if (game->isTutorialStepAndPass(21) || game->isTutorialStepAndPass(32)) {
    switchLayer(19, engine::Integer::create(7));
    return;
  }
  updateUI();
  tutorialCheck();
  if (mCurrency) mCurrency->updateUI(true);
}

void cSkillUnlock::onEditHeroCardsSuccess(engine::Ref*) {
  if (mBusy) mBusy->close();
  mBusy = nullptr;
}

void cSkillUnlock::nextCard() {
  // An offer still waiting belongs to the card just confirmed: it is not shown any more.
  stopAllActionsByTag(kOfferTag);
  if (mOffer) mOffer->close();
  mOffer = nullptr;
  // While cards are left the next one is revealed. After the last one, a draw of several cards
  // ends with a list of them all, whose confirmation calls showBG; a single card goes there
  // directly.
  if (mNext < mCards.size()) {
    if (mCardPopup) mCardPopup->setVisible(false);
    playCardCreateEffect();
    return;
  }
  if (mCards.size() > 1) {
    mListPopup = cDrawCardListPopup::create(mCards);
    mListPopup->setPosition(centre());
    mListPopup->setOnOKCallBack([this] { showBG(); });
    addChild(mListPopup.get(), kRevealTopZ);
    return;
  }
  showBG();
}

void cSkillUnlock::showBG() {
  // Undoes startChestAnimation: allows new draws, brings the corner elements back, returns the
  // chest to its panel and lifts the darkness.
  mDrawing = false;
  if (mOffer) mOffer->close();
  mOffer = nullptr;
  for (engine::Node* top : mTopElements) top->runAction(engine::FadeIn::create(0.3f));
  if (mMovingChest) {
    engine::Node* panel = mMovingChest == mGoldChest ? mGoldPanel : mGemPanel;
    // The same move as in startChestAnimation, in the other direction. Position, tilt and scale
    // are set anew because the flight changed all three, and the position is now counted in the
    // panel's coordinates.
    mMovingChest->retain();
    mMovingChest->removeFromParentAndCleanup(false);
    const engine::Size size = panel->getContentSize();
    mMovingChest->setPosition(engine::Vec2(size.width * 0.15f, size.height * (panel == mGoldPanel ? 0.62f : 0.55f)));
    mMovingChest->setRotation(-10);
    mMovingChest->setScale(0.7f);
    panel->addChild(mMovingChest, 2);
    mMovingChest->release();
  }
  // Both chests need it: the unused one faded as the draw began, the moving one at the reveal.
  for (engine::Sprite* chest : {mGoldChest, mGemChest}) chest->runAction(engine::FadeIn::create(0.3f));
  mBlack->runAction(engine::FadeTo::create(0.3f, 0));
}

// ---- tutorial

bool cSkillUnlock::tutorialDraw(DrawType type, int count) {
  if (count != 1) return false;
  GameLogic* game = logic();
  const bool gold = type == DrawType::Gold;
  // The tutorial takes its local price as it passes the step: too little of it, and the draw
  // is refused as any other, the step still to take.
  const int current = game->getTutorialStep();
  const bool priced = game->tutorialMode && (gold ? current == 10 || current == 14 || current == 29 : current == 18);
  if (priced && !game->canPayTutorialStep(current)) {
    refuseForFunds(gold);
    return true;
  }
  std::vector<CardDef*> scripted;
  const char* step = nullptr;
  // The type is compared first on purpose: isTutorialStepAndPass moves the tutorial on when it
  // matches, so a tap on the wrong chest must not reach it.
  if (type == DrawType::Gold && game->isTutorialStepAndPass(10)) {
    scripted = cardsOf({100302});
    step = "tutorial_11";
  } else if (type == DrawType::Gold && game->isTutorialStepAndPass(14)) {
    scripted = cardsOf({100104});
    step = "tutorial_13";
  } else if (type == DrawType::Gold && game->isTutorialStepAndPass(29)) {
    // Two cards for a draw of one, so this reveal runs through two popups and ends with the list.
    scripted = cardsOf({100401, 100403});
    step = "tutorial_23";
  } else if (type == DrawType::Gem && game->isTutorialStepAndPass(18)) {
    scripted = cardsOf({100103});
    step = "tutorial_15";
  } else {
    return false;
  }
  // Puts the lifted buy button back into its panel before the animation starts. No request is
  // sent, so mReplied is set here by hand.
  clearTutorial();
  mReplied = true;
  mCards = scripted;
  mNext = 0;
  startChestAnimation();
  logTutorial(step);
  return true;
}

void cSkillUnlock::highlight(cButton* button) {
  // Places the arrow 30 percent of the button's height above its position, about 27 for a button
  // 91 high.
  highlight(button, engine::Vec2(0, button->getContentSize().height * 0.3f), cTutorialPopupArrow::kArrowUp);
}

void cSkillUnlock::highlight(cButton* button, const engine::Vec2& arrowOffset, int arrowDirection) {
  // Remembers parent, place and z order so that clearTutorial can put the button back. There is
  // room for one button, so clearTutorial has to run before another is lifted.
  mHighlighted = button;
  mHighlightedParent = button->getParent();
  mHighlightedAt = button->getPosition();
  mHighlightedZ = button->getLocalZOrder();
  // Read while the button is still in its old parent. The scene's coordinates are taken to be the
  // world's, so the button stays where the player saw it.
  const engine::Vec2 world = mHighlightedParent->convertToWorldSpace(mHighlightedAt);
  button->retain();
  button->removeFromParentAndCleanup(false);
  button->setPosition(world);
  button->setOpacity(255);
  button->setVisible(true);
  addChild(button, 121);
  button->release();
  mTutorialArrow = cTutorialPopupArrow::create(world + arrowOffset, arrowDirection);
  addChild(mTutorialArrow.get(), 122);
}

void cSkillUnlock::clearTutorial() {
  // Can be called with any of these parts absent. Setting mTutorialPopup to null also lets
  // updateUI show the trailer button again.
  if (mTutorialPopup) mTutorialPopup->close();
  mTutorialPopup = nullptr;
  if (mTutorialVeil) mTutorialVeil->close();
  mTutorialVeil = nullptr;
  if (mTutorialArrow) mTutorialArrow->removeFromParentAndCleanup(true);
  mTutorialArrow = nullptr;
  if (mHighlighted && mHighlightedParent) {
    // Retained because between the two parents nothing else may hold the button.
    mHighlighted->retain();
    mHighlighted->removeFromParentAndCleanup(false);
    mHighlighted->setPosition(mHighlightedAt);
    mHighlightedParent->addChild(mHighlighted, mHighlightedZ);
    mHighlighted->release();
  }
  mHighlighted = nullptr;
}

void cSkillUnlock::tutorialCheck() {
  GameLogic* game = logic();
  if (!game->tutorialMode) return;
  const engine::Size win = window();
  // Places are given as shares of the window: 0.3 and 0.6 on 1280 by 720 is the point (384, 432).
  // The dialog lies at 120, so the button that highlight lifts afterwards to 121 is above it.
  auto dialog = [&](const char* key, float x, float y, float width) {
    mTutorialPopup = cTutorialPopup::create();
    mTutorialPopup->setString(ui(key));
    mTutorialPopup->setPosition(centre());
    mTutorialPopup->setDialogPos(engine::Vec2(win.width * x, win.height * y));
    mTutorialPopup->setDialogContent(engine::Size(win.width * width, win.height * 0.2f));
    mTutorialPopup->setTalkerSide(0);
    addChild(mTutorialPopup.get(), 120);
    mTutorialPopup->open();
    mTrailer->setVisible(false);
    mEventCountdown->setVisible(false);
  };
  // These steps prepare a draw: passing 9, 13, 17 or 28 leads to 10, 14, 18 or 29, which
  // tutorialDraw expects. For 13 the popup is created as for 9 but its dialog is hidden, leaving
  // the highlighted button and arrow to guide the player.
  if (game->isTutorialStepSaveAndPass(9) || game->isTutorialStep(13)) {
    const bool thirteen = game->isTutorialStepAndPass(13);
    dialog("UI_DRAW_TUT_DUST_GOLD_INTRO", 0.3f, 0.6f, 0.3f);
    if (thirteen) mTutorialPopup->setDialogVisible(false);
    highlight(mGold1);
  } else if (game->isTutorialStepAndPass(17)) {
    dialog("UI_DRAW_TUT_DUST_GEM_INTRO", 0.7f, 0.6f, 0.3f);
    highlight(mGem1);
  } else if (game->isTutorialStepSaveAndPass(28)) {
    dialog("UI_DRAW_TUT_DUST_DRUID_INTRO", 0.49f, 0.5f, 0.4f);
    mTutorialPopup->setTalker(path("image/Tutorial/characters", "owlbear.png"));
    mTutorialPopup->setTalkerSide(2);
    highlight(mGold1);
  }
}
