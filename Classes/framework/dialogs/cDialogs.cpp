/*
 * Builds the message, question, choice and waiting popups. The framed ones call initFrame first,
 * because it creates the panel that makeButton places buttons on. A button's touch event then
 * reaches an onClick method, which plays the click sound, runs the stored callback and may close
 * the popup, in most of them through press. cPopupBlank and cSpinningCardPopup have no panel and
 * build on cPopupView directly. The create methods return autoreleased popups, so a caller has to
 * add or retain one to keep it.
 */
#include "framework/dialogs/cDialogs.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Format.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/nodes/ClippingNode.h"
#include "framework/core/cLocalization.h"
#include "framework/services/cAudio.h"
#include "framework/widgets/cLabel.h"

namespace {

const engine::Color3B kOutline(43, 43, 43);
// The panel's texture and message sit at 10; buttons go above both, or the texture hides them.
constexpr int kButtonZ = 20;

std::string asset(const char* folder, const std::string& name) {
  return engine::stringFormat("%s/%s", folder, name.c_str());
}

// getText answers the key itself when the text is missing, so a button with the key "OK" still
// reads "OK".
std::string uiText(const std::string& key) {
  return cLocalization::sharedLocalization()->getText("userInterface", key);
}

// The label starts with no text; its owner fills it in through setString.
engine::Label* whiteLabel(const std::string& font, float size, const engine::Size& box, engine::TextHAlignment hAlign,
                          engine::TextVAlignment vAlign, uint8_t outlineOpacity) {
  engine::Label* label = cLabel::create("", font, size, box, hAlign, vAlign);
  label->setColor(engine::Color3B::WHITE);
  cLabel::setOutline(label, 2, kOutline, outlineOpacity);
  return label;
}

// Ends each create method: it takes the new popup and the result of its init. A failed popup is
// deleted at once and null returned; a good one is autoreleased. The init call is an argument, so
// it has finished before this body runs.
template <class T>
T* made(T* popup, bool ok) {
  if (!ok) {
    delete popup;
    return nullptr;
  }
  popup->autorelease();
  return popup;
}

}  // namespace

// ---- the standard frame

bool cFramedPopup::initFrame(const engine::Size& panelSize, const std::string& messageFont, bool withMessage) {
  const engine::Size window = windowSize();
  cPopupView::init(engine::Color4B(0, 0, 0, 220), window.width, window.height, true);
  mPanel = engine::Scale9Sprite::createWithFrameNameOrFile(asset("image/General_Popup", "BG_popup.png"));
  // An empty sprite stands in for a missing image, because the rest of the frame and makeButton
  // use mPanel without a null check.
  if (!mPanel) mPanel = engine::Scale9Sprite::create();
  mPanel->setContentSize(panelSize);
  mPanel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  mPanel->setPosition(windowCentre());
  addChild(mPanel);

  const std::string texture = asset("image/General_UI", "BG_TEXTURE_2.png");
  // The texture is decoration: without the file the panel simply has no fill.
  if (engine::FileUtils::getInstance()->isFileExist(texture)) {
    auto* stencil = engine::Sprite::create(texture);
    stencil->setPosition(engine::Vec2(panelSize.width / 2, panelSize.height / 2));
    const engine::Size image = stencil->getContentSize();
    // An image without width or height would make the scale below divide by zero.
    if (image.width > 0 && image.height > 0) {
      // The stencil ends 8 units inside each edge of the panel: for 650 by 350 it is stretched to
      // 634 by 334, and the fill shows only within that.
      stencil->setScale((panelSize.width - 16) / image.width, (panelSize.height - 16) / image.height);
    }
    auto* clipper = engine::ClippingNode::create(stencil);
    // Given the panel's size and centred on it, the clipper shares the panel's coordinates, so the
    // stencil and the fill can both use half the panel size.
    clipper->setContentSize(panelSize);
    clipper->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    clipper->setPosition(engine::Vec2(panelSize.width / 2, panelSize.height / 2));
    auto* fill = engine::Sprite::create(texture);
    fill->setPosition(engine::Vec2(panelSize.width / 2, panelSize.height / 2));
    clipper->addChild(fill);
    mPanel->addChild(clipper, 10);
  }

  if (withMessage) {
    // On a 650 by 350 panel the text box is 520 by 175 and its centre is at (325, 227.5), which
    // leaves the lower part to the buttons.
    mMessage = whiteLabel(messageFont, 27, engine::Size(panelSize.width * 0.8f, panelSize.height * 0.5f),
                          engine::TextHAlignment::Center, engine::TextVAlignment::Center, 255);
    mMessage->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    mMessage->setPosition(engine::Vec2(panelSize.width * 0.5f, panelSize.height * 0.65f));
    mMessage->setName("message");
    mPanel->addChild(mMessage, 10);
  }
  return true;
}

