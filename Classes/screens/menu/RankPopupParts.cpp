/*
 * Assembles the sprites, outlined labels and buttons of the rank popups and places them at fixed
 * spots on the background. popupBackground attaches its sprite to the popup, and header and
 * closeButton attach theirs to the background they are given, so the background has to be made
 * first. Images, labels and tabs come back without a parent, for the caller to add.
 */
#include "screens/menu/RankPopupParts.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "framework/dialogs/cPopupView.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/services/TextFormat.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cLabel.h"
#include "screens/menu/MenuAssets.h"

using menu_assets::path;
using menu_assets::ui;

namespace rank_popup {

engine::Sprite* image(const std::string& file) { return menu_assets::sprite(file); }
engine::Sprite* lgf(const char* file) { return image(path(kFolder, file)); }

engine::Label* text(const std::string& value, const char* font, float size, const engine::Size& box,
                    engine::TextHAlignment align) {
  engine::Label* label = cLabel::create(value, font, size, box, align, engine::TextVAlignment::Center);
  label->setColor(kText);
  cLabel::setOutline(label, 2, kOutline, 255);
  return label;
}

void header(engine::Node* background) {
  // Anchored at its left middle below, so the name starts at x 100 whatever its length.
  engine::Label* name = text(me()->getDisplayName(), "Bree Serif", 25, engine::Size(300, 38));
  name->setAnchorPoint(engine::Vec2(0, 0.5f));
  name->setPosition(engine::Vec2(100, 540));
  background->addChild(name, 2);
  engine::Sprite* globe = lgf("globe_icon.png");
  globe->setPosition(engine::Vec2(60, 520));
  background->addChild(globe, 2);
  engine::Sprite* award = lgf("award_league.png");
  award->setScale(0.7f);
  award->setPosition(engine::Vec2(112, 502));
  background->addChild(award, 2);
  // Score and rank are read once, in the order the text's placeholders take them; the label does
  // not follow later changes.
  engine::Label* rank =
      text(formatText(ui("LGF_RANK_TITLE"), {std::to_string(me()->getScore()), std::to_string(me()->getRank())}),
           "Bree Serif", 22);
  // Shrinks the line to fit 200 by 30, since its length varies with the translation and the
  // numbers. It runs after the text is set because it measures that text.
  WidgetHelper::AdjustFontSizeByBoundingBox(rank, 200, 30);
  rank->setAnchorPoint(engine::Vec2(0, 0.5f));
  rank->setPosition(engine::Vec2(133, 502));
  background->addChild(rank, 2);
}

cButton* closeButton(engine::Node* background, cEventListener* listener, EventHandler handler) {
  cButton* close = cButton::create(85, 87, true);
  close->setSprite(path("image/Option", "X.png"), path("image/Option", "X_on.png"));
  close->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // The button's centre sits on the background's top right corner, so half its width and height
  // reach past the edges.
  close->setPosition(engine::Vec2(background->getContentSize().width, background->getContentSize().height));
  close->addEvent(kButtonTouchUpInside, listener, handler, true, true);
  background->addChild(close, 10);
  return close;
}

cRadioButton* tab(const char* key, int tag, const engine::Vec2& at) {
  cRadioButton* button = cRadioButton::create(190, 83, true);
  // The "on" picture serves two of the button's three states.
  button->setSprite(path(kFolder, "tab_normal.png"), path(kFolder, "tab_on.png"), path(kFolder, "tab_on.png"));
  button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  button->setPosition(at);
  button->setTag(tag);
  button->setLabel(ui(key), "Bree Serif", 28, kText, 2, kOutline, 180, engine::Vec2(0, 5),
                   engine::TextHAlignment::Center, engine::TextVAlignment::Center, false, 0);
  return button;
}

engine::Sprite* popupBackground(cPopupView* popup) {
  // The centre is given in the popup's own coordinates, so the picture is centred in the window
  // only while the popup's origin lies at the window's bottom left corner.
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  engine::Sprite* background = lgf("BG.png");
  background->setPosition(engine::Vec2(window.width / 2, window.height / 2));
  popup->addChild(background);
  return background;
}

}  // namespace rank_popup
