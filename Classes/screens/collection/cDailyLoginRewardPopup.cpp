/*
 * Turns the login campaign and the player's last claim into a popup built once, then carries a
 * claim from button to reward. The build step works out the day indexes first, saves today's gems
 * or card in members, and hangs nearly all widgets on the background sprite. A press on the claim
 * button starts a request wait, and only a successful outcome leads on to the reward, which reads
 * those saved members. Both reward kinds end by closing the popup, through the callback each
 * reward window is given.
 */
#include "screens/collection/cDailyLoginRewardPopup.h"

#include <algorithm>

#include "engine/core/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/services/TextFormat.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "model/CardDef.h"
#include "model/HeroDef.h"
#include "model/HeroDefInventory.h"
#include "model/ModelTexts.h"
#include "model/cGamePlayer.h"
#include "screens/collection/DailyWidgets.h"
#include "screens/collection/cCardRewardReveal.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/cCardDetail.h"
#include "screens/menu/cMenuCurrency.h"
#include "screens/menu/cRequestWait.h"

using daily_widgets::label;
using menu_assets::path;
using menu_assets::ui;

namespace {

constexpr const char* kFolder = "image/DailyLoginReward";
// The gem box, gem and ribbon pictures come from this folder; image() looks only in kFolder.
constexpr const char* kGemFolder = "image/AdventurePrepare/PVEMapPopup";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGold(255, 217, 84);
const engine::Color3B kCream(255, 236, 212);
const engine::Color3B kPaleCream(255, 249, 223);

engine::Sprite* image(const char* file) { return menu_assets::sprite(path(kFolder, file)); }

GameLogic* logic() { return GameLogic::Singleton(); }

}  // namespace

cDailyLoginRewardPopup* cDailyLoginRewardPopup::create() {
  auto* popup = new cDailyLoginRewardPopup();
  // Everything that can fail is inside build(), so a half-made popup is deleted here before the
  // autorelease pool knows of it. On success the pool holds the creation reference, so the caller
  // must add the popup to a parent or retain it.
  if (!popup->build()) {
    delete popup;
    return nullptr;
  }
  popup->autorelease();
  return popup;
}

// The wait pointer stays null until the first claim and is kept after a request ends, so both the
// pointer and its state have to be tested.
bool cDailyLoginRewardPopup::isClaiming() const { return mClaimWait && mClaimWait->isWaiting(); }

