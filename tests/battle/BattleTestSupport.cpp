/*
 * Builds the battles and card definitions that the battle tests run on. Arena drives the one
 * BattleLogic singleton from seeding through both sides' confirmations to the start of the first
 * turn, and releases it when destroyed, so two arenas must not be alive at once. CardBuilder
 * assembles a CardDef action by action into a current group; the finished definition can then be
 * turned into a card through Arena::card.
 */
#include "BattleTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "battle/cards/SkillCardFactory.h"
#include "battle/rules/BattleClock.h"
#include "model/CardDefInventory.h"
#include "model/HeroDefInventory.h"

namespace battletest {

void loadContent() {
  std::string error;
  // A failed ASSERT returns from this function only: the constructors that call it carry on, with
  // the test already marked as failed.
  ASSERT_TRUE(loadBattleContent(QUELLMOOR_RESOURCES_DIR, error)) << error;
}

CustomBattleFile loadStage(const std::string& name) {
  CustomBattleFile file;
  std::string error;
  // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value; after
  // a failure the caller still gets `file`.
  EXPECT_TRUE(CustomBattleFile::load(std::string(QUELLMOOR_RESOURCES_DIR) + "/stages/" + name, file, error)) << error;
  return file;
}

std::vector<std::string> shippedStages() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(QUELLMOOR_RESOURCES_DIR) + "/stages"))
    if (entry.path().extension() == ".xml") names.push_back(entry.path().filename().string());
  // Directory iteration has no specified order, so sorting keeps the list the same on every
  // machine.
  std::sort(names.begin(), names.end());
  return names;
}

namespace {
// Owns every definition a CardBuilder makes until the process ends, so the raw pointers from
// build() stay valid after the builder and the arena are gone.
std::vector<std::unique_ptr<CardDef>>& testCards() {
  static std::vector<std::unique_ptr<CardDef>> cards;
  return cards;
}

// A null name means no target and is not an error; an unknown name fails the test but also yields
// null, so building goes on.
const CardActionTarget* target(const char* name) {
  if (!name) return nullptr;
  if (const CardActionTarget* entry = ActionTargetInventory::Singleton()->findByName(name)) return entry;
  ADD_FAILURE() << "no target entry " << name;
  return nullptr;
}
}  // namespace

Arena::Arena(const std::vector<int>& ownHeroes, const std::vector<int>& enemyHeroes, std::uint64_t seed, bool swapped) {
  loadContent();
  BattleLogic& rules = logic();
  // Seeded before heroes are created and the rules initialized, so random numbers those steps take
  // from the rules repeat for the same seed.
  rules.seedRandom(seed);
  auto build = [](int index, const std::vector<int>& heroes) {
    BattlePlayer* player = BattlePlayerFactory::Singleton().create(PlayerType::Local);
    player->init(index, index == 0 ? "own" : "enemy");
    for (int id : heroes)
      player->addHero(BattleHero::create(HeroDefInventory::Singleton()->find(id), player->popNextHeroId(),
                                         std::vector<int>(kHeroCardSlotCount, 1)));
    return player;
  };
  // `own` has player index 0 even when swapped; only the list order and the flag given to
  // initialize change.
  own = build(0, ownHeroes);
  enemy = build(1, enemyHeroes);
  if (swapped)
    rules.initialize({enemy, own}, false);
  else
    rules.initialize({own, enemy}, true);
  rules.confirmStartGameReady(own);
  rules.confirmStartGameReady(enemy);
  rules.setSkipTaskHandling(false);
  rules.turnBeginReady();
}

Arena::~Arena() { logic().release(); }

SkillCard* Arena::card(CardDef* definition, BattleHero* owner) {
  return SkillCardFactory::Singleton().create(definition, owner, true);
}

BattleHero* Arena::summon(BattlePlayer* side, int unitId, int row) {
  SummonUnitArgs args;
  args.unitId = unitId;
  args.owner = side;
  args.row = row;
  return logic().summonUnit(args);
}

void Arena::resolve(SkillCard* card) { logic().resolveCard(logic().popNextResolveNum(), card, false); }

// The builder keeps a plain pointer, since testCards() takes ownership at once. Card id 990101
// gets the name "test-990101".
CardBuilder::CardBuilder(int cardId, int cost) : mCard(new CardDef()) {
  loadContent();  // the target entries come from the card file
  testCards().emplace_back(mCard);
  mCard->setCardId(cardId);
  mCard->setName("test-" + std::to_string(cardId));
  mCard->setManaCost(cost);
}

// Makes the new group current: later actions join it until another group is opened.
CardBuilder& CardBuilder::group(int loop, bool uniqueTarget) {
  mGroup = new CardActionGroup(loop, uniqueTarget);
  mCard->addActionGroup(mGroup);
  return *this;
}

namespace {
void finish(CardAction* action, CardActionGroup* group, std::vector<std::string> params, const char* name) {
  // The index is the group's size before the action is added, so the first action gets 0 and the
  // second 1; setting it after addAction would shift them all.
  action->setIndex(static_cast<int>(group->getActions().size()));
  for (std::string& p : params) action->addParam(std::move(p));
  if (name) action->setName(name);
  group->addAction(action);
}
}  // namespace

CardBuilder& CardBuilder::direct(const char* targetName, int damage, DamageType type, std::vector<std::string> params,
                                 const char* name, int loop) {
  // Any loop other than 1 opens a new group, while 1 joins the current one, whatever its loop
  // count. So direct(a), direct(b) with loop 3, then status(c) gives one group with a and a
  // second, looping 3 times, with both b and c.
  if (!mGroup || loop != 1) group(loop);
  auto* action = new CardDirectAction(target(targetName));
  action->setDamage(damage);
  action->setDamageType(type);
  finish(action, mGroup, std::move(params), name);
  return *this;
}

CardBuilder& CardBuilder::status(const char* targetName, StatusEffectType type, int duration,
                                 std::vector<std::string> params, const char* name) {
  if (!mGroup) group(1);
  auto* action = new CardEffectAction(target(targetName));
  action->setEffectId(type);
  action->setDuration(duration);
  finish(action, mGroup, std::move(params), name);
  return *this;
}

CardBuilder& CardBuilder::summon(const char* targetName, int unitId, const char* name) {
  if (!mGroup) group(1);
  auto* action = new CardSummonAction(target(targetName));
  action->setSummonUnitId(unitId);
  finish(action, mGroup, {}, name);
  return *this;
}

// Returns the live definition, not a copy: further calls on the builder still change it.
CardDef* CardBuilder::build() { return mCard; }

}  // namespace battletest
