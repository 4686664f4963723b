// The first tutorial hears the summons its battle shows: the summoned unit it knows (9006)
// loses every Counter it came with, so the person's first blows on it are not answered. The
// battle is the first tutorial's, with a summoner beside the sparring partner, followed by a
// person who does what the tutorial shows.
#include <memory>
#include <string>
#include <vector>

#include "BattleViewTestSupport.h"
#include "TutorialFollower.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle/rules/BattleStep.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/scene/BattleViewHooks.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"
#include "model/CardAction.h"
#include "model/CardDefInventory.h"
#include "model/HeroDefInventory.h"

namespace {

constexpr int kTutorialUnit = 9006;
constexpr int kRaiseBoneThrall = 102103;
constexpr int kBoneThrall = 9007;

// The content has no unit 9006: the test brings one, a Bone Thrall (with its last-breath
// Counter) under that id. Stored once per process, beside the content (reading a hero file
// would replace every record the model points at).
void addTutorialUnit() {
  std::string error;
  ASSERT_TRUE(loadBattleContent(QUELLMOOR_RESOURCES_DIR, error)) << error;
  HeroDefInventory* heroes = HeroDefInventory::Singleton();
  if (heroes->find(kTutorialUnit)) return;
  const HeroDef* thrall = heroes->find(kBoneThrall);
  ASSERT_NE(thrall, nullptr);
  auto unit = std::make_unique<HeroDef>();
  unit->setId(kTutorialUnit);
  unit->setUnitType(thrall->getUnitType());
  unit->setClassType(thrall->getClassType());
  unit->setName(thrall->getName());
  unit->setLife(thrall->getLife());
  unit->setHeroPosition(thrall->getHeroPosition());
  unit->setHeroLocalStandingIndex(thrall->getHeroLocalStandingIndex());
  unit->setStatusEffect(thrall->getStatusEffect());
  for (int slot = 0; slot < kHeroCardSlotCount; ++slot) unit->setCard(slot, thrall->getCard(slot));
  ASSERT_TRUE(heroes->insert(kTutorialUnit, std::move(unit)));
}

// While it lives, Raise Bone Thrall brings the unit of that id.
class SummonRedirect {
 public:
  explicit SummonRedirect(int unitId)
      : mAction(CardDefInventory::Singleton()->find(kRaiseBoneThrall)->getSummonAction()),
        mKept(mAction->getSummonUnitId()) {
    mAction->setSummonUnitId(unitId);
  }
  ~SummonRedirect() { mAction->setSummonUnitId(mKept); }
  SummonRedirect(const SummonRedirect&) = delete;
  SummonRedirect& operator=(const SummonRedirect&) = delete;

 private:
  CardSummonAction* mAction;
  int mKept;
};

class TutorialSummon : public battleview_test::BattleScreenTest {
 protected:
  struct Summoned {
    int unitId;
    bool counterBefore;  // as the rules summoned it
    bool counterAfter;   // once the screen showed it
  };

  // Plays the tutorial battle until its first summon has been shown.
  Summoned playToFirstSummon(int tutorialIndex) {
    auto* args = BattleSceneArgs::create(true, "stages/tutorial1_summoner.xml", "", BattleMode::Custom, false, 0);
    args->tutorialIndex = tutorialIndex;
    cBattleScene* screen = open(args);
    EXPECT_TRUE(screen && screen->isInitialized());
    if (!screen) return {};
    BattleViewHooks& hooks = BattleViewHooks::Singleton();
    auto shown = hooks.onSummon;
    std::vector<Summoned> summons;
    hooks.onSummon = [&summons, shown](BattleImpact* impact, const std::vector<std::string>& args) {
      BattleHero* unit = impact->getSummonUnit();
      const bool before = unit->hasStatus(StatusEffectType::Counter);
      shown(impact, args);
      summons.push_back({unit->getDefId(), before, unit->hasStatus(StatusEffectType::Counter)});
    };
    // Without a tutorial there is nothing to follow: the person plays what it can.
    battleview_test::TutorialFollower follower;
    battleview_test::ScriptedPerson player;
    for (int frame = 0; frame < 60 * 60 * 30 && summons.empty() && arrivals.empty(); ++frame) {
      frames(1);
      if (cBattleScene* current = scene(); current && tutorialIndex >= 0)
        follower.act(*driver, current);
      else if (current)
        player.act(*driver, current);
    }
    hooks.onSummon = shown;
    EXPECT_FALSE(summons.empty()) << "the summoner never summoned";
    return summons.empty() ? Summoned{} : summons.front();
  }
};

TEST_F(TutorialSummon, TheFirstTutorialTakesTheCounterFromTheSummonedUnitItKnowsOnly) {
  addTutorialUnit();
  if (HasFatalFailure()) return;
  struct Case {
    int tutorialIndex;  // -1: no tutorial
    int unitId;
    bool keepsCounter;
  };
  const Case cases[] = {
      {0, kTutorialUnit, false},  // the unit the first tutorial knows
      {0, kBoneThrall, true},     // any other unit keeps what it came with
      {-1, kTutorialUnit, true},  // the rules alone take nothing away
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tutorial " + std::to_string(c.tutorialIndex) + ", unit " + std::to_string(c.unitId));
    SummonRedirect redirect(c.unitId);
    const Summoned summoned = playToFirstSummon(c.tutorialIndex);
    EXPECT_EQ(summoned.unitId, c.unitId);
    EXPECT_TRUE(summoned.counterBefore) << "it comes with its last-breath Counter";
    EXPECT_EQ(summoned.counterAfter, c.keepsCounter);
  }
}

}  // namespace