void cFramedPopup::setString(const std::string& text) {
  // A popup framed without a message, such as cPopupLargeBtn, has no label to set.
  if (mMessage) mMessage->setString(text);
}

// Needs the panel from initFrame. `fraction` places the button's centre relative to the panel:
// (0.5, 0.25) on 650 by 350 gives (325, 87.5). The caption key also becomes the node's name, and
// an empty key leaves the caption blank for a later setString.
cButton* cFramedPopup::makeButton(const engine::Size& size, const std::string& normal, const std::string& down,
                                  const std::string& captionKey, const engine::Vec2& fraction) {
  auto* button = cButton::create(size.width, size.height, true);
  button->setSprite(asset("image/General_Popup", normal), asset("image/General_Popup", down));
  button->setLabel(captionKey.empty() ? std::string() : uiText(captionKey), "Bree Serif", 28, engine::Color3B::WHITE, 2,
                   kOutline, 180, engine::Vec2::ZERO, engine::TextHAlignment::Center, engine::TextVAlignment::Center,
                   true, 0);
  button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  const engine::Size panel = mPanel->getContentSize();
  button->setPosition(engine::Vec2(panel.width * fraction.x, panel.height * fraction.y));
  button->setName(captionKey);
  mPanel->addChild(button, kButtonZ);
  return button;
}

void cFramedPopup::press(const PopupCallback& callback, bool closeAfter) {
  // The callback may remove the popup from its parent; this reference keeps it alive until close
  // has run.
  engine::RefPtr<cFramedPopup> self(this);
  cAudio::sharedAudio()->playEffect(asset("audio/sfx", "ButtonGeneral.mp3"), false);
  if (callback) {
    auto call = callback;  // the callback may replace itself
    call();
  }
  // Closing comes last, so the callback still finds the popup open. `closeAfter` was passed by
  // value, so a callback that changes the popup's stored flag does not affect this press.
  if (closeAfter) close();
}

// ---- cPopupBlank

cPopupBlank* cPopupBlank::create() { return create(engine::Color4B(0, 0, 0, 220)); }

cPopupBlank* cPopupBlank::create(const engine::Color4B& color) {
  auto* popup = new cPopupBlank();
  return made(popup, popup->initBlank(color));
}

bool cPopupBlank::initBlank(const engine::Color4B& color) {
  const engine::Size window = windowSize();
  cPopupView::init(color, window.width, window.height, true);
  // Always created, which is why setString uses mLabel without a check.
  mLabel = whiteLabel("Bree Serif", 27, engine::Size::ZERO, engine::TextHAlignment::Center,
                      engine::TextVAlignment::Center, 255);
  mLabel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  mLabel->setPosition(windowCentre());
  addChild(mLabel, 10);
  return true;
}

void cPopupBlank::setString(const std::string& text) { mLabel->setString(text); }

// ---- cSpinningCardPopup

cSpinningCardPopup* cSpinningCardPopup::create() {
  auto* popup = new cSpinningCardPopup();
  return made(popup, popup->initSpinner());
}

