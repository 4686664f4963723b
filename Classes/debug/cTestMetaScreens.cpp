/*
 * Builds four small test screens over GameLogic: onInit turns configuration or inventory data into
 * buttons, and a click calls straight into the controller. Where a button needs data, its tag
 * carries it (a battle id, a locale index, or a packed hero and slot) and the click handler reads
 * it back from the sender, so tag and handler must change together. Each onInit runs the base
 * onInit, then returns if admit() is false, because admit() has by then switched to another
 * screen, and calls setUp before adding buttons.
 */
#include "debug/cTestMetaScreens.h"

#include "engine/core/Format.h"
#include "engine/core/UserDefault.h"
#include "engine/core/Value.h"
#include "framework/app/cApplication.h"
#include "framework/core/cLocalization.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "game/pvp/cOnlineGame.h"
#include "model/CardDef.h"
#include "model/ContentSearchPath.h"
#include "model/GameConfig.h"
#include "model/HeroDef.h"
#include "model/HeroDefInventory.h"
#include "model/cGamePlayer.h"

namespace {

GameLogic* logic() { return GameLogic::Singleton(); }
const GameConfig& config() { return *GameConfig::Singleton(); }
std::string heroName(int heroId) {
  // An id with no definition yields an empty name, so a battle label is still built, with a blank
  // where the hero would be.
  const HeroDef* hero = HeroDefInventory::Singleton()->find(heroId);
  return hero ? hero->getName() : std::string();
}

}  // namespace

// ---- hero management (5)

void cTestHeroManagement::onInit(engine::Ref* argument) {
  cTestUIBase::onInit(argument);
  if (!admit()) return;
  setUp("Hero Management", true, 1);
  createTestBtn("Sell All Cards", &cTestHeroManagement::onClickSellAll);
  createTestBtn("Confirm Hero Team", &cTestHeroManagement::onClickConfirmTeam);
}

void cTestHeroManagement::onClickSellAll(cButton*) { logic()->sellAllCards(); }
void cTestHeroManagement::onClickConfirmTeam(cButton*) { logic()->confirmHeroTeam({1005, 1004, 1003, 1002, 1001}); }

// ---- dust shop (8): each button's tag is hero id x 100 + slot number

void cTestDustShop::onInit(engine::Ref* argument) {
  cTestUIBase::onInit(argument);
  if (!admit()) return;
  setUp("Dust Shop", true, 1);
  // A hero or card missing from the loaded data is skipped, so there may be fewer than 2 x 8 = 16
  // card buttons. The grid leaves no gap, since places go by buttons created.
  for (int heroId : {1015, 1018}) {
    const HeroDef* hero = HeroDefInventory::Singleton()->find(heroId);
    if (!hero) continue;
    for (int slot = 0; slot < 8; ++slot) {
      const CardDef* card = hero->getCard(slot);
      if (!card) continue;
      cButton* button = createTestBtn(engine::stringFormat("Buy (%s) Card %d x 1\n( -%d Dust )",
                                                           hero->getName().c_str(), slot + 1, card->getDustBuy()),
                                      &cTestDustShop::onClickBuyCard);
      // The loop counts slots from 0 but the tag stores them from 1. Hero 1015 at slot 2 gives
      // 101503, which onClickBuyCard splits into 1015 and 3.
      button->setTag(heroId * 100 + slot + 1);
    }
  }
  createTestBtn(engine::stringFormat("Buy %d Token\n( -%d Dust )", config().getDustShopTokenPack(),
                                     config().getDustShopDustCost()),
                &cTestDustShop::onClickBuyToken);
}

void cTestDustShop::onClickBuyCard(cButton* sender) {
  logic()->buyCardByDust(sender->getTag() / 100, sender->getTag() % 100);
}
void cTestDustShop::onClickBuyToken(cButton*) { logic()->buyTokenByDust(); }

// ---- practice battles (10)

