#pragma once
// Loads a skill's animation sheet in the background as soon as its card is drawn or
// selected, so that resolving the card never waits for disk, and after each turn lets go
// of the sheets of skills no hand holds any more. It hears the battle as a listener and
// ignores simulated moves (they are undone).

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "battle/rules/BattleEventListener.h"

class BattleHero;

// Where sheets are loaded from and released to: the engine's texture and sprite-frame
// caches in the game, a recording stand-in in tests.
class SkillSheetCache {
 public:
  virtual ~SkillSheetCache() = default;
  // Starts loading; `loaded` runs on the main thread once the texture is in.
  virtual void loadTextureAsync(const std::string& texture, std::function<void(bool ok)> loaded) = 0;
  virtual void unload(const std::string& plist, const std::string& texture) = 0;

  // The engine's caches.
  static std::unique_ptr<SkillSheetCache> engineCaches();
};

enum class PreloadCondition { OnDraw = 0, OnSelect = 1 };

class BattleAssetPreload : public BattleEventListener {
 public:
  // `dropSkillItem` tells a living unit's widget to let go of its item of the skill.
  BattleAssetPreload(std::unique_ptr<SkillSheetCache> cache,
                     std::function<void(BattleHero*, int skillId)> dropSkillItem);
  ~BattleAssetPreload();

  void init(PreloadCondition condition) { mCondition = condition; }
  bool isPreloaded(int skillId) const { return mPreloaded.count(skillId) != 0; }
  const std::set<int>& getPreloaded() const { return mPreloaded; }

  // The sheet of the skill's animation under "image", or empty without one.
  static std::string getPlistBySkillId(int skillId);
  static std::string getTextureBySkillId(int skillId);
  void tryPreloadSkill(const SkillCard* card);

  void onDrawCard(BattlePlayer* player, SkillCard* card) override;
  void onSelectCard(BattlePlayer* active, SkillCard* card) override;
  void onPostTurnEnd() override;
  bool followsSimulations() override { return false; }

 private:
  std::unique_ptr<SkillSheetCache> mCache;
  std::function<void(BattleHero*, int)> mDropSkillItem;
  std::set<int> mPreloaded;
  PreloadCondition mCondition = PreloadCondition::OnSelect;
  // Completions of loads still in flight hold a weak view of this object.
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