// Builds a line, a text label and a turning card, without a panel. The label and the card get
// their places from place, first for an empty text and again at each setString.
bool cSpinningCardPopup::initSpinner() {
  const engine::Size window = windowSize();
  cPopupView::init(engine::Color4B(0, 0, 0, 220), window.width, window.height, true);
  // The line is optional; a missing image just leaves it out.
  if (auto* line = engine::Sprite::create(asset("image/CharacterDetail", "line.png"))) {
    line->setPosition(windowCentre());
    addChild(line);
  }
  mLabel = whiteLabel("Bree Serif", 30, engine::Size::ZERO, engine::TextHAlignment::Left,
                      engine::TextVAlignment::Bottom, 255);
  mLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
  addChild(mLabel);
  mCard = engine::Sprite::create(asset("image/CharacterDetail", "card.png"));
  // The card is needed by the action below and by place, so a missing image is replaced by an
  // empty sprite.
  if (!mCard) mCard = engine::Sprite::create();
  addChild(mCard);
  // Scaling the width from 1 to -1 and back passes through 0 and mirrors the image, which looks
  // like a card turning over. One full turn takes 1.6 seconds.
  mCard->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::EaseExponentialInOut::create(engine::ScaleTo::create(0.8f, -1.0f, 1.0f)),
                               engine::EaseExponentialInOut::create(engine::ScaleTo::create(0.8f, 1.0f, 1.0f)))));
  place(0);
  return true;
}

// Centres the text and puts the card to its left. In a window 1000 wide, a text of 200 starts at
// 500 - 100 = 400, and a card 60 wide is placed at 340. The label's anchor is at its left edge, so
// `left` is where the text begins.
void cSpinningCardPopup::place(float textWidth) {
  const engine::Size window = windowSize();
  const float left = window.width / 2 - textWidth / 2;
  mLabel->setPosition(engine::Vec2(left, window.height / 2));
  mCard->setPosition(engine::Vec2(left - mCard->getContentSize().width, window.height / 2));
}

void cSpinningCardPopup::setString(const std::string& text) {
  mLabel->setString(text);
  // Measured before any dots are added, so the text keeps its starting point while the dots come
  // and go.
  place(mLabel->getContentSize().width);
  // Ends the dot loop of an earlier text; otherwise both loops would keep writing their own text
  // to the label. The card's action runs on another node and goes on.
  mLabel->stopAllActions();
  // A plain pointer is enough, because the label itself runs the action. A counted reference would
  // make the label and its action keep each other alive.
  engine::Label* label = mLabel;
  // Makes one step that writes the text with the given dots. The text is copied into the step; the
  // dots are string literals, so their pointer stays valid.
  auto show = [label, text](const char* dots) {
    return engine::CallFunc::create([label, text, dots] { label->setString(text + dots); });
  };
  // One, two and three dots for half a second each, a cycle of 1.5 seconds.
  mLabel->runAction(engine::RepeatForever::create(
      engine::Sequence::create(show("."), engine::DelayTime::create(0.5f), show(".."), engine::DelayTime::create(0.5f),
                               show("..."), engine::DelayTime::create(0.5f))));
}

// Does not go through press, so there is no click sound, and the popup closes whether or not a
// callback is set. `self` keeps it alive if the callback removes it.
void cSpinningCardPopup::onClickBtnOK(engine::Ref*) {
  engine::RefPtr<cSpinningCardPopup> self(this);
  if (mOnOK) mOnOK();
  close();
}

// ---- cPopupOK

cPopupOK* cPopupOK::create() {
  auto* popup = new cPopupOK();
  // The panel is half the window in each direction, so the button's position follows the window
  // size.
  bool ok = popup->initFrame(windowSize() * 0.5f);
  if (ok) {
    popup->mOK = popup->makeButton(engine::Size(225, 79), "yesno_button.png", "yesno_button_on.png", "OK",
                                   engine::Vec2(0.5f, 0.25f));
    // A lasting registration, unlike the one-time events of the popups below: when mCloseOnOK is
    // false the popup stays open and the button answers further presses.
    popup->mOK->addEvent(kButtonTouchUpInside, popup, event_handler(cPopupOK::onClickBtnOK), true);
  }
  return made(popup, ok);
}

