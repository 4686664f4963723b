// Summons brought over an older unit of their kind in the same row, in whole battles played by
// taps: on the person's side a notice says which kind was replaced and the older unit falls and
// leaves the stage; the computer's own replacements tell the person nothing.
#include <string>
#include <vector>

#include "OffscreenBattleTest.h"
#include "ScreenPixels.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleStep.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/scene/BattleViewHooks.h"
#include "engine/render/Label.h"
#include "framework/core/cLocalization.h"

namespace {

std::string uiText(const char* key) { return cLocalization::sharedLocalization()->getText("userInterface", key); }

class BattleSummonReplace : public battleview_test::OffscreenBattleTest {
 protected:
  struct Replacement {
    BattleHero* unit = nullptr;
    bool own = false;
    std::vector<engine::RefPtr<HeroWidget>> older;  // standing before, of its kind and row
    bool noticeBefore = false, noticeAfter = false;
    std::string wordsBefore, wordsAfter;
  };

  engine::Label* noticeWords() const {
    return dynamic_cast<engine::Label*>(driver->findByName("txtNotification", driver->findByName("notification-node")));
  }
  bool noticeShown() const { return driver->findByName("notification-node")->isVisible(); }

  // Notes every summon that comes while an older unit of its side, kind and row stands.
  void listen(cBattleScene* screen) {
    BattleViewHooks& hooks = BattleViewHooks::Singleton();
    auto shown = hooks.onSummon;
    hooks.onSummon = [this, screen, shown](BattleImpact* impact, const std::vector<std::string>& args) {
      BattleHero* unit = impact->getSummonUnit();
      Replacement seen;
      seen.unit = unit;
      seen.own = unit->getOwner() == screen->getOwnPlayer();
      for (const auto& widget : screen->getStageWidgets()) {
        BattleHero* other = widget->getUnit();
        if (other && other != unit && other->getOwner() == unit->getOwner() &&
            other->getUnitType() == unit->getUnitType() &&
            other->getStandingLocation() == unit->getStandingLocation() &&
            widget->getVisualState() != HeroVisualState::Down)
          seen.older.push_back(widget);
      }
      seen.noticeBefore = noticeShown();
      seen.wordsBefore = noticeWords()->getString();
      shown(impact, args);
      seen.noticeAfter = noticeShown();
      seen.wordsAfter = noticeWords()->getString();
      if (!seen.older.empty()) replacements.push_back(seen);
    };
  }

  static bool stands(cBattleScene* screen, const HeroWidget* widget) {
    for (const auto& shown : screen->getStageWidgets())
      if (shown.get() == widget) return true;
    return false;
  }

  std::vector<Replacement> replacements;
};

TEST_F(BattleSummonReplace, ANewSummonOverAnOlderOneOfItsKindSaysSoAndTheOlderGoes) {
  const char* const keys[] = {"BATTLE_SUMMON_REPLACE_UNIT", "BATTLE_SUMMON_REPLACE_TOTEM",
                              "BATTLE_SUMMON_REPLACE_TRAP"};
  struct Case {
    int card;      // the only card the person plays
    int unitId;    // what it brings
    int keyIndex;  // the words of its notice
  };
  const Case cases[] = {
      {100206, 9004, 0},  // Hex Wisp, a creature
      {101805, 9018, 1},  // Coffin Totem
      {102203, 9022, 2},  // Rime Trap
  };
  int computerReplacements = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(keys[c.keyIndex]);
    replacements.clear();
    cBattleScene* screen =
        open(BattleSceneArgs::create(true, "stages/summon_over_summon.xml", "", BattleMode::Custom, false, 0));
    ASSERT_TRUE(screen && screen->isInitialized());
    listen(screen);
    battleview_test::ScriptedPerson person;
    person.holds = [&c](const SkillCard* card) { return card->getCardId() != c.card; };
    const auto ownReplacement = [&]() -> const Replacement* {
      for (const Replacement& r : replacements)
        if (r.own) return &r;
      return nullptr;
    };
    for (int frame = 0; frame < 60 * 60 * 10 && !ownReplacement() && !screen->isGameOverShown(); ++frame) {
      frames(1);
      person.act(*driver, screen);
    }
    const Replacement* replaced = ownReplacement();
    ASSERT_NE(replaced, nullptr) << "the person's summon never came over an older one";
    EXPECT_EQ(replaced->unit->getDefId(), c.unitId);
    ASSERT_EQ(replaced->older.size(), 1u);
    HeroWidget* older = replaced->older.front().get();
    EXPECT_EQ(older->getUnit()->getDefId(), c.unitId);
    EXPECT_EQ(older->getVisualState(), HeroVisualState::Down) << "the older unit falls as the new one comes";
    EXPECT_TRUE(replaced->noticeAfter);
    EXPECT_EQ(replaced->wordsAfter, uiText(keys[c.keyIndex]));

    // The words popped up read as the notice of this kind, not of the other two.
    advance(0.4f);
    std::vector<std::string> others;
    for (int k = 0; k < 3; ++k)
      if (k != c.keyIndex) others.push_back(uiText(keys[k]));
    EXPECT_TRUE(screen_pixels::showsText(shot(std::string("replaced-") + std::to_string(c.unitId)), noticeWords(),
                                         uiText(keys[c.keyIndex]), others));
    // The older unit has left the stage; the new one stands in the row.
    advance(1.5f);
    EXPECT_FALSE(stands(screen, older));
    HeroWidget* newer = BattleViewHooks::call(BattleViewHooks::Singleton().findHeroWidget, replaced->unit);
    ASSERT_NE(newer, nullptr);
    EXPECT_TRUE(stands(screen, newer));
    EXPECT_NE(newer->getVisualState(), HeroVisualState::Down);

    // On until the computer has summoned over one of its own.
    const auto computers = [&] {
      int count = 0;
      for (const Replacement& r : replacements) count += r.own ? 0 : 1;
      return count;
    };
    for (int frame = 0; frame < 60 * 60 * 5 && computers() == 0 && !screen->isGameOverShown(); ++frame) {
      frames(1);
      person.act(*driver, screen);
    }
    for (const Replacement& r : replacements)
      if (!r.own) {
        ++computerReplacements;
        EXPECT_EQ(r.noticeAfter, r.noticeBefore) << "the computer's replacement showed a notice";
        EXPECT_EQ(r.wordsAfter, r.wordsBefore) << "the computer's replacement changed the notice";
      }
  }
  EXPECT_GT(computerReplacements, 0) << "the computer was to summon over its own wisps too";
}

}  // namespace