void cTestPVE::onInit(engine::Ref* argument) {
  cTestUIBase::onInit(argument);
  if (!admit()) return;
  setUp("PVE", true, 1);
  for (const PVEBattleDef& battle : config().getPVEBattleDefs()) {
    const std::string hero = heroName(battle.getPrizeHeroId());
    std::string label;
    // Clear is tested before locked, so a battle that is both shows as cleared. The cleared label
    // leaves out the token prize, which the other two show.
    if (logic()->isPVEBattleClear(battle)) {
      label = engine::stringFormat("%d. %s\n(Clear)\nGold:%d Exp:%d", battle.getBattleId(), hero.c_str(),
                                   battle.getRewardGold(), battle.getRewardExp());
    } else if (logic()->isPVEBattleLocked(battle)) {
      // The plain text stays when no league has the required id.
      std::string lock = "Locked";
      for (const LeagueDef& league : config().getLeagueDefs())
        if (league.getLeagueId() == battle.getLeagueRequirement()) lock = "Unlock by League - " + league.getName();
      label = engine::stringFormat("%d. %s\n%s\n Token:%d Gold:%d Exp:%d", battle.getBattleId(), hero.c_str(),
                                   lock.c_str(), battle.getPrizeToken(), battle.getRewardGold(), battle.getRewardExp());
    } else {
      label = engine::stringFormat("%d. %s\n(Opened)\nToken:%d Gold:%d Exp:%d", battle.getBattleId(), hero.c_str(),
                                   battle.getPrizeToken(), battle.getRewardGold(), battle.getRewardExp());
    }
    // All three states share one handler, so a click on a locked battle also reaches playPVE.
    createTestBtn(label, &cTestPVE::onClickBattle)->setTag(battle.getBattleId());
  }
  createTestBtn("Win PVE", &cTestPVE::onClickWin);
  createTestBtn("Lose PVE", &cTestPVE::onClickLose);
}

void cTestPVE::onClickBattle(cButton* sender) {
  // The tag holds just the id, so the definition is looked up again. It is set on the player
  // before playPVE runs, and if no id matches, the earlier definition stays in place.
  for (const PVEBattleDef& battle : config().getPVEBattleDefs())
    if (battle.getBattleId() == sender->getTag()) cGamePlayer::singleton()->setCurrPVEBattleDef(battle);
  logic()->playPVE(sender->getTag());
}

void cTestPVE::onClickWin(cButton*) {
  // The listener is added before the call, so a result raised during winPVE itself is not missed.
  // onClickLose keeps the same order.
  logic()->addEvent(GameLogicEvent::WinPVE, this, event_handler(cTestPVE::onResult), true, true);
  logic()->winPVE();
}

void cTestPVE::onClickLose(cButton*) {
  logic()->addEvent(GameLogicEvent::LosePVE, this, event_handler(cTestPVE::onResult), true, true);
  logic()->losePVE();
}

void cTestPVE::onResult(engine::Ref*) {
  cApplication::sharedApplication()->switchLayerTo(kResultScreenId, engine::Integer::create(3));
}

// ---- locales (11)

namespace {
// Indexed by locale number, so the order must follow cLocalization's numbering. A missing entry
// would be a null pointer, which the string concatenation in onInit cannot take.
constexpr const char* kLanguageNames[cLocalization::kLocaleCount] = {
    "English", "繁體中文", "简体中文",          "Français",  "Italiano", "Deutsch", "Español", "日本語",
    "한국어",  "ภาษาไทย",  "Bahasa Indonesian", "Português", "Pусский",  "Türkçe",  "العربية"};
}

void cTestLocalization::onInit(engine::Ref* argument) {
  cTestUIBase::onInit(argument);
  if (!admit()) return;
  logic()->quit();
  setUp("Localization", true, 1);
  const int current = cLocalization::sharedLocalization()->getLocale();
  for (int locale = 0; locale < cLocalization::kLocaleCount; ++locale) {
    const std::string name = std::string("(") + kLanguageNames[locale] + ")";
    // The current locale's button is given no click handler, but it still takes a grid place and a
    // tag.
    cButton* button = locale == current ? createTestBtn("Current is " + name)
                                        : createTestBtn("Change to " + name, &cTestLocalization::onClickChangeLocale);
    button->setTag(locale);
  }
}

void cTestLocalization::onClickChangeLocale(cButton* sender) {
  // The locale chat channel follows the locale: the old one is left before the new is joined.
  cChatChannels* chat = cOnlineGame::shared() ? &cOnlineGame::shared()->chat() : nullptr;
  // Without an online game the pointer is null and both chat steps are skipped.
  if (chat && chat->isConnetedPhotonChat()) chat->unsubscribeChannels();
  cLocalization::sharedLocalization()->setLocale(sender->getTag());
  engine::UserDefault::getInstance()->setIntegerForKey("LOCALE_ID", sender->getTag());
  refreshSearchPath();
  if (chat && chat->isConnetedPhotonChat()) chat->subscribeChannels();
  // Comes after the locale and search path are set, so whatever the reload builds sees both.
  cApplication::sharedApplication()->reloadLayer();
}