void cPopupOK::setBtnString(const std::string& text) { mOK->setString(text); }

void cPopupOK::setBtnVisible(bool visible) {
  // Visibility and the enabled state change together, so that a hidden button is not left enabled.
  mOK->setVisible(visible);
  mOK->setEnabled(visible);
}

// Replaces the callback and the closing rule together; press reads both at the next touch.
void cPopupOK::setOnOKCallBack(PopupCallback callback, bool closeOnOK) {
  mOnOK = std::move(callback);
  mCloseOnOK = closeOnOK;
}

void cPopupOK::onClickBtnOK(engine::Ref*) { press(mOnOK, mCloseOnOK); }

// ---- cPopupLargeOK

cPopupLargeOK* cPopupLargeOK::create() {
  auto* popup = new cPopupLargeOK();
  bool ok = popup->initFrame(windowSize() * 0.5f);
  if (ok) {
    popup->mOK =
        popup->makeButton(engine::Size(600, 85), "button.png", "button_press.png", "OK", engine::Vec2(0.5f, 0.25f));
    // The first touch uses up this registration, so a double tap cannot run the callback twice.
    popup->mOK->addOneTimeEvent(kButtonTouchUpInside, popup, event_handler(cPopupLargeOK::onClickBtnOK));
  }
  return made(popup, ok);
}

void cPopupLargeOK::setBtnString(const std::string& text) { mOK->setString(text); }

void cPopupLargeOK::setBtnVisible(bool visible) {
  mOK->setVisible(visible);
  mOK->setEnabled(visible);
}

void cPopupLargeOK::setOnOKCallBack(PopupCallback callback, bool closeOnOK) {
  mOnOK = std::move(callback);
  mCloseOnOK = closeOnOK;
}

void cPopupLargeOK::onClickBtnOK(engine::Ref*) { press(mOnOK, mCloseOnOK); }

// ---- cPopupYesNo

cPopupYesNo* cPopupYesNo::create(const std::string& messageFont) {
  auto* popup = new cPopupYesNo();
  // A fixed size, unlike the OK popups. The buttons are centred at x 195 and 455, and at 225 wide
  // they leave a gap of 35 between them.
  bool ok = popup->initFrame(engine::Size(650, 350), messageFont);
  if (ok) {
    popup->mYes = popup->makeButton(engine::Size(225, 79), "yesno_button.png", "yesno_button_on.png", "YES",
                                    engine::Vec2(0.3f, 0.25f));
    popup->mNo = popup->makeButton(engine::Size(225, 79), "yesno_button.png", "yesno_button_on.png", "NO",
                                   engine::Vec2(0.7f, 0.25f));
    // Each button has its own one-time registration, so a touch on one does not use up the
    // other's.
    popup->mYes->addOneTimeEvent(kButtonTouchUpInside, popup, event_handler(cPopupYesNo::onClickBtnYes));
    popup->mNo->addOneTimeEvent(kButtonTouchUpInside, popup, event_handler(cPopupYesNo::onClickBtnNo));
  }
  return made(popup, ok);
}

void cPopupYesNo::onClickBtnYes(engine::Ref*) { press(mOnYes); }
void cPopupYesNo::onClickBtnNo(engine::Ref*) { press(mOnNo); }

// ---- cPopup3Button

cPopup3Button* cPopup3Button::create() {
  auto* popup = new cPopup3Button();
  bool ok = popup->initFrame(engine::Size(750, 350));
  if (ok) {
    // The three arrays go together by index: caption key, horizontal place and handler.
    const char* keys[] = {"YES", "UI_EDIT", "NO"};
    // On the 750 wide panel the centres are 150, 375 and 600, so buttons 225 wide stand exactly
    // edge to edge.
    const float xs[] = {0.2f, 0.5f, 0.8f};
    const EventHandler handlers[] = {event_handler(cPopup3Button::onClickBtn1),
                                     event_handler(cPopup3Button::onClickBtn2),
                                     event_handler(cPopup3Button::onClickBtn3)};
    for (int i = 0; i < 3; ++i) {
      popup->mButtons[i] = popup->makeButton(engine::Size(225, 79), "yesno_button.png", "yesno_button_on.png", keys[i],
                                             engine::Vec2(xs[i], 0.25f));
      popup->mButtons[i]->addOneTimeEvent(kButtonTouchUpInside, popup, handlers[i]);
    }
  }
  return made(popup, ok);
}

