#pragma once
// A person who plays the tutorial battles by following what the tutorial shows: it taps a
// blocking dialog away, taps the cards an arrow floats over, holds a card when the dialog
// waits for the card detail, draws from the hero last lit, and ends the turn when the
// end-turn arrow dances or the cards it pointed at are played. Turns the tutorial leaves
// alone it plays as it likes. It knows none of the answers.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "BattleViewTestSupport.h"
#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"
#include "battle_view/widgets/HeroWidget.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/render/Sprite.h"
#include "model/HeroDef.h"

namespace battleview_test {

class TutorialFollower {
 public:
  void act(engine::TestDriver& driver, cBattleScene* screen) {
    if (cooldown > 0) {
      --cooldown;
      return;
    }
    BattleTutorialDirector* tutorial = screen->getTutorial();
    if (!tutorial || screen->isGameOverShown()) return;
    for (const auto& widget : screen->getStageWidgets())
      if (widget->isHighlighted() && widget->getUnit()->getHeroDef())
        litHero = widget->getUnit()->getHeroDef()->getId();
    if (tutorial->blocksInput()) {
      driver.tap(centreOf(driver.findByName("btnTutorialBlock")));
      cooldown = 20;
      return;
    }
    BattleLogic& logic = BattleLogic::Singleton();
    BattlePlayer* own = screen->getOwnPlayer();
    const DialogItem* item = tutorial->dialog().getCurrentItem();
    const bool open = tutorial->isDialogOpen();
    // The dialog may ask for the card detail before the turn's banner.
    if (open && item->closeCondition == static_cast<int>(DialogCloseCondition::CardDetail) &&
        !screen->getHandRow().empty())
      return hold(driver, screen, screen->getHandRow().front(), false);
    if (!own || logic.getActivePlayer() != own || screen->isEndTurnPressed()) return;
    if (logic.getCurrentTurn() != turnSeen) {
      turnSeen = logic.getCurrentTurn();
      tried.clear();
      // A draw of an earlier turn says nothing of this turn's refusals.
      refusedHeroes.clear();
      lastDrawHero = -1;
      guidedThisTurn = false;
      endTriedThisTurn = false;
    }
    const BattleSceneState state = screen->getViewState();
    if (state == BattleSceneState::DrawCardReady && own->getDrawCardPending() > 0) return drawOne(driver, own);
    if (state != BattleSceneState::UseCardReady || !screen->getIsIdle() || !logic.selectedCards().empty()) return;
    engine::Node* endTurn = driver.findByName("btnConfirmUseCard");
    if (style == Style::EndsTurnEarly && !endTriedThisTurn && endTurn && endTurn->isVisible()) {
      endTriedThisTurn = true;
      return tapEndTurn(driver, endTurn);
    }
    if (open && item->closeCondition == static_cast<int>(DialogCloseCondition::Preview))
      for (SkillCardWidget* widget : screen->getHandRow())
        if (widget->getChildByName("tutorial-arrow")) return hold(driver, screen, widget, true);
    SkillCardWidget* arrowed = nullptr;
    for (SkillCardWidget* widget : screen->getHandRow())
      if (widget->getChildByName("tutorial-arrow")) arrowed = widget;
    if (arrowed && style == Style::OtherCardFirst)
      if (SkillCardWidget* other = untriedAffordable(screen, own, arrowed)) return tapCard(driver, other);
    if (arrowed) {
      guidedThisTurn = true;
      return tapCard(driver, arrowed);
    }
    engine::Node* endArrow = driver.findByName("endTurnRemainderArrow");
    if (endArrow && endArrow->isVisible()) return tapEndTurn(driver, endTurn);
    const bool playsOn = style == Style::PlaysOnAfterGuidedCards;
    // The dialog speaks of something else; a card it asks for without an arrow is any card.
    if (open && !(playsOn && item->closeCondition == static_cast<int>(DialogCloseCondition::CardSelections))) return;
    // A turn the tutorial guided plays only what it pointed at; one it left alone, all the
    // person can, or nothing.
    if ((guidedThisTurn && !playsOn) || style == Style::PlaysNothingUnasked) return tapEndTurn(driver, endTurn);
    if (SkillCardWidget* widget = untriedAffordable(screen, own, nullptr)) return tapCard(driver, widget);
    if (endTurn && endTurn->isVisible()) tapEndTurn(driver, endTurn);
  }