bool cDailyLoginRewardPopup::build() {
  const DailyLoginRewardDef& campaign = logic()->getDailyLoginReward();
  const cGamePlayer& player = *cGamePlayer::singleton();
  const auto& rewards = campaign.getRewards();
  // today and tomorrow are zero-based indexes into the rewards list, and canClaim decides whether
  // the claim button starts enabled. Later steps of the build read mDays, so it has to be filled
  // first.
  mDays = daily_login::days(campaign, player.getLastGetDailyLoginRewardCampaignId(),
                            player.getLastGetDailyLoginRewardIndex(),
                            logic()->getDailyLoginRewardRemainDuration().getTotalSecond());
  // Must come before the indexing below, which has no valid element in an empty list. No widget
  // exists yet, so nothing needs undoing.
  if (rewards.empty()) return false;
  const DailyLoginRewardDef::Reward& today = rewards[static_cast<std::size_t>(mDays.today)];
  // Copied into members because showReward runs after build() has returned, when the local
  // reference is gone. A null card marks a gem day.
  mTodayGems = today.gem;
  mTodayCard = today.card;
  mTodayCount = today.count;

  cButton::setAllButtonsEnabled(true);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  if (!cPopupView::init(engine::Color4B(0, 0, 0, 180), win.width, win.height, true)) return false;
  const float scale = daily_widgets::backgroundScale();
  engine::Sprite* frame = image("BG_frame.png");
  frame->setPosition(engine::Vec2(win.width / 2, win.height / 2));
  frame->setScale(scale);
  addChild(frame, 10);
  mBackground = image("BG.png");
  mBackground->setPosition(engine::Vec2(win.width / 2, win.height / 2));
  mBackground->setScale(scale);
  addChild(mBackground, 10);
  // Children of the background are laid out in its own unscaled size; the scale set above then
  // applies to them all, so positions here must not be multiplied by it.
  const engine::Size bg = mBackground->getContentSize();

  mClose = daily_widgets::closeButton(mBackground, this, event_handler(cDailyLoginRewardPopup::onClickBtnClose));

  engine::Sprite* title = image("dailyreward_title.png");
  title->setPosition(engine::Vec2(bg.width / 2, bg.height));
  mBackground->addChild(title, 5);
  engine::Label* titleText = label(ui("UI_DAILY_LOGIN_REWARD_TITLE"), 38, kWhite);
  titleText->setPosition(engine::Vec2(title->getContentSize().width / 2, title->getContentSize().height / 2));
  WidgetHelper::AdjustFontSizeByBoundingBox(titleText, 450, 0);
  title->addChild(titleText);
  engine::Label* description = label(ui("UI_DAILY_LOGIN_REWARD_DESC"), 26, kCream, engine::TextHAlignment::Left);
  description->setPosition(engine::Vec2(30, bg.height * 0.91f));
  WidgetHelper::AdjustFontSizeByBoundingBox(description, 770, 0);
  mBackground->addChild(description, 5);
  engine::Label* heroName =
      label(getHeroName(daily_login::featuredHero(campaign)), 61, kGold, engine::TextHAlignment::Left);
  heroName->setPosition(engine::Vec2(30, bg.height * 0.83f));
  mBackground->addChild(heroName, 5);
  addFeaturedHeroArt(daily_login::featuredHero(campaign));

  // Needs mBackground and mDays.today, both set by now.
  buildCollection(campaign);

  // Tomorrow.
  if (mDays.tomorrow >= 0) {
    const DailyLoginRewardDef::Reward& next = rewards[static_cast<std::size_t>(mDays.tomorrow)];
    // A card takes precedence; the gem amount is shown only when the day has no card. The same
    // test picks today's widget and the kind of reward window after a claim.
    if (next.card) {
      cCardDetail* tile = cardTile(next.card);
      tile->setScale(0.6f);
      tile->setPosition(engine::Vec2(bg.width * 0.61f, bg.height * 0.4f - 8));
      mTomorrow = tile;
    } else {
      mTomorrow = gemBox(next.gem);
      mTomorrow->setPosition(engine::Vec2(bg.width * 0.61f, bg.height * 0.3f));
    }
    mBackground->addChild(mTomorrow, 5);
    engine::Sprite* plate = image("tomorrowreward.png");
    plate->setPosition(engine::Vec2(bg.width * 0.61f, bg.height * 0.13f));
    engine::Label* plateText = label(ui("UI_DAILY_LOGIN_REWARD_TOMORROW_REWARD"), 20, kPaleCream);
    plateText->setPosition(engine::Vec2(plate->getContentSize().width / 2, plate->getContentSize().height / 2));
    plate->addChild(plateText);
    mBackground->addChild(plate, 6);
  }

  // Today.
  mTodayFlag = image("today_flagBG.png");
  // With the anchor in the top right corner, the position below is that corner: 15 units in from
  // the background's right edge and level with its top.
  mTodayFlag->setAnchorPoint(engine::Vec2(1, 1));
  mTodayFlag->setPosition(engine::Vec2(bg.width - 15, bg.height));
  mBackground->addChild(mTodayFlag, 5);
  const engine::Size flag = mTodayFlag->getContentSize();
  engine::Label* todayText = label(ui("UI_DAILY_LOGIN_REWARD_TODAY_REWARD"), 33, kGold);
  todayText->setPosition(engine::Vec2(flag.width / 2, flag.height * 0.94f));
  WidgetHelper::AdjustFontSizeByBoundingBox(todayText, 220, 0);
  mTodayFlag->addChild(todayText, 2);
  // mTodayTile is set only on a card day. showReward later uses its place on screen as the
  // starting point of the card reveal.
  if (mTodayCard) {
    mTodayTile = cardTile(mTodayCard);
    mTodayTile->setPosition(engine::Vec2(flag.width / 2, flag.height / 2));
    mTodayFlag->addChild(mTodayTile, 3);
  } else {
    engine::Node* box = gemBox(mTodayGems);
    box->setPosition(engine::Vec2(flag.width / 2, flag.height * 0.55f));
    mTodayFlag->addChild(box, 3);
  }
  mClaim = cButton::create(198, 84, true);
  mClaim->setSprite(path(kFolder, "claim.png"), path(kFolder, "claim_press.png"), path(kFolder, "claim_dim.png"));
  mClaim->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mClaim->setLabel(ui("UI_DAILY_LOGIN_REWARD_CLAIM"), "Bree Serif", 30, kWhite, 2, engine::Color3B(43, 43, 43), 180,
                   engine::Vec2::ZERO, engine::TextHAlignment::Center, engine::TextVAlignment::Center, true, 180);
  mClaim->setPosition(engine::Vec2(flag.width / 2, flag.height * 0.13f));
  mClaim->addEvent(kButtonTouchUpInside, this, event_handler(cDailyLoginRewardPopup::onClickBtnClaim), true);
  // Applied once, at build time; after a successful claim showReward turns the button off.
  mClaim->setEnabled(mDays.canClaim);
  mTodayFlag->addChild(mClaim, 10);
  return true;
}