void cPopup3Button::setBtn1String(const std::string& text) { mButtons[0]->setString(text); }
void cPopup3Button::setBtn2String(const std::string& text) { mButtons[1]->setString(text); }
void cPopup3Button::setBtn3String(const std::string& text) { mButtons[2]->setString(text); }
void cPopup3Button::onClickBtn1(engine::Ref* sender) { onClick(0, sender); }
void cPopup3Button::onClickBtn2(engine::Ref* sender) { onClick(1, sender); }
void cPopup3Button::onClickBtn3(engine::Ref* sender) { onClick(2, sender); }

// Shared by the three handlers. It does what press does, except that the sound depends on a sender
// and the popup closes each time.
void cPopup3Button::onClick(int index, engine::Ref* sender) {
  engine::RefPtr<cPopup3Button> self(this);
  // A call with a null sender runs the choice silently, without a button touch behind it.
  if (sender) cAudio::sharedAudio()->playEffect(asset("audio/sfx", "ButtonGeneral.mp3"), false);
  if (mOn[index]) {
    // Called through a copy, since the callback may replace the stored one while it runs.
    auto call = mOn[index];
    call();
  }
  close();
}

// ---- cPopupItemOK

cPopupItemOK* cPopupItemOK::create() {
  auto* popup = new cPopupItemOK();
  bool ok = popup->initFrame(windowSize() * 0.45f);
  if (ok) {
    const engine::Size panel = popup->mPanel->getContentSize();
    // The message gets a lower box and moves up from 0.65 to 0.8 of the height, which frees the
    // middle for the icons at 0.55 and the counts at 0.4, above the button at 0.2.
    popup->mMessage->setDimensions(panel.width * 0.8f, panel.height * 0.3f);
    popup->mMessage->setPosition(engine::Vec2(panel.width * 0.5f, panel.height * 0.8f));
    popup->mOK = popup->makeButton(engine::Size(225, 79), "yesno_button.png", "yesno_button_on.png", "OK",
                                   engine::Vec2(0.5f, 0.2f));
    popup->mOK->addOneTimeEvent(kButtonTouchUpInside, popup, event_handler(cPopupItemOK::onClickBtnOK));
    // Icons and counts have holders of their own, so setItems can empty them without touching the
    // message or the button.
    popup->mIcons = engine::Node::create();
    popup->mCounts = engine::Node::create();
    popup->mPanel->addChild(popup->mIcons, 10);
    popup->mPanel->addChild(popup->mCounts, 10);
  }
  return made(popup, ok);
}

void cPopupItemOK::setBtnString(const std::string& text) { mOK->setString(text); }

void cPopupItemOK::setBtnVisible(bool visible) {
  mOK->setVisible(visible);
  mOK->setEnabled(visible);
}