  // Orders of play besides following the arrows: after the cards the tutorial pointed at,
  // everything affordable; an affordable card other than the one pointed at first; the
  // end-turn button first in every turn; no card the tutorial does not point at.
  enum class Style { Follows, PlaysOnAfterGuidedCards, OtherCardFirst, EndsTurnEarly, PlaysNothingUnasked };
  Style style = Style::Follows;
  int detailsSeen = 0;
  int arrowsDrawn = 0;  // arrows over a held card that carry their picture
  std::vector<BattleSceneState> detailStates;

 private:
  void drawOne(engine::TestDriver& driver, BattlePlayer* own) {
    if (pendingBefore == own->getDrawCardPending() && lastDrawHero >= 0) refusedHeroes.insert(lastDrawHero);
    // The top card of each hero's stack; the lit hero's first.
    std::vector<SkillCardWidget*> tops;
    for (engine::Node* child : driver.findByName("hero-card-set")->getChildren()) {
      auto* widget = dynamic_cast<SkillCardWidget*>(child);
      if (!widget || !widget->isVisible() || widget->getCard()->getLocation() != CardLocation::Deck) continue;
      auto same = std::find_if(tops.begin(), tops.end(), [widget](SkillCardWidget* top) {
        return top->getCard()->getOwner() == widget->getCard()->getOwner();
      });
      if (same == tops.end())
        tops.push_back(widget);
      else if (widget->getLocalZOrder() > (*same)->getLocalZOrder())
        *same = widget;
    }
    std::stable_partition(tops.begin(), tops.end(), [this](SkillCardWidget* top) { return heroOf(top) == litHero; });
    for (SkillCardWidget* top : tops) {
      if (refusedHeroes.count(heroOf(top))) continue;
      pendingBefore = own->getDrawCardPending();
      lastDrawHero = heroOf(top);
      driver.tap(centreOf(top));
      cooldown = 20;
      return;
    }
  }
  // Holds a card until its detail shows; dragged, on up into a preview.
  void hold(engine::TestDriver& driver, cBattleScene* screen, SkillCardWidget* widget, bool dragUp) {
    const engine::Vec2 at = centreOf(widget);
    driver.touchBegan(at);
    driver.advanceTime(1.0f);
    detailsSeen += screen->isCardDetailShown();
    if (screen->isCardDetailShown()) detailStates.push_back(screen->getViewState());
    if (auto* arrow = dynamic_cast<engine::Sprite*>(widget->getChildByName("tutorial-arrow")))
      arrowsDrawn += arrow->getTexture() != nullptr;
    engine::Vec2 to = at;
    if (dragUp) {
      to.y += 200;
      driver.touchMoved(to);
      driver.advance(5);
    }
    driver.touchEnded(to);
    cooldown = 10;
  }
  // A card of the hand not tried this turn that the mana pays for, other than `besides`.
  SkillCardWidget* untriedAffordable(cBattleScene* screen, const BattlePlayer* own, const SkillCardWidget* besides) {
    for (SkillCardWidget* widget : screen->getHandRow())
      if (widget != besides && !tried.count(widget->getCard()) &&
          widget->getCard()->getManaCost() <= own->getRemainMana())
        return widget;
    return nullptr;
  }
  static int heroOf(SkillCardWidget* widget) { return widget->getCard()->getOwner()->getHeroDef()->getId(); }
  void tapCard(engine::TestDriver& driver, SkillCardWidget* widget) {
    tried.insert(widget->getCard());
    driver.tap(centreOf(widget));
    cooldown = 30;
  }
  void tapEndTurn(engine::TestDriver& driver, engine::Node* endTurn) {
    if (endTurn) driver.tap(centreOf(endTurn));
    cooldown = 30;
  }

  int cooldown = 0;
  int turnSeen = -1;
  bool guidedThisTurn = false;
  bool endTriedThisTurn = false;
  int litHero = -1;
  int lastDrawHero = -1;
  int pendingBefore = -1;
  std::set<SkillCard*> tried;
  std::set<int> refusedHeroes;
};

}  // namespace battleview_test
