#pragma once
// A new player who follows what the tutorial shows on the game's screens: it answers the
// dialog on top (no account to recover, OK, the reveals' confirm, the deck offer's yes),
// taps a speech popup's shield or close button, types a name where one is asked for, and
// otherwise taps where the topmost tutorial arrow points; shown nothing for a while, it taps
// the middle of the window. In a battle it hands over to the
// tutorial battles' follower, or, outside the tutorial, to the scripted player. It knows
// none of the steps.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BattleViewTestSupport.h"
#include "engine/scene/Director.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "framework/widgets/cTextField.h"
#include "screens/menu/cDrawPopups.h"
#include "tutorial/TutorialFollower.h"

namespace path_test {

class TutorialPerson {
 public:
  // What it did last, for a stalled run's message.
  std::string last = "nothing yet";
  int actions = 0;

  void act(engine::TestDriver& driver, engine::Node* screen) {
    if (auto* battle = dynamic_cast<cBattleScene*>(screen)) {
      if (battle->getTutorial())
        follower.act(driver, battle);
      else
        scripted.act(driver, battle);
      return;
    }
    if (cooldown > 0) {
      --cooldown;
      return;
    }
    std::vector<engine::Node*> drawn;
    collect(screen, drawn);
    // The topmost thing to answer: later in draw order is on top.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
      if (answer(driver, *it)) {
        idleFrames = 0;
        return;
      }
    // Nothing to answer or follow for a good while (a result page that waits for a tap
    // anywhere): a tap in the middle of the window.
    if (++idleFrames < kPatience) return;
    idleFrames = 0;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    driver.tap(engine::Vec2(window.width / 2, window.height / 2));
    done("a tap in the middle");
  }

 private:
  static void collect(engine::Node* node, std::vector<engine::Node*>& out) {
    if (!node->isVisible()) return;
    std::vector<engine::Node*> children = node->getChildren();
    std::stable_sort(children.begin(), children.end(),
                     [](engine::Node* a, engine::Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    auto front =
        std::find_if(children.begin(), children.end(), [](engine::Node* c) { return c->getLocalZOrder() >= 0; });
    for (auto it = children.begin(); it != front; ++it) collect(*it, out);
    out.push_back(node);
    for (auto it = front; it != children.end(); ++it) collect(*it, out);
  }
  static bool usable(cButton* button) { return button && WidgetHelper::IsReallyVisible(button) && button->isEnabled(); }
  bool tapButton(engine::TestDriver& driver, cButton* button, const std::string& what) {
    if (!usable(button)) return false;
    driver.tap(battleview_test::centreOf(button));
    done(what);
    return true;
  }
  void done(const std::string& what) {
    last = what;
    ++actions;
    cooldown = 20;
  }

  bool answer(engine::TestDriver& driver, engine::Node* node) {
    if (auto* name = dynamic_cast<cTutorialNamePopup*>(node)) {
      if (name->getTextField() && name->getTextField()->getString().empty())
        name->getTextField()->setString("Moorwalker");
      return tapButton(driver, name->getOKButton(), "the name popup's OK");
    }
    if (auto* ask = dynamic_cast<cPopupYesNo*>(node)) return tapButton(driver, ask->getNoButton(), "a question's No");
    if (auto* ok = dynamic_cast<cPopupOK*>(node)) return tapButton(driver, ok->getOKButton(), "a message's OK");
    if (auto* card = dynamic_cast<cDrawCardPopup*>(node))
      return tapButton(driver, card->getConfirmButton(), "a card reveal's OK");
    if (auto* hero = dynamic_cast<cDrawHeroPopup*>(node))
      return tapButton(driver, hero->getConfirmButton(), "a hero reveal's OK");
    if (auto* list = dynamic_cast<cDrawCardListPopup*>(node))
      return tapButton(driver, list->getConfirmButton(), "the card list's OK");
    if (auto* offer = dynamic_cast<cDrawPopupYesNo*>(node))
      return tapButton(driver, offer->getYesButton(), "the deck offer's Yes");
    if (auto* popup = dynamic_cast<cTutorialPopup*>(node)) {
      if (tapButton(driver, popup->getBlueShieldButton(), "a speech popup's shield")) return true;
      return tapButton(driver, popup->getCloseButton(), "a speech popup's close button");
    }
    if (auto* arrow = dynamic_cast<cTutorialPopupArrow*>(node)) return followArrow(driver, arrow);
    return false;
  }

  // Taps a little past the arrow's tip, at the lowest point of its bob.
  bool followArrow(engine::TestDriver& driver, cTutorialPopupArrow* arrow) {
    if (!arrow->getParent()) return false;
    const float radians = arrow->getRotation() * 3.14159265f / 180.0f;
    // The picture points down its own -y; the rotation turns it clockwise.
    const engine::Vec2 toward(-std::sin(radians), -std::cos(radians));
    const engine::Vec2 tip = arrow->getParent()->convertToWorldSpace(arrow->getPosition());
    if (arrow != watched) {
      watched = arrow;
      watchedFrames = 0;
      nearest = tip;
    }
    if (tip.dot(toward) > nearest.dot(toward)) nearest = tip;
    if (++watchedFrames < 70) return true;  // a whole bob first
    driver.tap(nearest + toward * 14.0f);
    done("under an arrow at " + std::to_string(static_cast<int>(nearest.x)) + "," +
         std::to_string(static_cast<int>(nearest.y)));
    watched = nullptr;
    cooldown = 40;
    return true;
  }

  battleview_test::TutorialFollower follower;
  battleview_test::ScriptedPerson scripted;
  static constexpr int kPatience = 6 * 60;  // frames
  int cooldown = 0;
  int idleFrames = 0;
  const cTutorialPopupArrow* watched = nullptr;
  int watchedFrames = 0;
  engine::Vec2 nearest;
};

}  // namespace path_test
