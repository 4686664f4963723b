/*
 * Checks how ids turn into display texts, asset paths and search folders, and what comes back when
 * a text, icon or folder is missing. The text tests write their own bundles to a temporary folder
 * and load two cards whose actions supply the numbers in the descriptions. The search path tests
 * use the fixture content and a temporary writable folder. Localization, file utilities and card
 * store are shared by the whole process, so each fixture sets what it depends on, and the search
 * path fixture undoes its changes afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "TempFolder.h"
#include "engine/core/FileUtils.h"
#include "framework/core/cLocalization.h"
#include "model/AssetPaths.h"
#include "model/CardDefInventory.h"
#include "model/ContentSearchPath.h"
#include "model/ModelEnums.h"
#include "model/ModelHooks.h"
#include "model/ModelTexts.h"
#include "model/cGamePlayer.h"

namespace {

const std::string kData = QUELLMOOR_TEST_DATA_DIR;

// English texts of a small fixture, written where the shared localization reads them.
class TextKeysTest : public ::testing::Test {
 protected:
  // The bundles are written first, then the folder and bundle names are registered, and the locale
  // is set last, so that the files are there when they are read.
  void SetUp() override {
    write("heroName", "\"HERO_NAME_1001\" = \"Kael\";\n");
    write("cardSkillName", "\"HERO_SKILL_NAME_1\" = \"Jab\";\n");
    write("cardSkillDesc",
          "\"HERO_SKILL_DESC_1\" = \"Deal {dmg}, then {param1} and {param2}; {dmg} again.\";\n"
          "\"HERO_SKILL_DESC_2\" = \"Poison {param1} for {param2} and {dmg}.\";\n");
    write("userInterface",
          "\"SKILL_NATURE_UNKNOWN\" = \"Special\";\n\"SKILL_NATURE_MAGICAL\" = \"Magical\";\n"
          "\"BATTLE_STATUS_EFFECT_NAME_BREAK\" = \"Armor Break\";\n");
    cLocalization* localization = cLocalization::sharedLocalization();
    localization->setDirectoryPath2(cLocalization::kEnglish, folder.string());
    for (const char* bundle : {"heroName", "cardSkillName", "cardSkillDesc", "userInterface"}) {
      localization->addTextBundle(bundle);
    }
    localization->setLocale(cLocalization::kEnglish);
    // The card ids double as skill ids in the description lookups. Card 1 has a damage action
    // alone, while card 2 adds a status action, and its damage param of 5 differs from the status
    // param of 2 to show which one is used.
    ASSERT_TRUE(CardDefInventory::Singleton()->fromXmlString(R"(<cards>
            <targets><target name="tk-enemy" team="1"/></targets>
            <card id="1" skill-type="magical"><action>
              <damage target="tk-enemy" type="1" value="4" param="7,8"/></action></card>
            <card id="2" skill-type="special"><action>
              <damage target="tk-enemy" type="2" value="3" param="5"/>
              <status target="tk-enemy" id="9" duration="2" param="2"/></action></card>
          </cards>)",
                                                             "texts.xml"));
  }
  void write(const std::string& bundle, const std::string& text) {
    engine::FileUtils::getInstance()->writeStringToFile(text, (folder / (bundle + ".strings")).string());
  }
  // folder is initialised from temp, so the order of these two members matters.
  quellmoor::test::TempFolder temp;
  const std::filesystem::path folder{temp.path()};
};

TEST_F(TextKeysTest, TextsAndTheirFallbacks) {
  model_test::LogCapture quiet;
  EXPECT_EQ(getHeroName(1001), "Kael");
  // With no text for a hero, the id itself is returned as text, so the caller still has something
  // to show.
  EXPECT_EQ(getHeroName(1099), "1099");
  EXPECT_EQ(getHeroDesc(1099), "1099");
  EXPECT_EQ(getHeroUnlockDesc(7), "7");
  EXPECT_EQ(getHeroPVESpeechBubble(8), "8");
  EXPECT_EQ(getSkillName(1), "Jab");
  EXPECT_EQ(getSkillName(3), "3");
  // A missing skill description is marked with "Desc-", which tells it apart from the bare id
  // returned for a missing name.
  EXPECT_EQ(getSkillDesc(3), "Desc-3");
  EXPECT_EQ(getSkillTypeName(1), "Magical");
  EXPECT_EQ(getSkillTypeName(2), "Special");  // skill type 7 shows the unknown nature
  EXPECT_EQ(getStatusEffectName(17), "Armor Break");
  EXPECT_EQ(getStatusEffectName(3), "");               // not a shown status
  EXPECT_EQ(getStatusEffectDesc(17), "");              // no text for the key
  EXPECT_EQ(cGamePlayer::getLeagueTypeString(9), "");  // the fixture has no league types
}

// {dmg} takes the value of the damage action. {param1} and {param2} come from the status action if
// there is one, else from the damage action. For card 1 that gives 4, 7 and 8; for card 2 it gives
// 3 and 2, and the damage param of 5 is left unused.
TEST_F(TextKeysTest, DescriptionPlaceholdersComeFromTheCardsActions) {
  // Without a status action the direct action gives both parameters; only the first
  // occurrence of each placeholder is filled.
  EXPECT_EQ(getSkillDesc(1), "Deal 4, then 7 and 8; {dmg} again.");
  // The status action has a single parameter, so {param2} stays.
  EXPECT_EQ(getSkillDesc(2), "Poison 2 for {param2} and 3.");
}

TEST(AssetPaths, StatusIconsAnimationsAndSheets) {
  EXPECT_EQ(getStatusIconFile(17), "image/Battle/status_icons/armor_broken.png");
  EXPECT_EQ(getStatusIconFile(9), "image/Battle/status_icons/poison.png");
  // A status that is not shown gives an empty path here and -1 as its animation id.
  EXPECT_EQ(getStatusIconFile(3), "");
  EXPECT_EQ(getStatusEffectIconAnimeId(20), 2003);
  EXPECT_EQ(getStatusEffectIconAnimeId(27), 2016);
  EXPECT_EQ(getStatusEffectIconAnimeId(3), -1);
  EXPECT_EQ(getStatusEffectIconAnimeId(28), -1);
  // 9007 and 9008 share one sheet, so either id must lead to the joint folder. 8052 borrows the
  // sheet of 9005, and other ids such as 1003 use their own.
  EXPECT_EQ(getHeroAnimationPlist(9008), "image/Hero/9007_9008/9007_9008.plist");
  EXPECT_EQ(getHeroAnimationPlist(8052), "image/Hero/9005/9005.plist");
  EXPECT_EQ(getHeroAnimationPlist(1003), "image/Hero/1003/1003.plist");
}

TEST(EnumTexts, ConversionsAreExactAndCaseSensitive) {
  // A null pointer is accepted and reads as Unknown, like a text that does not match.
  EXPECT_EQ(SkillType_FromString(nullptr), SkillType::Unknown);
  EXPECT_EQ(SkillType_FromString("Physical"), SkillType::Unknown);
  EXPECT_EQ(SkillType_FromString("special"), SkillType::Special);
  EXPECT_EQ(HeroClassType_FromString("dust"), HeroClassType::Dust);
  EXPECT_EQ(CardDamagePresent_FromString("variable"), CardDamagePresent::Variable);
  EXPECT_EQ(PlayerType_FromString("ai_1lv"), PlayerType::AI1Level);
  EXPECT_EQ(PlayerType_FromString("ai_replay"), PlayerType::Replay);
  EXPECT_EQ(PlayerType_FromString("AI"), PlayerType::Unknown);
  EXPECT_EQ(StageRegion_ToString(3), "Back");
  // Values past the end give a fixed text, and it differs between the two enums: "Undefined" here,
  // "not_set" for the battle scene state.
  EXPECT_EQ(StageRegion_ToString(4), "Undefined");
  EXPECT_EQ(BattleSceneState_ToString(4), "UseCardReady");
  EXPECT_EQ(BattleSceneState_ToString(8), "not_set");
}

// The content folders of the fixture, in the order they are searched.
class SearchPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files->setContentRoot(kData + "/content");
    files->setWritablePath(writable.path());
    // Records the paths handed to the hook, so the tests can see which folders were marked.
    model_hooks::setSkipBackup([this](const std::string& path) {
      skipped.push_back(path);
      return true;
    });
  }
  void TearDown() override {
    // Downloaded content is switched off while the hook is still in place. The hook captures this
    // fixture and must be gone before the object is destroyed.
    useDownloadedContent(false);
    cLocalization::sharedLocalization()->setLocale(cLocalization::kEnglish);
    model_hooks::setSkipBackup({});
  }
  // Turns absolute search paths into short ones that do not depend on the machine: trailing
  // slashes go, the content root is cut off, and the writable folder becomes "writable/". A path
  // ending in "/content/iPhone/en/" becomes "iPhone/en". Paths outside both roots stay whole, so
  // an unexpected one would show in the comparison.
  std::vector<std::string> searched() {
    std::vector<std::string> relative;
    for (const std::string& path : files->getSearchPaths()) {
      std::string p = path;
      while (!p.empty() && p.back() == '/') p.pop_back();
      std::string root = kData + "/content/";
      std::string own = files->getWritablePath();
      if (p.rfind(root, 0) == 0)
        p = p.substr(root.size());
      else if (p.rfind(own, 0) == 0)
        p = "writable/" + p.substr(own.size());
      relative.push_back(p);
    }
    return relative;
  }
  engine::FileUtils* files = engine::FileUtils::getInstance();
  quellmoor::test::TempFolder writable;
  std::vector<std::string> skipped;
};

TEST_F(SearchPathTest, DownloadedAndCurrentLocaleComeFirst) {
  cLocalization::sharedLocalization()->setLocale(cLocalization::getLocaleIdWithLocaleCode("fr"));
  // Setting the locale does not update the paths by itself; the refresh applies it.
  refreshSearchPath();
  // Downloaded folders come before bundled ones, and within each group the current locale comes
  // before English, which serves as the fallback.
  EXPECT_EQ(searched(), (std::vector<std::string>{"download/fr", "download/en", "iPhone/fr", "iPhone/en"}));

  cLocalization::sharedLocalization()->setLocale(cLocalization::kEnglish);
  refreshSearchPath();
  // With English as the current locale, its folders are listed once, not again as the fallback.
  EXPECT_EQ(searched(), (std::vector<std::string>{"download/en", "iPhone/en"}));
  EXPECT_TRUE(skipped.empty());
}

TEST_F(SearchPathTest, DownloadedContentComesFromTheWritableFolder) {
  cLocalization::sharedLocalization()->setLocale(cLocalization::getLocaleIdWithLocaleCode("fr"));
  // Switching the source rebuilds the search paths itself, so no refresh call is needed here.
  useDownloadedContent(true);
  EXPECT_TRUE(isUsingDownloadedContent());
  EXPECT_EQ(searched(),
            (std::vector<std::string>{"writable/server/fr", "writable/server/en", "iPhone/fr", "iPhone/en"}));
  // The hook gets the common server folder once, not once for each locale.
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0], files->getWritablePath() + "server");
}

TEST_F(SearchPathTest, MissingFoldersAreLeftOut) {
  // The result has no German folder, so the English ones are what remains.
  cLocalization::sharedLocalization()->setLocale(cLocalization::getLocaleIdWithLocaleCode("de"));
  refreshSearchPath();
  EXPECT_EQ(searched(), (std::vector<std::string>{"download/en", "iPhone/en"}));
}

}  // namespace