// Replaces whatever an earlier call showed. The two rows are laid out separately, each centred by
// its own length, so a count stands under its icon only when both lists are equally long.
void cPopupItemOK::setItems(const std::vector<std::string>& iconFiles, const std::vector<int>& counts) {
  mIcons->removeAllChildrenWithCleanup(true);
  mCounts->removeAllChildrenWithCleanup(true);
  const engine::Size panel = mPanel->getContentSize();
  // Spreads n items 100 apart around the panel's middle. On a panel 600 wide, three items land at
  // 200, 300 and 400, and a single one at 300. It is called only from inside the loops, so n is at
  // least 1 and n - 1 cannot wrap around.
  auto xAt = [&](std::size_t i, std::size_t n) {
    return (static_cast<float>(i) - 0.5f * static_cast<float>(n - 1)) * 100.0f + panel.width / 2;
  };
  for (std::size_t i = 0; i < iconFiles.size(); ++i) {
    engine::Sprite* icon = engine::Sprite::create(iconFiles[i]);
    // An empty sprite holds the place of a missing image, so the other icons stay where they
    // belong.
    if (!icon) icon = engine::Sprite::create();
    icon->setPosition(engine::Vec2(xAt(i, iconFiles.size()), 0.55f * panel.height));
    mIcons->addChild(icon);
  }
  for (std::size_t i = 0; i < counts.size(); ++i) {
    engine::Label* label = cLabel::create(engine::stringFormat("x%d", counts[i]), "Bree Serif", 30, engine::Size::ZERO,
                                          engine::TextHAlignment::Left, engine::TextVAlignment::Bottom);
    label->setColor(engine::Color3B::WHITE);
    cLabel::setOutline(label, 2, engine::Color3B::BLACK, 180);
    label->setPosition(engine::Vec2(xAt(i, counts.size()), 0.4f * panel.height));
    mCounts->addChild(label);
  }
}

void cPopupItemOK::onClickBtnOK(engine::Ref*) { press(mOnOK); }

// ---- cPopupLargeBtn

cPopupLargeBtn* cPopupLargeBtn::create(const std::string& caption1, const std::string& caption2,
                                       const std::string& caption3, const std::string& caption4) {
  auto* popup = new cPopupLargeBtn();
  return made(popup, popup->initButtons({caption1, caption2, caption3, caption4}));
}

bool cPopupLargeBtn::initButtons(const std::vector<std::string>& captions) {
  std::vector<std::string> used;
  // Empty captions are dropped and later ones move up. With "A", "", "B", "" two buttons appear,
  // and "B" gets the second handler, not the third.
  for (const auto& caption : captions) {
    if (!caption.empty()) used.push_back(caption);
  }
  const std::size_t k = used.size();
  // The panel grows by 50 for each button: two give a height of 450, four give 550. No message
  // label is made, as the buttons fill the panel.
  initFrame(engine::Size(800, 350 + 50 * static_cast<float>(k)), "Bree Serif", false);
  // Row k holds the heights for k buttons, from the top down, as fractions of the panel. Three
  // buttons on a panel 500 high sit at 375, 250 and 125. The last row is for four, the number of
  // captions that create passes in.
  static const std::vector<std::vector<float>> kHeights = {
      {}, {0.5f}, {0.66f, 0.33f}, {0.75f, 0.5f, 0.25f}, {0.8f, 0.6f, 0.4f, 0.2f}};
  const EventHandler handlers[] = {
      event_handler(cPopupLargeBtn::onClickBtn1), event_handler(cPopupLargeBtn::onClickBtn2),
      event_handler(cPopupLargeBtn::onClickBtn3), event_handler(cPopupLargeBtn::onClickBtn4)};
  for (std::size_t j = 0; j < k; ++j) {
    cButton* button =
        makeButton(engine::Size(600, 85), "button.png", "button_press.png", "", engine::Vec2(0.5f, kHeights[k][j]));
    // The captions are finished texts rather than keys, so they are set here and makeButton gets
    // an empty key.
    button->setString(used[j]);
    button->addOneTimeEvent(kButtonTouchUpInside, this, handlers[j]);
    mUsed.push_back(button);
  }
  return true;
}

// Sets the callback and the closing rule for one button, under the index that onClick later uses
// to read them.
void cPopupLargeBtn::setCallback(int index, PopupCallback callback, bool closeOnPress) {
  mOn[index] = std::move(callback);
  mCloseOn[index] = closeOnPress;
}

// The closing rule is read before the callback runs, so a callback that calls setCallback for its
// own button changes later presses only.
void cPopupLargeBtn::onClick(int index) { press(mOn[index], mCloseOn[index]); }
