// A whole battle by real taps, watched for what every turn and the end show: the lower
// panel slides up for the own turn and down for the other side's, the gameplay recording
// is taken up again at every turn's begin, summons come through the summon frame's hook,
// and the game-over word comes from the texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "BattleViewTestSupport.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/scene/BattleViewHooks.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "framework/core/cLocalization.h"
#include "framework/services/RecordingUtils.h"

namespace {

using battleview_test::BattleScreenTest;

// A recording backend that does nothing but count how often it is resumed. The count lives outside
// it, in an int of the creator's, because the backend is handed over as a unique_ptr and the test
// could not ask it afterwards; that int has to outlive the backend.
class CountingRecording : public RecordingUtils::Backend {
 public:
  explicit CountingRecording(int& resumes) : mResumes(resumes) {}
  void init() override {}
  void startRecording() override {}
  void pauseRecording() override {}
  void resumeRecording() override { ++mResumes; }
  void setTitle(const std::string&) override {}

 private:
  int& mResumes;
};

// Each test runs with two shared services changed, the recording backend and the locale, and
// TearDown turns both back before the base fixture closes down.
class BattleTurnsAndEnd : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    // The backend holds a reference to this fixture's `resumes`, so TearDown must take it out
    // again: a resume after the fixture has gone would write to a dead int.
    RecordingUtils::setBackend(std::make_unique<CountingRecording>(resumes));
    // A locale of the test's own whose game-over words are not the English ones.
    const std::filesystem::path texts = writable / "texts";
    std::filesystem::create_directories(texts);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the localization is pointed at its folder.
    std::ofstream(texts / "userInterface.strings") << "\"BATTLE_VICTORY\" = \"Sieg!\";\n"
                                                      "\"BATTLE_DEFEAT\" = \"Niederlage!\";\n";
    cLocalization* localization = cLocalization::sharedLocalization();
    localization->addTextBundle("userInterface");
    german = cLocalization::getLocaleIdWithLocaleCode("de");
    localization->setDirectoryPath(german, texts.string());
    localization->setLocale(german);
  }
  void TearDown() override {
    RecordingUtils::setBackend(nullptr);
    cLocalization::sharedLocalization()->setDirectoryPath(german, "");
    cLocalization::sharedLocalization()->setLocale(cLocalization::kEnglish);
    BattleScreenTest::TearDown();
  }
  int resumes = 0;
  LocaleId german{};
};

TEST_F(BattleTurnsAndEnd, ThePanelSlidesTheRecordingResumesEachTurnAndTheEndSpeaksTheLocale) {
  int turnBegins = 0;
  // Set before the screen opens, so that the very first turn's begin is counted too; the exact
  // comparison with `resumes` at the end depends on it.
  BattleSceneOptions::shared().onState = [&turnBegins](BattleSceneState state) {
    if (state == BattleSceneState::TurnBegin) ++turnBegins;
  };
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  // The caster's "summon" frame hands its summoned units to the screen's summon hook.
  int summonsHooked = 0;
  // The capture copies the present hook before the assignment replaces it, and the wrapper calls
  // that copy, so the summoned units still reach the screen while being counted.
  BattleViewHooks::Singleton().onSummon = [&summonsHooked, hook = BattleViewHooks::Singleton().onSummon](
                                              BattleImpact* impact, const std::vector<std::string>& args) {
    ++summonsHooked;
    hook(impact, args);
  };
  engine::Node* panel = driver->findByName("lower-panel");
  ASSERT_NE(panel, nullptr);
  // Both heights fall back to 0, so a layout that names neither gives 0 and 0 and is stopped by
  // the strict comparison below, before any slide is looked at.
  const float shownY = screen->getData_Float("HAND_CARD_PANEL_SHOW_Y", 0);
  const float hiddenY = screen->getData_Float("HAND_CARD_PANEL_HIDE_Y", 0);
  ASSERT_LT(hiddenY, shownY) << "the panel has nowhere to slide";
  battleview_test::ScriptedPerson person;
  bool sawShownInOwnDraw = false, sawHiddenInOtherTurn = false;
  int ownUseFramesLowered = 0, cardsCut = 0;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // 60 * 60 * 40 is 144000 frames, forty minutes at sixty a second. A battle that has not ended by
  // then fails at the game-over assertion after the loop.
  for (int frame = 0; frame < 60 * 60 * 40 && !screen->isGameOverShown(); ++frame) {
    frames(1);
    person.act(*driver, screen);
    const bool own = logic.getActivePlayer() == screen->getOwnPlayer();
    // The height is compared exactly: a panel still between its two rest places counts neither as
    // shown nor as lowered.
    if (own && screen->getViewState() == BattleSceneState::UseCardReady && panel->getPositionY() == shownY)
      sawShownInOwnDraw = true;
    // The lowered panel is where the hand is played from: its cards stand whole in the window.
    if (own && screen->getViewState() == BattleSceneState::UseCardReady && panel->getPositionY() == hiddenY) {
      ++ownUseFramesLowered;
      for (SkillCardWidget* card : screen->getHandRow()) {
        // Cards that are hidden or hang under another parent than the hand are not part of the row
        // to be played from.
        if (!card->isVisible() || card->getParent() != driver->findByName("hand-cards")) continue;
        const engine::Size size = card->getContentSize();
        const engine::Vec2 low = card->convertToWorldSpace({0, 0});
        const engine::Vec2 high = card->convertToWorldSpace({size.width, size.height});
        // Min and max are taken because a turned card can have its content's upper corner lower in
        // the window. Cards are counted per frame: one card cut off for ten frames adds ten.
        if (std::min(low.y, high.y) < 0 || std::max(low.y, high.y) > window.height) ++cardsCut;
      }
    }
    if (!own && logic.getCurrentTurn() > 1 && screen->getViewState() == BattleSceneState::UseCardReady &&
        panel->getPositionY() == hiddenY)
      sawHiddenInOtherTurn = true;
  }
  ASSERT_TRUE(screen->isGameOverShown());
  int summoned = 0;
  // The premise of the hook check: in a battle without summons, a hook that was never called would
  // prove nothing.
  for (BattlePlayer* player : logic.getPlayers())
    for (BattleHero* unit : player->getHeroArray())
      if (unit->getUnitType() != UnitType::Hero && unit->getUnitType() != UnitType::Corpse) ++summoned;
  ASSERT_GT(summoned, 0) << "the battle was to bring summons";
  EXPECT_GE(summonsHooked, 1);
  EXPECT_TRUE(sawShownInOwnDraw);
  EXPECT_TRUE(sawHiddenInOtherTurn);
  EXPECT_GT(ownUseFramesLowered, 0);
  EXPECT_EQ(cardsCut, 0) << "hand cards ran off the window's bottom while the hand was to be played";
  EXPECT_GE(turnBegins, 2);
  // Equality also catches a resume at some other moment, which would push `resumes` past
  // `turnBegins`.
  EXPECT_EQ(resumes, turnBegins) << "the recording is taken up once at every turn's begin";
  auto* word = dynamic_cast<engine::Label*>(driver->findByName("txtGameOver"));
  ASSERT_NE(word, nullptr);
  // The test does not fix who wins. The rules' winner picks the expected word, and anything but
  // the own side winning calls for the defeat.
  const bool won = logic.getWinner() == screen->getOwnPlayer();
  EXPECT_EQ(word->getString(), won ? "Sieg!" : "Niederlage!");
}

}  // namespace