void cDailyLoginRewardPopup::buildCollection(const DailyLoginRewardDef& campaign) {
  const engine::Size bg = mBackground->getContentSize();
  engine::Sprite* panel = image("fullcollection_bg.png");
  panel->setAnchorPoint(engine::Vec2(0, 1));
  panel->setPosition(engine::Vec2(3, bg.height * 0.35f));
  mBackground->addChild(panel, 4);
  mCollectionPanel = panel;
  const engine::Size size = panel->getContentSize();
  engine::Label* caption = label(ui("UI_DAILY_LOGIN_REWARD_FULL_COLLECTION"), 26, kWhite, engine::TextHAlignment::Left);
  caption->setPosition(engine::Vec2(20, size.height - 22));
  panel->addChild(caption, 1);
  mCollectionTitle = caption;
  engine::Sprite* counterPlate = image("day30_bg.png");
  counterPlate->setAnchorPoint(engine::Vec2(1, 1));
  counterPlate->setPosition(engine::Vec2(size.width - 10, size.height - 4));
  panel->addChild(counterPlate, 1);
  mDayCounter = label(daily_login::dayCounter(ui("UI_DAILY_LOGIN_REWARD_DAY"), mDays.today,
                                              static_cast<int>(campaign.getRewards().size())),
                      22, kGold);
  mDayCounter->setPosition(
      engine::Vec2(counterPlate->getContentSize().width / 2, counterPlate->getContentSize().height / 2));
  counterPlate->addChild(mDayCounter);

  const HeroDef* hero = HeroDefInventory::Singleton()->find(daily_login::featuredHero(campaign));
  // With an unknown hero the panel, caption and day counter above still appear, but both tile
  // lists stay empty.
  if (!hero) return;
  for (const daily_login::CollectionTile& entry : daily_login::fullCollection(campaign, *hero)) {
    cCardDetailSmall* tile = cCardDetailSmall::create(entry.card, true);
    if (!tile) continue;
    const engine::Size tileSize = tile->getContentSize();
    // The column is the number of tiles already placed, not the loop position, so a skipped entry
    // leaves no gap. With tiles 100 wide, the left edges fall at 20, 130 and 240.
    const float k = static_cast<float>(mCollection.size());
    tile->setAnchorPoint(engine::Vec2(0, 0));
    tile->setPosition(engine::Vec2(20 + k * (tileSize.width + 10), bg.height * 0.07f));
    mBackground->addChild(tile, 6);
    engine::Label* total = label(formatText("x %d", {std::to_string(entry.total)}), 26, kWhite);
    // Centred under its tile: for tiles 100 wide, x is 70, then 180. The top anchor set next makes
    // the text hang down from 4 units below the tile's bottom edge.
    total->setPosition(engine::Vec2(20 + k * (tileSize.width + 10) + tileSize.width / 2, bg.height * 0.07f - 4));
    total->setAnchorPoint(engine::Vec2(0.5f, 1));
    mBackground->addChild(total, 7);
    // Both lists grow together, so the same index gives a tile and its count. The size of this one
    // also sets the next column.
    mCollection.push_back(tile);
    mCollectionCounts.push_back(total);
  }
}

void cDailyLoginRewardPopup::addFeaturedHeroArt(int heroId) {
  // The featured hero between its name and the collection panel, fitted into that room.
  const engine::Size bg = mBackground->getContentSize();
  const HeroDef* hero = HeroDefInventory::Singleton()->find(heroId);
  std::string cut = hero ? hero->getImageCut() : "";
  // The stock picture stands in when the hero is unknown, has no picture path, or names a file
  // that is not there.
  if (cut.empty() || !engine::FileUtils::getInstance()->isFileExist(cut)) cut = "image/Hero/Pic/Cut/1001.jpg";
  mHeroArt = menu_assets::sprite(cut);
  const engine::Size picture = mHeroArt->getContentSize();
  // The room spans 37% to 78% of the background's height, just above the collection panel, whose
  // top is at 35%, and below the hero name at 83%.
  const engine::Size room(bg.width * 0.5f, bg.height * (0.78f - 0.37f));
  // The smaller ratio keeps the proportions and fits both sides: an 800 by 400 picture in a room
  // of 400 by 300 gets min(0.5, 0.75) = 0.5 and becomes 400 by 200. A picture smaller than the
  // room is enlarged. The test avoids dividing by zero.
  if (picture.width > 0 && picture.height > 0)
    mHeroArt->setScale(std::min(room.width / picture.width, room.height / picture.height));
  mHeroArt->setPosition(engine::Vec2(bg.width * 0.3f, bg.height * (0.78f + 0.37f) / 2));
  mHeroArt->setName("featured-hero");
  mBackground->addChild(mHeroArt, 4);
}

