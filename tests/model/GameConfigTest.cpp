/*
 * Feeds XML text to the one shared GameConfig and checks what its getters then return. The first
 * test loads a full text and then a smaller one on top, to show what a second read replaces and
 * what it keeps. The second shows that a file that cannot be opened or parsed leaves the loaded
 * values alone. Because the tests share the singleton, each loads kFull first instead of relying
 * on the state the other left.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "model/GameConfig.h"

namespace {

// The checks below depend on the odd spots: "oops" must read as 0, batleIdRequirement is the
// spelling the reader looks for, and league 3 has no name. The two loseRewardGoldRatio values
// differ, 0.25 and 0.5, so mixing up the sections would show.
const char* const kFull = R"(<config>
  <system friendRefreshSec="60" serverCutoffHour="4"/>
  <player maxStamina="30" staminaRecoverSec="300" gemsForRefillAllStamina="oops"/>
  <leagues winScore="20" loseRewardGoldRatio="0.25">
    <league leagueId="1" name="Novice I" aiLevel="20"/>
    <league leagueId="2" name="Novice II" aiReplaceSec="15"/>
    <league leagueId="3"/>
  </leagues>
  <pveMap loseRewardGoldRatio="0.5">
    <map page="1" leagueRequirement="1">
      <battle battleId="1" batleIdRequirement="0" file="Lv_01.xml" staminaCost="5"/>
      <battle battleId="2" batleIdRequirement="1" prizeCardNum="3"/>
    </map>
  </pveMap>
  <heroLevels><heroLevel level="1" expRequire="100"/><heroLevel level="2" expRequire="200"/></heroLevels>
  <mission><playBattleGem maxBattle="5" rewardGem="10"/>
    <winBattleGem><mission missionId="1" winGame="3" heroId="1001" rewardGem="10"/></winBattleGem></mission>
</config>)";

// Holds one section without its loseRewardGoldRatio, so that a missing attribute (reset to 0) and
// a missing section (number kept) can be told apart.
const char* const kSmaller = R"(<config>
  <leagues winScore="25"><league leagueId="9" name="Only"/></leagues>
</config>)";

TEST(GameConfigFile, ReadsSectionsListsAndNumbers) {
  GameConfig* config = GameConfig::Singleton();
  ASSERT_TRUE(config->fromXmlString(kFull, "config.xml"));
  EXPECT_EQ(config->getSystemServerCutoffHour(), 4);
  EXPECT_EQ(config->getPlayerGemsForRefillAllStamina(), 0);  // a number that does not parse
  EXPECT_FLOAT_EQ(config->getLeagueLoseRewardGoldRatio(), 0.25f);
  ASSERT_EQ(config->getLeagueDefs().size(), 3u);
  EXPECT_EQ(config->getLeagueDefs()[0].getName(), "Novice I");
  EXPECT_EQ(config->getLeagueDefs()[1].getAIReplaceSec(), 15);
  EXPECT_TRUE(config->getLeagueDefs()[2].getName().empty());
  ASSERT_EQ(config->getPVEMapDefs().size(), 1u);
  const auto battles = config->getPVEMapDefs()[0].getPVEMapBattleDefs();
  ASSERT_EQ(battles.size(), 2u);
  EXPECT_EQ(battles[1].getBattleIdRequirement(), 1);  // from the misspelt attribute
  EXPECT_EQ(battles[1].getPrizeCardNum(), 3);
  EXPECT_EQ(battles[0].getFile(), "Lv_01.xml");
  EXPECT_EQ(config->getHeroLevels().size(), 2u);
  EXPECT_EQ(config->getMissionPlayBattleGemRewardGem(), 10);
  ASSERT_EQ(config->getMissionWinBattleGemDefs().size(), 1u);
  EXPECT_EQ(config->getMissionWinBattleGemDefs()[0].getHeroId(), 1001);

  // Reading again replaces every list; a missing section keeps its numbers. The lists
  // callers took before are copies, untouched by the re-read.
  const auto& leaguesBefore = config->getLeagueDefs();
  ASSERT_TRUE(config->fromXmlString(kSmaller, "smaller.xml"));
  // The reference is bound to a returned temporary, which lives as long as the reference does, so
  // the size is still 3 although the store now holds one league.
  EXPECT_EQ(leaguesBefore.size(), 3u);
  ASSERT_EQ(config->getLeagueDefs().size(), 1u);
  EXPECT_EQ(config->getLeagueDefs()[0].getLeagueId(), 9);
  EXPECT_EQ(config->getLeagueWinScore(), 25);
  EXPECT_FLOAT_EQ(config->getLeagueLoseRewardGoldRatio(), 0.0f);  // the section is there, the attribute not
  EXPECT_EQ(config->getSystemServerCutoffHour(), 4);
  EXPECT_FLOAT_EQ(config->getPVEMapLoseRewardGoldRatio(), 0.5f);
  EXPECT_TRUE(config->getHeroLevels().empty());
  EXPECT_TRUE(config->getPVEMapDefs().empty());
  EXPECT_TRUE(config->getMissionWinBattleGemDefs().empty());
}

TEST(GameConfigFile, BadFileChangesNothing) {
  GameConfig* config = GameConfig::Singleton();
  ASSERT_TRUE(config->fromXmlString(kFull, "config.xml"));
  model_test::LogCapture log;
  EXPECT_FALSE(config->fromXml("data/NoSuchConfig.xml"));
  EXPECT_FALSE(config->fromXmlString("<config><system></config>", "bad.xml"));
  EXPECT_EQ(config->getLeagueDefs().size(), 3u);
  // One problem comes from the missing file and two from the text with the unclosed system tag.
  EXPECT_EQ(log.problems.size(), 3u);
}

}  // namespace
