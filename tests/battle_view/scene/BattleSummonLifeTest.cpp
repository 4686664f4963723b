// A battle file's start life for a unit that is summoned later: the unit comes onto the stage
// with that life, shown by its widget, through a battle played by taps.
#include <algorithm>
#include <vector>

#include "BattleViewTestSupport.h"
#include "battle/units/BattleUnit.h"
#include "model/HeroDefInventory.h"

namespace {

class BattleSummonLife : public battleview_test::BattleScreenTest {};

TEST_F(BattleSummonLife, ASummonedUnitTakesTheLifeTheBattleFileGivesIt) {
  constexpr int kLife = 77;
  auto* args = BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0);
  // Every summon the content has, for either player (the first entry of an id counts).
  for (int id : {9001, 9003, 9004, 9005, 9007, 9008, 9009, 9011, 9018, 9020, 9022}) {
    HeroInitParams params;
    params.playerName = "nobody in this battle";
    params.heroId = id;
    params.life = kLife;
    args->addHeroInitParams(params);
  }
  cBattleScene* screen = open(args);
  ASSERT_NE(screen, nullptr);
  battleview_test::ScriptedPerson person;
  int summonsSeen = 0;
  std::vector<const HeroWidget*> checked;
  for (int frame = 0; frame < 60 * 60 * 20 && summonsSeen < 2 && !screen->isGameOverShown(); ++frame) {
    frames(1);
    person.act(*driver, screen);
    for (const auto& widget : screen->getStageWidgets()) {
      BattleHero* unit = widget->getUnit();
      if (!unit || unit->getUnitType() == UnitType::Hero || unit->getUnitType() == UnitType::Corpse) continue;
      if (std::find(checked.begin(), checked.end(), widget.get()) != checked.end()) continue;
      checked.push_back(widget.get());
      ++summonsSeen;
      EXPECT_EQ(unit->getMaxHP(), kLife) << unit->toString();
      EXPECT_EQ(widget->getShownHP(), kLife) << unit->toString();
      EXPECT_NE(HeroDefInventory::Singleton()->find(unit->getDefId())->getLife(), kLife);
    }
  }
  EXPECT_GE(summonsSeen, 1) << "the battle was to bring summons";
}

}  // namespace