// Both callers check that the card is not null before calling. The tile comes back without a
// parent or position, which the caller must give it.
cCardDetail* cDailyLoginRewardPopup::cardTile(CardDef* card) {
  cCardDetail* tile = cCardDetail::create(card, true);
  tile->updateCard();
  tile->setVisibleCardQuantityBG(false);
  tile->setVisibleNote2(false);
  return tile;
}

engine::Node* cDailyLoginRewardPopup::gemBox(int gems) {
  engine::Sprite* box = menu_assets::sprite(path(kGemFolder, "gem_bg.png"));
  const engine::Size size = box->getContentSize();
  engine::Sprite* gem = menu_assets::sprite(path(kGemFolder, "gem.png"));
  gem->setPosition(engine::Vec2(size.width / 2, size.height * 0.55f));
  box->addChild(gem, 1);
  // The amount on the ribbon near the bottom: an empty plate read as a missing text.
  engine::Sprite* ribbon = menu_assets::sprite(path(kGemFolder, "Reward.png"));
  ribbon->setPosition(engine::Vec2(size.width / 2, size.height * 0.12f));
  box->addChild(ribbon, 1);
  engine::Label* amount = label(formatText(ui("UI_ADVENTURE_GEM_REWARD"), {std::to_string(gems)}), 26, kWhite);
  const engine::Size plate = ribbon->getContentSize();
  // The amount may use the ribbon's width less 12 units: 108 on a ribbon 120 wide. Without the
  // width test, an empty ribbon would give a negative limit.
  if (plate.width > 0) WidgetHelper::AdjustFontSizeByBoundingBox(amount, plate.width - 12, plate.height + 8);
  amount->setPosition(engine::Vec2(size.width / 2, size.height * 0.12f));
  amount->setName("gem-amount");
  box->addChild(amount, 2);
  return box;
}

void cDailyLoginRewardPopup::onClickBtnClose(engine::Ref* sender) {
  // A null sender means a call from code rather than a touch, and then no click is played.
  if (sender) menu_assets::playSound("ButtonGeneral.mp3");
  close();
}

void cDailyLoginRewardPopup::onClickBtnClaim(engine::Ref* sender) {
  if (sender) menu_assets::playSound("ButtonGeneral.mp3");
  // A second press during a pending request would otherwise send another claim and replace the
  // wait held in mClaimWait.
  if (isClaiming()) return;
  mClaimWait = cRequestWait::start(
      this, kSpinnerZ, ui("UI_CONNECTING"), GameLogicEvent::ClaimDailyLoginRewardSuccess, "claimDailyLoginReward",
      [] { logic()->claimDailyLoginReward(); },
      [this](cRequestWait::Outcome outcome) {
        // Any other outcome leaves the popup open and the claim button as it was, so the player
        // can press it again.
        if (outcome == cRequestWait::Outcome::Succeeded) showReward();
      });
}

void cDailyLoginRewardPopup::showReward() {
  // The popup stays open beneath the reward window, so the button is turned off before that window
  // appears.
  mClaim->setEnabled(false);
  if (!mTodayCard) {
    mGemReward = cPopupItemOK::create();
    mGemReward->setString(ui("UI_DAILY_LOGIN_REWARD_TITLE"));
    // Icons and amounts are parallel lists, here one of each. The amount is the one saved at build
    // time.
    mGemReward->setItems({"image/General_UI/gem.png"}, {mTodayGems});
    mGemReward->setPosition(daily_widgets::windowCentreIn(this));
    mGemReward->setOnOKCallBack([this] {
      // The currency bar is optional and stays null unless setCurrencyBar was called. It is
      // refreshed when the player presses OK, not when the claim succeeds.
      if (mCurrency) mCurrency->updateUI(false);
      close();
    });
    addChild(mGemReward.get(), kRewardZ);
    mGemReward->open();
    return;
  }
  const engine::Vec2 start =
      mTodayTile ? WidgetHelper::GetWorldPos(mTodayTile) : daily_widgets::windowCentreIn(nullptr);
  mReveal = cCardRewardReveal::show(this, mTodayCard, start, [this] { close(); });
  // Without a reveal nothing would ever run the closing callback, so the popup closes itself at
  // once.
  if (!mReveal) close();
}
