/*
 * Builds five dialogs, each put together inside its create call and returned autoreleased but not
 * yet opened. The account choice uses the framed base's initFrame, the rating and lost-battle
 * dialogs share initPanel, makeButton and addText, and the battle chooser and hero picture call
 * the popup base's init directly. Where there is a panel it must exist first, because labels and
 * buttons are its children and are placed in its coordinates. Texts, the prize and the discount
 * are read once, during creation. The yes and no handlers go through press, which runs the stored
 * callback and then closes.
 */
#include "framework/dialogs/cSpecialDialogs.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Format.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "framework/core/cLocalization.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/services/TextFormat.h"
#include "framework/services/cAudio.h"
#include "framework/services/cGameServices.h"
#include "framework/widgets/cLabel.h"

namespace {

const engine::Color3B kOutline(43, 43, 43);
const engine::Color3B kNoteColour(248, 195, 81);

std::string uiText(const std::string& key) {
  return cLocalization::sharedLocalization()->getText("userInterface", key);
}

std::string asset(const char* folder, const char* name) { return engine::stringFormat("%s/%s", folder, name); }

// The middle anchor makes a later setPosition place the centre of the text box, so callers can
// give positions as plain fractions of a panel.
engine::Label* outlined(const std::string& text, float size, const engine::Size& box, const engine::Color3B& colour,
                        uint8_t outlineOpacity) {
  engine::Label* label =
      cLabel::create(text, "Bree Serif", size, box, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
  label->setColor(colour);
  cLabel::setOutline(label, 2, kOutline, outlineOpacity);
  label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  return label;
}

// Takes finished text, not a key: makeButton translates first, while the battle chooser passes its
// literals straight in.
void caption(cButton* button, const std::string& text, float size) {
  button->setLabel(text, "Bree Serif", size, engine::Color3B::WHITE, 2, kOutline, 180, engine::Vec2::ZERO,
                   engine::TextHAlignment::Center, engine::TextVAlignment::Center, true, 0);
}

}  // namespace

// ---- games-service account choice

cGameCenterAccountPopup* cGameCenterAccountPopup::create(const std::string& foundPlayerName, int type) {
  auto* popup = new cGameCenterAccountPopup();
  popup->initAccount(foundPlayerName, type);
  popup->autorelease();
  return popup;
}

bool cGameCenterAccountPopup::initAccount(const std::string& foundPlayerName, int type) {
  // mPanel and mMessage are null until initFrame has run, so nothing below may move above it. On
  // this 800 by 500 panel the fractions put the message at (400, 400) and the player name at (400,
  // 300).
  initFrame(engine::Size(800, 500));
  const engine::Size panel = mPanel->getContentSize();
  mMessage->setString(uiText("GAME_CENTER_HAVE_ACCOUNT"));
  mMessage->setPosition(engine::Vec2(panel.width * 0.5f, panel.height * 0.8f));
  // The text is content: formatted by our formatter with the name, never by printf.
  mPlayer = outlined(formatText(uiText("GAME_CENTER_PLAYER_NAME"), {foundPlayerName}), 30,
                     engine::Size(panel.width * 0.8f, panel.height * 0.5f), engine::Color3B::WHITE, 255);
  mPlayer->setPosition(engine::Vec2(panel.width * 0.5f, panel.height * 0.6f));
  mPanel->addChild(mPlayer, 10);
  // Other types show just the message and the name. They get no button here, so whoever opens such
  // a dialog has to close it by other means.
  if (type != 1 && type != 2) return true;

  // Both types share the same two button places and handlers, and only the height and texts
  // differ. For type 2 the upper button reads GAME_CENTER_NO_LINK yet still ends in
  // onClickRecover, and the lower one offers linking but ends in onClickCreate, so a caller must
  // read the callbacks according to the type it passed.
  const float height = type == 1 ? 85.0f : 79.0f;
  const char* recoverKey = type == 1 ? "GAME_CENTER_RECOVR_ACCOUNT" : "GAME_CENTER_NO_LINK";
  const char* createKey = type == 1 ? "GAME_CENTER_CREATE_ACCOUNT" : "GAME_CENTER_LINK_TO_THIS_ACCOUNT";
  const char* noteKey = type == 1 ? "GAME_CENTER_CREATE_ACCOUNT_NOTE" : "GAME_CENTER_CREATE_ACCOUNT_NOTE_2";
  mRecover =
      makeButton(engine::Size(600, height), "button.png", "button_press.png", recoverKey, engine::Vec2(0.5f, 0.37f));
  mCreate =
      makeButton(engine::Size(600, height), "button.png", "button_press.png", createKey, engine::Vec2(0.5f, 0.22f));
  mRecover->addOneTimeEvent(kButtonTouchUpInside, this, event_handler(cGameCenterAccountPopup::onClickRecover));
  mCreate->addOneTimeEvent(kButtonTouchUpInside, this, event_handler(cGameCenterAccountPopup::onClickCreate));
  engine::Label* note =
      outlined(uiText(noteKey), 20, engine::Size(panel.width * 0.9f, panel.height * 0.5f), kNoteColour, 255);
  note->setPosition(engine::Vec2(panel.width * 0.5f, panel.height * 0.1f));
  mPanel->addChild(note, 10);
  return true;
}

// ---- dialogs on an image panel

bool cImagePanelPopup::initPanel(const std::string& panelImage) {
  const engine::Size window = windowSize();
  cPopupView::init(engine::Color4B(0, 0, 0, 220), window.width, window.height, true);
  mPanel = engine::Sprite::create(panelImage);
  // An image that can't be loaded leaves an empty sprite, so the helpers below can use mPanel
  // without a null check.
  if (!mPanel) mPanel = engine::Sprite::create();
  mPanel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  mPanel->setPosition(windowCentre());
  // The panel hangs on the layer itself, not on the content node that open and close scale.
  addChild(mPanel);
  return true;
}

// Needs initPanel to have run, since the fraction is taken of the panel's size, measured from its
// lower-left corner. On a panel of 1000 by 600, the fraction (0.42, 0.35) puts the button's centre
// at (420, 210).
cButton* cImagePanelPopup::makeButton(const engine::Size& size, const std::string& normal, const std::string& down,
                                      const std::string& captionKey, float captionSize, const engine::Vec2& fraction) {
  auto* button = cButton::create(size.width, size.height, true);
  button->setSprite(normal, down);
  caption(button, uiText(captionKey), captionSize);
  button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  const engine::Size panel = mPanel->getContentSize();
  button->setPosition(engine::Vec2(panel.width * fraction.x, panel.height * fraction.y));
  mPanel->addChild(button, 10);
  return button;
}

// Places text by the same fractions as makeButton, but takes it already translated. The label is
// returned so that a caller can adjust it further.
engine::Label* cImagePanelPopup::addText(const std::string& text, float size, const engine::Size& box,
                                         const engine::Vec2& fraction) {
  engine::Label* label = outlined(text, size, box, engine::Color3B::WHITE, 255);
  const engine::Size panel = mPanel->getContentSize();
  label->setPosition(engine::Vec2(panel.width * fraction.x, panel.height * fraction.y));
  mPanel->addChild(label, 10);
  return label;
}

void cImagePanelPopup::press(const PopupCallback& callback) {
  // The callback may remove the popup and drop its last outside reference; this one keeps the
  // object valid until close has been called.
  engine::RefPtr<cImagePanelPopup> self(this);
  cAudio::sharedAudio()->playEffect(asset("audio/sfx", "ButtonGeneral.mp3"), false);
  if (callback) {
    // The parameter refers to a member such as mOnYes. Running a copy means the callback can
    // replace that member without destroying the function that is still executing.
    auto call = callback;
    call();
  }
  // Closing doesn't depend on a callback: with none set, the button simply dismisses the dialog.
  close();
}

void cImagePanelPopup::onClickBtnYes(engine::Ref*) { press(mOnYes); }
void cImagePanelPopup::onClickBtnNo(engine::Ref*) { press(mOnNo); }

// ---- rate the game

cPopupRateGame* cPopupRateGame::create() {
  auto* popup = new cPopupRateGame();
  popup->initPanel(asset("image/RatePopUp", "Rate_popup.png"));
  // A zero box sets no wrapping width, so the text stays as wide as it needs.
  popup->addText(uiText("UI_RATE_POPUP_RATE_GAME"), 27, engine::Size::ZERO, engine::Vec2(0.5f, 0.47f));
  popup->mYes =
      popup->makeButton(engine::Size(240, 141), asset("image/RatePopUp", "button_shop.png"),
                        asset("image/RatePopUp", "button_shop_Push.png"), "YES", 36, engine::Vec2(0.42f, 0.35f));
  // The caption sits lower on this button.
  if (engine::Label* label = popup->mYes->getLabel()) label->setPositionY(label->getPositionY() - 141 * 0.15f);
  popup->mYes->addOneTimeEvent(kButtonTouchUpInside, popup, event_handler(cPopupRateGame::onClickBtnYes));
  popup->mNo = popup->makeButton(engine::Size(176, 108), asset("image/RatePopUp", "button_no.png"),
                                 asset("image/RatePopUp", "button_no_push.png"), "NO", 36, engine::Vec2(0.58f, 0.35f));
  popup->mNo->addOneTimeEvent(kButtonTouchUpInside, popup, event_handler(cPopupRateGame::onClickBtnNo));

  // The icon and the prize share this one point, 141 * 0.16 = 22.56 above the centre of the yes
  // button. The icon starts there by its left edge and the text ends there by its right edge, so
  // they meet at the same spot however many digits the prize has. Both are children of the panel,
  // as the button is, so its coordinates can be used directly.
  const engine::Vec2 at(popup->mYes->getPositionX(), popup->mYes->getPositionY() + 141 * 0.16f);
  popup->mDust = engine::Sprite::create(asset("image/BattlePrepare", "dust_icon.png"));
  if (!popup->mDust) popup->mDust = engine::Sprite::create();
  popup->mDust->setAnchorPoint(engine::Vec2(0, 0.5f));
  popup->mDust->setScale(0.7f);
  popup->mDust->setPosition(at);
  popup->mPanel->addChild(popup->mDust, 10);
  // The amount is fixed at creation; a prize of 50 shows as "+50".
  popup->mPrize =
      cLabel::create(engine::stringFormat("+%d", cGameServices::shared()->getRatingPrizeDust()), "Bree Serif", 30,
                     engine::Size::ZERO, engine::TextHAlignment::Right, engine::TextVAlignment::Center);
  popup->mPrize->setColor(engine::Color3B::WHITE);
  cLabel::setOutline(popup->mPrize, 2, kOutline, 180);
  popup->mPrize->setAnchorPoint(engine::Vec2(1, 0.5f));
  popup->mPrize->setPosition(at);
  popup->mPanel->addChild(popup->mPrize, 10);
  popup->autorelease();
  return popup;
}

// ---- after a lost battle

cPopupLoseToShop* cPopupLoseToShop::create() {
  auto* popup = new cPopupLoseToShop();
  popup->initPanel(asset("image/Pvp2Shop", "Pvp2Shop_frame.png"));
  const engine::Size panel = popup->mPanel->getContentSize();
  // Height 0 leaves the label free to grow downwards in lines, while the width wraps it at 28
  // percent of the panel.
  popup->addText(uiText("UI_LOST_TO_SHOP_POPUP_GO_SHOP"), 18, engine::Size(panel.width * 0.28f, 0),
                 engine::Vec2(0.58f, 0.4f));

  auto* game = cGameServices::shared();
  const int64_t now = game->getCurrentDateTime().getTotalSecond(true);
  // The start second counts and the end second doesn't: with a period from 1000 to 2000, the badge
  // shows at 1000 and 1999 but not at 2000. The test is made once, so an open dialog keeps its
  // badge when the period runs out. Without a discount, mBadge, mDiscount and mSale are not
  // assigned here, and users of them must allow for that.
  const bool discount = !game->tutorialMode() && now >= game->getDrawCardsDiscountStartDate().getTotalSecond(true) &&
                        now < game->getDrawCardsDiscountEndDate().getTotalSecond(true);
  if (discount) {
    engine::Sprite* badge = engine::Sprite::create(asset("image/General_UI", "discount_bg.png"));
    if (!badge) badge = engine::Sprite::create();
    badge->setPosition(engine::Vec2(panel.width * 0.45f, panel.height * 0.5f));
    popup->mPanel->addChild(badge, 10);
    popup->mBadge = badge;
    const engine::Size size = badge->getContentSize();
    // The doubled percent sign prints one, so a configured 30 becomes "30%".
    const std::string value = engine::stringFormat("%d%%", game->getRemoteConfigInt("DrawCards_Discount", 0));
    popup->mDiscount = engine::Label::createWithBMFont("font/DiscountFont/DISCOUNTFONT.fnt", value);
    // If the bitmap font can't be loaded, an ordinary label stands in, and the sizing below works
    // from whichever label was made.
    if (!popup->mDiscount) popup->mDiscount = cLabel::create(value, "Bree Serif", 40);
    // The value in the badge's left part and the words in its right half, each shrunk until
    // it fits its part.
    const float valueWidth = popup->mDiscount->getContentSize().width;
    const float valueRoom = size.width * 0.4f;
    popup->mDiscount->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    // Half size is the upper limit. In a badge 200 wide the room is 80: a value 120 wide takes 60
    // at scale 0.5 and stays so, while one 200 wide would take 100 and gets 80 / 200 = 0.4
    // instead. A zero width fails the test, so it is never a divisor.
    popup->mDiscount->setScale(valueWidth * 0.5f > valueRoom ? valueRoom / valueWidth : 0.5f);
    popup->mDiscount->setPosition(engine::Vec2(size.width * 0.08f, size.height * 0.47f));
    badge->addChild(popup->mDiscount);
    // Centred at 0.72 with a width of 0.45, the words span 0.495 to 0.945 of the badge. The value
    // starts at 0.08 and takes at most 0.4, ending by 0.48, so the two don't touch.
    const engine::Size room(size.width * 0.45f, size.height * 0.85f);
    engine::Label* sale =
        cLabel::create(uiText("UI_SKILL_UNLOCK_SALE_OFF"), "Bree Serif", 20, engine::Size(room.width, 0),
                       engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    WidgetHelper::AdjustFontSizeByBoundingBox(sale, room.width, room.height);
    sale->setColor(kNoteColour);
    cLabel::setOutline(sale, 2, kOutline, 255);
    sale->setPosition(engine::Vec2(size.width * 0.72f, size.height * 0.5f));
    badge->addChild(sale);
    popup->mSale = sale;
  }

  popup->mYes =
      popup->makeButton(engine::Size(305, 241), asset("image/Pvp2Shop", "Pvp2Shop_button.png"),
                        asset("image/Pvp2Shop", "Pvp2Shop_button_Push.png"), "YES", 67, engine::Vec2(0.52f, 0.27f));
  // Scaling shrinks the caption along with the button: 67 * 0.6 is about 40, which matches the
  // caption size of the no button. The button itself shows at 183 by 144.6.
  popup->mYes->setScale(0.6f);
  popup->mYes->addOneTimeEvent(kButtonTouchUpInside, popup, event_handler(cPopupLoseToShop::onClickBtnYes));
  popup->mNo = popup->makeButton(engine::Size(176, 108), asset("image/RatePopUp", "button_no.png"),
                                 asset("image/RatePopUp", "button_no_push.png"), "NO", 40, engine::Vec2(0.65f, 0.27f));
  popup->mNo->addOneTimeEvent(kButtonTouchUpInside, popup, event_handler(cPopupLoseToShop::onClickBtnNo));
  popup->autorelease();
  return popup;
}

// ---- debug battle chooser

cPopupBattleDEMO* cPopupBattleDEMO::create() {
  auto* popup = new cPopupBattleDEMO();
  const engine::Size window = windowSize();
  // The qualified name calls the base init directly, without virtual dispatch.
  popup->cPopupView::init(engine::Color4B(0, 0, 0, 220), window.width, window.height, true);
  engine::Scale9Sprite* panel =
      engine::Scale9Sprite::createWithFrameNameOrFile(asset("image/General_Popup", "BG_popup.png"));
  if (!panel) panel = engine::Scale9Sprite::create();
  panel->setContentSize(engine::Size(700, 500));
  panel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  panel->setPosition(windowCentre());
  popup->addChild(panel);
  // This texture is mere decoration, so it is left out when its image fails to load, unlike the
  // panel, which the rest depends on. At 684 by 484 it leaves a border of 8 on each side of the
  // 700 by 500 panel.
  if (auto* inner =
          engine::Scale9Sprite::createWithFrameNameOrFile(asset("image/General_Popup", "BG_TEXTURE_POPUP.png"))) {
    inner->setContentSize(engine::Size(684, 484));
    inner->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    inner->setPosition(engine::Vec2(350, 250));
    panel->addChild(inner);
  }
  // Starts empty and is filled through setString.
  popup->mMessage = outlined("", 20, engine::Size(300, 250), engine::Color3B::WHITE, 255);
  popup->mMessage->setPosition(engine::Vec2(350, 350));
  panel->addChild(popup->mMessage, 10);
  struct Choice {
    const char* caption;
    engine::Vec2 at;
    EventHandler handler;
  };
  // Each row ties a caption to a place and a handler, the place being a fraction of the 700 by 500
  // panel: "PVP" lands at (210, 350) and "PVE (Highest Score)" at (490, 150). The captions are
  // shown as written, with no lookup in the text table.
  const Choice choices[] = {
      {"PVP", {0.3f, 0.7f}, event_handler(cPopupBattleDEMO::onClickBtnPVP)},
      {"PVE (Use All Mana)", {0.7f, 0.7f}, event_handler(cPopupBattleDEMO::onClickBtnPVE0)},
      {"PVE (Random)", {0.3f, 0.3f}, event_handler(cPopupBattleDEMO::onClickBtnPVE1)},
      {"PVE (Highest Score)", {0.7f, 0.3f}, event_handler(cPopupBattleDEMO::onClickBtnPVE2)},
  };
  for (const auto& choice : choices) {
    auto* button = cButton::create(225, 79, true);
    button->setSprite(asset("image/General_Popup", "yesno_button.png"),
                      asset("image/General_Popup", "yesno_button_on.png"));
    caption(button, choice.caption, 20);
    button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    button->setPosition(engine::Vec2(700 * choice.at.x, 500 * choice.at.y));
    button->addOneTimeEvent(kButtonTouchUpInside, popup, choice.handler);
    panel->addChild(button, 10);
  }
  auto* closeButton = cButton::create(85, 87, true);
  closeButton->setSprite(asset("image/Option", "X.png"), asset("image/Option", "X_on.png"));
  closeButton->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  // This is the panel's upper right corner, so the button sits half over each edge.
  closeButton->setPosition(engine::Vec2(700, 500));
  closeButton->addOneTimeEvent(kButtonTouchUpInside, popup, event_handler(cPopupBattleDEMO::onClickClose));
  panel->addChild(closeButton, 10);
  popup->autorelease();
  return popup;
}

void cPopupBattleDEMO::setString(const std::string& text) { mMessage->setString(text); }

// The index goes into mOn unchecked, so handlers must pass one that exists there. The popup closes
// whether or not a callback was set, and the local reference keeps it alive if the callback
// removes it.
void cPopupBattleDEMO::onClick(int index) {
  engine::RefPtr<cPopupBattleDEMO> self(this);
  if (mOn[index]) mOn[index]();
  close();
}

// ---- hero picture

cPortraitsPopup* cPortraitsPopup::create(int heroId) {
  auto* popup = new cPortraitsPopup();
  const engine::Size window = windowSize();
  popup->cPopupView::init(engine::Color4B(0, 0, 0, 180), window.width, window.height, true);
  std::string file = cGameServices::shared()->getHeroImageFull(heroId);
  // A hero without a picture name, or whose file is absent, gets the 1001.jpg picture instead.
  if (file.empty() || !engine::FileUtils::getInstance()->isFileExist(file))
    file = asset("image/Hero/Pic/Full", "1001.jpg");
  popup->mPicture = engine::Sprite::create(file);
  if (!popup->mPicture) popup->mPicture = engine::Sprite::create();
  const engine::Size picture = popup->mPicture->getContentSize();
  // An empty sprite may have no size; the check avoids dividing by zero and leaves the scale
  // alone.
  if (picture.width > 0 && picture.height > 0) {
    // Fit the whole picture in the window.
    const bool wider = picture.width / picture.height > window.width / window.height;
    // The tighter side sets the scale. In a window of 1200 by 800, a picture of 2000 by 1000 is
    // the wider shape and gets 0.6, filling the width at 1200 by 600; one of 500 by 1000 gets 0.8
    // and fills the height at 400 by 800. Smaller pictures are enlarged by the same rule.
    popup->mPicture->setScale(wider ? window.width / picture.width : window.height / picture.height);
  }
  popup->mPicture->setPosition(windowCentre());
  popup->addChild(popup->mPicture);
  // A button without a sprite, as large as the window and above the picture, so a tap anywhere
  // leads to onClickClose.
  auto* closeButton = cButton::create(window.width, window.height, true);
  closeButton->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  closeButton->setPosition(windowCentre());
  closeButton->addOneTimeEvent(kButtonTouchUpInside, popup, event_handler(cPortraitsPopup::onClickClose));
  popup->addChild(closeButton, 10);
  popup->autorelease();
  return popup;
}
