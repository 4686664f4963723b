/*
 * Offers battles built from XML files and asks the game logic for rank lists. onInit() switches to
 * the packaged content and makes the buttons; battleButton() prepares the battle arguments at that
 * moment, so a click just opens the battle screen with them. The two top-15 buttons register a
 * listener, send the request and log the list once the reply event arrives. The destructor undoes
 * the content switch.
 */
#include "debug/cTestBattleMenu.h"

#include "battle_view/scene/BattleSceneArgs.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "model/ContentSearchPath.h"
#include "model/cOtherPlayer.h"

namespace {

constexpr int kBattleScreenId = 13;
constexpr int kTopCount = 15;
GameLogic* logic() { return GameLogic::Singleton(); }

void logRanks(const char* title, const std::vector<cOtherPlayer*>& players) {
  engine::log("%s", title);
  int position = 0;
  for (const cOtherPlayer* player : players) {
    engine::log("  - Rank %d. %s[%d], Score %d[League %d", ++position, player->getDisplayName().c_str(),
                player->getPlayerId(), player->getScore(), player->getLeagueId());
  }
}

}  // namespace

cTestBattleMenu::~cTestBattleMenu() {
  // The flag is set just when onInit() turned downloaded content off, so a refused visit, or one
  // that found it off already, changes nothing here.
  if (mRestoreDownloadedContent) useDownloadedContent(true);
}

void cTestBattleMenu::onInit(engine::Ref* argument) {
  cTestUIBase::onInit(argument);
  if (!admit()) return;
  // The current state has to be remembered before it is switched; read afterwards it would be
  // false and the destructor would not restore it.
  mRestoreDownloadedContent = isUsingDownloadedContent();
  if (mRestoreDownloadedContent) useDownloadedContent(false);
  setUp("Battle Menu", true, 1);
  createTestBtn("Player VS Player", kMatchingPlayerId, nullptr);
  createTestBtn("Request Player Rank", &cTestBattleMenu::onClickPlayerRank);
  createTestBtn("Request Top 15 Players Rank", &cTestBattleMenu::onClickTopPlayersRank);
  createTestBtn("Request Top 15 Friends Rank", &cTestBattleMenu::onClickTopFriendsRank);
  // Both play the sides their files name: the practice mode would ignore the files.
  battleButton("AI VS AI", "SampleBattle_AI_VS_AI.xml", true, false, 0);
  battleButton("Practice", "SampleBattle_PVE.xml", true, false, 0);
  battleButton("Test Bed (QA)", "SampleBattle_TestBed.xml", false, true, 4);
  const char* heroFiles[] = {"Hero_01_05_vs_AI.xml", "Hero_06_10_vs_AI.xml", "Hero_11_15_vs_AI.xml",
                             "Hero_16_20_vs_AI.xml"};
  for (int i = 0; i < 4; ++i) {
    // With i = 2 the label reads Hero 11-15 vs AI, which matches the third file; the two must stay
    // in step.
    battleButton(engine::stringFormat("Hero %02d-%02d vs AI (QA)", i * 5 + 1, i * 5 + 5), heroFiles[i], true, true, i);
  }
  // Labels and file names count from 1, the tutorial index from 0: i = 0 gives Battle Tutorial 1,
  // Tutorial_01.xml and index 0.
  for (int i = 0; i < 4; ++i) {
    battleButton(engine::stringFormat("Battle Tutorial %d", i + 1),
                 engine::stringFormat("stages/Tutorial_%02d.xml", i + 1), true, true, 0, i);
  }
}

void cTestBattleMenu::battleButton(const std::string& label, const std::string& file, bool starter, bool variationDecks,
                                   int background, int tutorialIndex) {
  BattleSceneArgs* args = BattleSceneArgs::create(starter, file, "", BattleMode::Custom, variationDecks, background);
  args->tutorialIndex = tutorialIndex;
  createTestBtn(label, kBattleScreenId, args);
}

void cTestBattleMenu::onClickPlayerRank(cButton*) { logic()->requestPlayerRank(); }

void cTestBattleMenu::onClickTopPlayersRank(cButton*) {
  // The listener goes in before the request, so a reply raised at once would still be heard.
  logic()->addEvent(GameLogicEvent::TopPlayersRankUpdated, this, event_handler(cTestBattleMenu::onTopPlayersRank), true,
                    true);
  logic()->requestTopPlayersRank(kTopCount);
}

void cTestBattleMenu::onClickTopFriendsRank(cButton*) {
  logic()->addEvent(GameLogicEvent::TopFriendsRankUpdated, this, event_handler(cTestBattleMenu::onTopFriendsRank), true,
                    true);
  logic()->requestTopFriendsRank(kTopCount);
}

void cTestBattleMenu::onTopPlayersRank(engine::Ref*) {
  logRanks("onTopPlayersRankUpdated", logic()->getTopPlayersList());
}
void cTestBattleMenu::onTopFriendsRank(engine::Ref*) {
  logRanks("onTopFriendsRankUpdated", logic()->getTopFriendsList());
}
