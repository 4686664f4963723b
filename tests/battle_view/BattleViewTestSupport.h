#pragma once
// A battle screen opened through the real screen switch on the null renderer, with the
// lockstep battle clock, a fixed seed, the test driver's clock as the game clock and a
// temporary replay folder. Stage fixtures live in this folder's data/ (a search path).

#include <ctime>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "battle/cards/SkillCard.h"
#include "battle/headless/CustomBattleFile.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleClock.h"
#include "battle/rules/BattleLogic.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/scene/BattleSceneArgs.h"
#include "battle_view/scene/BattleScreen.h"
#include "battle_view/scene/OnlineBattlePlayers.h"
#include "battle_view/scene/cBattleScene.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/core/Value.h"
#include "model/CardDef.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"

namespace battleview_test {

inline const std::string kFixtures = QUELLMOOR_SOURCE_DIR "/tests/battle_view/data";

inline engine::Vec2 centreOf(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// Plays the local side as a person would, through taps on node positions: a draw stack
// while draws are pending, then the affordable hand cards one by one, then the end-turn
// button. Answers how many taps it made this frame.
class ScriptedPerson {
 public:
  int act(engine::TestDriver& driver, cBattleScene* screen) {
    BattleLogic& logic = BattleLogic::Singleton();
    BattlePlayer* own = screen->getOwnPlayer();
    // The local player of an offline battle or of an online match.
    const bool local = own && (own->getType() == PlayerType::Local || own->getType() == PlayerType::OnlineLocal);
    if (!local || logic.getActivePlayer() != own) return 0;
    if (screen->isGameOverShown() || screen->isEndTurnPressed()) return 0;
    if (cooldown > 0) {
      --cooldown;
      return 0;
    }
    if (logic.getCurrentTurn() != turnSeen) {
      turnSeen = logic.getCurrentTurn();
      tried.clear();
    }
    const BattleSceneState state = screen->getViewState();
    if (state == BattleSceneState::DrawCardReady && own->getDrawCardPending() > 0) {
      SkillCardWidget* top = nullptr;
      for (engine::Node* child : driver.findByName("hero-card-set")->getChildren()) {
        auto* widget = dynamic_cast<SkillCardWidget*>(child);
        if (!widget || !widget->isVisible() || widget->getCard()->getLocation() != CardLocation::Deck) continue;
        if (!top || widget->getLocalZOrder() > top->getLocalZOrder()) top = widget;
      }
      cooldown = 15;
      if (!top) return 0;
      driver.tap(centreOf(top));
      return 1;
    }
    if (state != BattleSceneState::UseCardReady || !screen->getIsIdle() || !logic.selectedCards().empty()) return 0;
    for (SkillCardWidget* widget : screen->getHandRow()) {
      SkillCard* card = widget->getCard();
      if (tried.count(card) || card->getManaCost() > own->getRemainMana() || (holds && holds(card))) continue;
      tried.insert(card);
      driver.tap(centreOf(widget));
      cooldown = 30;
      return 1;
    }
    engine::Node* endTurn = driver.findByName("btnConfirmUseCard");
    if (!endTurn || !endTurn->isVisible()) return 0;
    driver.tap(centreOf(endTurn));
    cooldown = 30;
    return 1;
  }

  // Cards the person keeps in the hand, never playing them.
  std::function<bool(const SkillCard*)> holds;

 private:
  int cooldown = 0;
  int turnSeen = -1;
  std::set<SkillCard*> tried;
};

// A screen that only records that it was shown (the battle's destinations).
class ArrivalScreen : public cBaseLayer {
 public:
  ArrivalScreen(int id, std::vector<std::pair<int, int>>& arrivals) : mId(id), mArrivals(arrivals) { init(); }
  void onInit(engine::Ref* argument) override {
    auto* number = dynamic_cast<engine::Integer*>(argument);
    mArrivals.emplace_back(mId, number ? number->getValue() : -1);
  }

 private:
  int mId;
  std::vector<std::pair<int, int>>& mArrivals;
};

class BattleScreenTest : public testsupport::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    engine::FileUtils::getInstance()->addSearchPath(kFixtures, true);
    AnimationDefInventory::Singleton()->clear(true);
    factory = cBaseLayerDef::create();
    registerBattleScreen(*factory);
    for (int id : {15, 23, 24}) factory->registerScreen(id, [this, id] { return new ArrivalScreen(id, arrivals); });
    core->initScene(factory.get());
    BattleSceneOptions& options = BattleSceneOptions::shared();
    options = BattleSceneOptions{};
    options.makeClock = [] { return std::make_unique<LockstepBattleClock>(); };
    options.seed = 7;
    options.replayDirectory = writable.string();
    // Today's date moving with the frames: the replays the battles write are today's too.
    const double start = driver->getClock().now();
    const int64_t today = static_cast<int64_t>(std::time(nullptr));
    options.gameClock = [this, start, today] { return today + static_cast<int64_t>(driver->getClock().now() - start); };
  }
  void TearDown() override {
    BattleSceneOptions::shared() = BattleSceneOptions{};
    FrameworkTest::TearDown();
  }

