/*
 * Keeps a set of skill ids whose sheet textures have been requested, and works out which sheets
 * can go after a turn. Draw and select events both lead to tryPreloadSkill, but only the one
 * matching the chosen condition acts. onPostTurnEnd compares the set with all hands and with the
 * living units' own sheets, then unloads through the SkillSheetCache, so the rules here do not
 * depend on the engine's caches.
 */
#include "battle_view/preload/BattleAssetPreload.h"

#include <set>
#include <vector>

#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleGlobal.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/animation/AnimationDef.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "model/HeroDef.h"

namespace {

class EngineSheetCache : public SkillSheetCache {
 public:
  // Only the texture is loaded; the plist's sprite frames are not registered here. The engine's
  // null result becomes false for the callback.
  void loadTextureAsync(const std::string& texture, std::function<void(bool)> loaded) override {
    engine::TextureCache::getInstance()->addImageAsync(
        texture, [loaded = std::move(loaded)](engine::Texture2D* result) { loaded(result != nullptr); });
  }
  void unload(const std::string& plist, const std::string& texture) override {
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plist);
    engine::TextureCache::getInstance()->removeTextureForKey(texture);
  }
};

long long elapsedMs() { return static_cast<long long>(BattleGlobal::Singleton().getElapsedMsTime()); }

}  // namespace

std::unique_ptr<SkillSheetCache> SkillSheetCache::engineCaches() { return std::make_unique<EngineSheetCache>(); }

// `cache` must not be null, as it is used unchecked; `dropSkillItem` may be empty.
BattleAssetPreload::BattleAssetPreload(std::unique_ptr<SkillSheetCache> cache,
                                       std::function<void(BattleHero*, int)> dropSkillItem)
    : mCache(std::move(cache)), mDropSkillItem(std::move(dropSkillItem)) {}

// mAlive is the only strong owner of the flag, so its destruction expires the weak pointers held
// by loads in flight, and their callbacks return early.
BattleAssetPreload::~BattleAssetPreload() { *mAlive = false; }

std::string BattleAssetPreload::getPlistBySkillId(int skillId) {
  const AnimationDef* def = AnimationDefInventory::Singleton()->find(skillId);
  if (!def || def->plist.empty()) return {};
  return "image/" + def->plist;
}

// Swaps the ending, so "image/a/b.plist" becomes "image/a/b.pvr.ccz". Another ending is left as it
// is, and an empty path stays empty, which tryPreloadSkill reads as no sheet.
std::string BattleAssetPreload::getTextureBySkillId(int skillId) {
  std::string path = getPlistBySkillId(skillId);
  const std::string suffix = ".plist";
  if (path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
    path.replace(path.size() - suffix.size(), suffix.size(), ".pvr.ccz");
  return path;
}

void BattleAssetPreload::tryPreloadSkill(const SkillCard* card) {
  if (!card) return;
  const int skillId = card->getCardId();
  const std::string texture = getTextureBySkillId(skillId);
  if (texture.empty() || isPreloaded(skillId)) return;
  // Marked when requested, not when loaded, so drawing the same card again during the load starts
  // no second one.
  mPreloaded.insert(skillId);
  engine::log("[Preload][%06lld] preload texture : %s", elapsedMs(), texture.c_str());
  // The callback captures a weak pointer and a copy of the path rather than `this`, since it may
  // run after this object is gone.
  std::weak_ptr<bool> alive = mAlive;
  mCache->loadTextureAsync(texture, [alive, texture](bool) {
    if (alive.expired()) return;
    engine::log("[Preload][%06lld] texture loaded: %s", elapsedMs(), texture.c_str());
  });
}

void BattleAssetPreload::onDrawCard(BattlePlayer*, SkillCard* card) {
  if (BattleLogic::Singleton().getSimulationEnabled() || mCondition != PreloadCondition::OnDraw) return;
  tryPreloadSkill(card);
}

void BattleAssetPreload::onSelectCard(BattlePlayer*, SkillCard* card) {
  if (BattleLogic::Singleton().getSimulationEnabled() || mCondition != PreloadCondition::OnSelect) return;
  tryPreloadSkill(card);
}

void BattleAssetPreload::onPostTurnEnd() {
  BattleLogic& logic = BattleLogic::Singleton();
  if (logic.getSimulationEnabled()) return;
  const std::vector<BattlePlayer*>& players = logic.getPlayers();
  std::vector<BattleHero*> living;
  for (BattlePlayer* player : players)
    for (BattleHero* unit : player->getHeroArray())
      if (!unit->isDead()) living.push_back(unit);

  // Ids are collected first because erasing from mPreloaded inside the loop over it would
  // invalidate the iterator, and because sheetsKept must be complete before a sheet is judged.
  std::vector<int> unloaded;
  // The sheets the stage's own units stand and walk in are not the preloader's to drop.
  std::set<std::string> sheetsKept;
  // A hero's own animation is looked up under its id times 100: hero 1016 uses 101600.
  for (BattleHero* unit : living)
    if (const HeroDef* hero = unit->getHeroDef())
      if (const AnimationDef* idle = AnimationDefInventory::Singleton()->find(hero->getId() * 100))
        sheetsKept.insert("image/" + idle->plist);
  for (int skillId : mPreloaded) {
    bool held = false;
    // Every player's hand counts, so a card either side still holds keeps its skill.
    for (BattlePlayer* player : players) held = held || player->findHandCardById(skillId, false) != nullptr;
    if (held) {
      sheetsKept.insert(getPlistBySkillId(skillId));
      continue;
    }
    engine::log("[Preload] Unloading skill(%d)...", skillId);
    unloaded.push_back(skillId);
    // Widgets let go of their items before the sheets are unloaded below.
    if (mDropSkillItem)
      for (BattleHero* unit : living) mDropSkillItem(unit, skillId);
  }
  // A hero's skills share its sheet: it goes only when no skill still held uses it.
  std::set<std::string> sheetsDropped;
  for (int skillId : unloaded) {
    // The id is forgotten even when its sheet stays. If 101601 and 101602 share a sheet and only
    // 101602 is held, 101601 leaves the set and the sheet remains; drawing 101601 later requests
    // it again. When both go, the insert into sheetsDropped lets the sheet be unloaded once.
    mPreloaded.erase(skillId);
    const std::string plist = getPlistBySkillId(skillId);
    if (sheetsKept.count(plist) || !sheetsDropped.insert(plist).second) continue;
    mCache->unload(plist, getTextureBySkillId(skillId));
  }
}
