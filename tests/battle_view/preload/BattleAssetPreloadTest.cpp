// The skill preloader over whole battles, against a cache that records what it is asked:
// sheets load when a card is selected (or drawn), once, and leave after the turn in which
// no hand holds the skill any more, unless a held skill or a unit on the stage shares them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HeadlessStage.h"
#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/preload/BattleAssetPreload.h"

namespace {

struct CacheRecord {
  std::vector<std::string> loads;
  std::vector<std::string> unloadedPlists;
  std::vector<std::string> unloadedTextures;
};

class RecordingSheetCache : public SkillSheetCache {
 public:
  explicit RecordingSheetCache(CacheRecord& record) : mRecord(record) {}
  void loadTextureAsync(const std::string& texture, std::function<void(bool)> loaded) override {
    mRecord.loads.push_back(texture);
    loaded(true);
  }
  void unload(const std::string& plist, const std::string& texture) override {
    mRecord.unloadedPlists.push_back(plist);
    mRecord.unloadedTextures.push_back(texture);
  }

 private:
  CacheRecord& mRecord;
};

// Checks after the preloader has handled each turn's end: what it still holds is held by
// some hand. Registered after it, so it hears every notification after it.
class AfterPreload : public BattleEventListener {
 public:
  explicit AfterPreload(const BattleAssetPreload& preload) : mPreload(preload) {}
  void onSelectCard(BattlePlayer*, SkillCard* card) override { selected.insert(card->getCardId()); }
  void onDrawCard(BattlePlayer*, SkillCard* card) override { drawn.insert(card->getCardId()); }
  void onPostTurnEnd() override {
    ++turnEnds;
    for (int skillId : mPreload.getPreloaded()) {
      bool held = false;
      for (BattlePlayer* player : BattleLogic::Singleton().getPlayers())
        held = held || player->findHandCardById(skillId, false) != nullptr;
      if (!held) ++keptWithoutHand;
    }
  }
  bool followsSimulations() override { return false; }
  std::set<int> selected;
  std::set<int> drawn;
  int turnEnds = 0;
  int keptWithoutHand = 0;

 private:
  const BattleAssetPreload& mPreload;
};

struct BattleRecord {
  CacheRecord cache;
  std::map<int, int> drops;  // skill id -> widget drops
  std::set<int> selected;
  std::set<int> drawn;
  int turnEnds = 0;
  int keptWithoutHand = 0;
  bool finished = false;
};

BattleRecord playTestBed(PreloadCondition condition) {
  BattleRecord record;
  EXPECT_TRUE(AnimationDefInventory::Singleton()->fromXml(
      QUELLMOOR_SOURCE_DIR "/tests/battle_view/data/data/preload_animations.xml", true));
  BattleAssetPreload preload(std::make_unique<RecordingSheetCache>(record.cache),
                             [&record](BattleHero*, int skillId) { ++record.drops[skillId]; });
  preload.init(condition);
  AfterPreload after(preload);
  battleview_test::HeadlessStageRun run;
  run.seed = 5;
  run.listeners = {&preload, &after};
  record.finished = battleview_test::playHeadlessStage("test_bed.xml", run);
  record.selected = after.selected;
  record.drawn = after.drawn;
  record.turnEnds = after.turnEnds;
  record.keptWithoutHand = after.keptWithoutHand;
  return record;
}

class BattleAssetPreloadTest : public ::testing::Test {
 protected:
  void TearDown() override { AnimationDefInventory::Singleton()->clear(true); }
};

int count(const std::vector<std::string>& list, const std::string& item) {
  int n = 0;
  for (const std::string& entry : list) n += entry == item ? 1 : 0;
  return n;
}

TEST_F(BattleAssetPreloadTest, SheetsFollowTheSelectedSkillsThroughAWholeBattle) {
  const BattleRecord record = playTestBed(PreloadCondition::OnSelect);
  ASSERT_TRUE(record.finished);
  ASSERT_GT(record.turnEnds, 4);
  ASSERT_FALSE(record.cache.loads.empty());
  EXPECT_EQ(record.keptWithoutHand, 0);

  std::set<std::string> expectedLoads;
  for (int skillId : record.selected) {
    const std::string texture = BattleAssetPreload::getTextureBySkillId(skillId);
    if (skillId / 100 == 1006) {
      EXPECT_EQ(texture, "") << "hero 1006 skills have no animation";
    }
    if (!texture.empty()) expectedLoads.insert(texture);
  }
  const std::set<std::string> loads(record.cache.loads.begin(), record.cache.loads.end());
  EXPECT_EQ(loads, expectedLoads) << "every selected skill with a sheet, and only those";
  EXPECT_EQ(BattleAssetPreload::getTextureBySkillId(100101), "image/Skills/100101.pvr.ccz");
  EXPECT_EQ(BattleAssetPreload::getPlistBySkillId(100101), "image/Skills/100101.plist");

  // Loads and unloads alternate per sheet: never a second load of a sheet still held.
  for (const std::string& texture : loads) {
    const int loaded = count(record.cache.loads, texture);
    const int unloaded = count(record.cache.unloadedTextures, texture);
    EXPECT_TRUE(loaded == unloaded || loaded == unloaded + 1) << texture;
  }
  // The unit's own sheet stays, though skill 100106 lives in it.
  EXPECT_EQ(count(record.cache.unloadedPlists, "image/Hero/1001/1001.plist"), 0);
  EXPECT_GT(record.cache.unloadedPlists.size(), 0u);
  EXPECT_GT(record.drops.size(), 0u) << "the widgets let go of unloaded skills";
}

TEST_F(BattleAssetPreloadTest, WithTheDrawConditionSheetsLoadOnDraw) {
  const BattleRecord record = playTestBed(PreloadCondition::OnDraw);
  ASSERT_TRUE(record.finished);
  std::set<std::string> expectedLoads;
  for (int skillId : record.drawn) {
    const std::string texture = BattleAssetPreload::getTextureBySkillId(skillId);
    if (!texture.empty()) expectedLoads.insert(texture);
  }
  const std::set<std::string> loads(record.cache.loads.begin(), record.cache.loads.end());
  EXPECT_EQ(loads, expectedLoads);
}

}  // namespace