  // Switches to the battle screen and waits for its first frame (of this screen, not of
  // a battle screen shown before).
  cBattleScene* open(BattleSceneArgs* args) {
    core->switchLayerTo(cBattleScene::kScreenId, args);
    for (int i = 0; i < 30 && !(scene() && scene()->getArgs() == args); ++i) frames(1);
    return scene();
  }
  cBattleScene* scene() const { return dynamic_cast<cBattleScene*>(core->currentLayer()); }
  // Frames with `person` playing the local side until `done` (looked at before the person
  // acts: its tap would change what is looked for), at most `limit` frames.
  bool playUntil(cBattleScene* screen, ScriptedPerson& person, const std::function<bool()>& done,
                 int limit = 60 * 120) {
    for (int frame = 0; frame < limit; ++frame) {
      frames(1);
      if (done()) return true;
      person.act(*driver, screen);
    }
    return done();
  }
  // Frames with nobody playing until `done`, at most `limit` frames.
  bool runUntil(const std::function<bool()>& done, int limit) {
    for (int frame = 0; frame < limit && !done(); ++frame) frames(1);
    return done();
  }

  engine::RefPtr<cBaseLayerDef> factory;
  std::vector<std::pair<int, int>> arrivals;
};

// The online modes' players (1, 2 and 6) made from the two sides of a stage fixture, as
// long as it lives: the first side plays here, `starts` as the match would decide it.
class StandInOnlinePlayers {
 public:
  explicit StandInOnlinePlayers(std::string stage = "stages/local_vs_noob.xml", bool starts = true) {
    setOnlineBattlePlayersBuilder(
        [this, stage, starts](int, BattleLogic&, std::vector<BattlePlayer*>& players, bool& first, std::string& error) {
          CustomBattleFile file;
          if (!CustomBattleFile::load(kFixtures + "/data/" + stage, file, error) || !setup.build(file, false, error))
            return false;
          players = setup.getPlayers();
          first = starts;
          return true;
        });
  }
  ~StandInOnlinePlayers() { setOnlineBattlePlayersBuilder(nullptr); }
  StandInOnlinePlayers(const StandInOnlinePlayers&) = delete;
  StandInOnlinePlayers& operator=(const StandInOnlinePlayers&) = delete;

 private:
  CustomBattleSetup setup;
};

// A team of the player model whose heroes carry decks of ten in variation 0 (the first two
// cards twice, the other six once); a hero that already has a deck keeps it.
inline void equipTeam(HeroTeamType type, const std::vector<int>& ids) {
  std::vector<cHero*> heroes;
  for (int id : ids) {
    cHero* hero = cGamePlayer::singleton()->getPlayerHeroInventory()->find(id);
    if (!hero) continue;
    cHeroVariation* deck = hero->getVariation(0);
    if (deck->getEquipCardCount() == 0)
      for (int slot = 0; slot < kHeroCardSlotCount; ++slot)
        for (int copy = 0; copy < (slot < 2 ? 2 : 1); ++copy)
          deck->equipCard(const_cast<CardDef*>(hero->getHeroDef()->getCard(slot)));
    heroes.push_back(hero);
  }
  cGamePlayer::singleton()->setHeroTeam(type, heroes);
}

}  // namespace battleview_test
