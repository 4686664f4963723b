// The deck editor's opening and leaving on the manual clock: the frame narrowing from the
// whole panel, the experience bar filling only for a hero that can play, the name plate
// growing, the leaving animation holding the switch back; and the profile page drawn
// offscreen after the opening (set QUELLMOOR_SCREENSHOTS=DIR to keep the PNGs).
#include <gtest/gtest.h>

#include <algorithm>

#include "CollectionTestSupport.h"
#include "ScreenPixels.h"
#include "battle_view/shader/cShaderProgram.h"
#include "engine/core/Array.h"
#include "engine/core/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cProgressBar.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"
#include "screens/collection/cCharacterDetailEdit.h"
#include "screens/collection/cCharacterScreen.h"

namespace {

// The hero id comes first and the fixed second value after it; both are wrapped as objects because
// the array holds engine objects, not plain numbers.
engine::Array* editorArgument(int heroId) {
  engine::Array* values = engine::Array::create();
  values->addObject(engine::Integer::create(heroId));
  values->addObject(engine::Integer::create(16));
  return values;
}

// Width after the node's own horizontal scale, so a node narrowed by scaling and one narrowed by
// resizing measure alike: a content width of 100 at scale 0.5 gives 50. The scale of its parents
// is not counted.
float shownWidth(engine::Node* node) { return node->getContentSize().width * node->getScaleX(); }

class DeckEditorOpeningTest : public collection_test::CollectionTest {
 protected:
  explicit DeckEditorOpeningTest(bool drawn = false) : CollectionTest(drawn) {}
  // Switches to the editor and stops as soon as it shows, before its opening has run.
  cCharacterDetailEdit* showEditor(int heroId) {
    // This reference holds the argument until the method returns, so it outlives the whole wait
    // for the switch below.
    engine::RefPtr<engine::Ref> argument(editorArgument(heroId));
    cBaseLayer* before = core->currentLayer();  // an editor already showing leaves first
    cApplication::sharedApplication()->switchLayerTo(cCharacterDetailEdit::kScreenId, argument.get());
    // The type alone is not enough when one editor replaces another: the old one would satisfy it
    // at once. Comparing with the earlier layer makes the wait last until the new editor is in
    // place, so callers must go on with the returned pointer and not one from an earlier call.
    runUntil([&] { return current<cCharacterDetailEdit>() && core->currentLayer() != before; });
    return current<cCharacterDetailEdit>();
  }
  cHero* hero(int id) { return cGamePlayer::singleton()->getPlayerHeroInventory()->find(id); }
  // Tries the ids 1001 to 1023, both included, and skips those the inventory does not hold. The
  // first hero in any state other than Active is returned, or null when there is none, so callers
  // assert on the result first.
  cHero* heroThatCannotPlay() {
    for (int id = 1001; id <= 1023; ++id)
      if (cHero* found = hero(id))
        if (cGamePlayer::singleton()->getHeroActiveState(found) != HeroActiveState::Active) return found;
    return nullptr;
  }
};

TEST_F(DeckEditorOpeningTest, TheFrameNarrowsInHalfASecondAndTheNamePlateGrowsAfterIt) {
  cCharacterDetailEdit* editor = showEditor(1001);
  ASSERT_NE(editor, nullptr);
  // Measured before a further frame runs: after the first update the frame would already be on its
  // way to the narrow width.
  EXPECT_NEAR(shownWidth(editor->getFrame()), cCharacterDetailEdit::kPanelWidth, 0.5f);
  EXPECT_NEAR(shownWidth(editor->getFrameBackdrop()), cCharacterDetailEdit::kPanelWidth - 32, 0.5f);
  EXPECT_EQ(editor->getNamePlateShownWidth(), 0.0f);

  frames(1);  // the first update starts the opening
  driver->advanceTime(0.25f);
  const float halfway = shownWidth(editor->getFrame());
  EXPECT_LT(halfway, 1290.0f);
  EXPECT_GT(halfway, 1070.0f);
  EXPECT_FLOAT_EQ(editor->getNamePlateShownWidth(), 0.0f) << "the plate waits 0.3 s";
  // 0.25 + 0.26 = 0.51 s, just past the half second of the narrowing, so the frame must be at its
  // final width here while the plate is still growing.
  driver->advanceTime(0.26f);
  EXPECT_NEAR(shownWidth(editor->getFrame()), cCharacterDetailEdit::kFrameWidth, 0.5f);
  EXPECT_NEAR(editor->getFrame()->getContentSize().height * editor->getFrame()->getScaleY(),
              cCharacterDetailEdit::kPanelHeight, 0.5f);
  EXPECT_NEAR(shownWidth(editor->getFrameBackdrop()), cCharacterDetailEdit::kFrameWidth - 32, 0.5f)
      << "the backdrop narrows with the frame, 16 units inside it";

  // The plate grows evenly over 1.2 s from 0.3 s: at 0.9 s it shows half.
  const float plate = editor->getNamePlate()->getContentSize().width;
  // With a width of zero the checks below would compare zero with zero and pass without any
  // growth.
  ASSERT_GT(plate, 0);
  // Now at 0.91 s: the plate has grown for 0.61 of its 1.2 s, about 51%, which the 5% tolerance
  // around half allows.
  driver->advanceTime(0.4f);
  EXPECT_NEAR(editor->getNamePlateShownWidth(), plate / 2, plate * 0.05f);
  // At 1.61 s the growth, due to end at 1.5 s, is over, so the full width is expected without a
  // tolerance of its own.
  driver->advanceTime(0.7f);
  EXPECT_FLOAT_EQ(editor->getNamePlateShownWidth(), plate);
}

TEST_F(DeckEditorOpeningTest, TheExperienceBarFillsForAHeroThatCanPlayAndStaysEmptyOtherwise) {
  cHero* active = hero(1001);
  ASSERT_NE(active, nullptr);
  ASSERT_EQ(cGamePlayer::singleton()->getHeroActiveState(active), HeroActiveState::Active);
  // The experience has to be in the model before the editor opens, since the opening fills the bar
  // from it.
  active->addHeroExp(60);
  active->updateHeroLevel();
  // Also guards the division below against a zero requirement.
  ASSERT_GT(active->getCurrentRequireExp(), 0);
  ASSERT_GT(active->getCurrentExp(), 0);
  const double share = active->getCurrentExp() / active->getCurrentRequireExp();
  ASSERT_LT(share, 1.0);

  cCharacterDetailEdit* editor = showEditor(1001);
  ASSERT_NE(editor, nullptr);
  ASSERT_GT(share, 0.2) << "enough to see the fill take its time";
  frames(1);
  // In from 0.3 s, in place at 0.8 s; the fill starts 0.3 s later.
  driver->advanceTime(1.05f);
  EXPECT_EQ(editor->getExpBar()->getProgress(), 0.0);
  // The fill starts at 1.1 s. At 1.05 s the bar was still empty; at 1.2 s it has run 0.1 s, about
  // 0.1 of a full bar. The share must be above 0.2, or a finished fill could pass for one still
  // under way.
  driver->advanceTime(0.15f);
  EXPECT_GT(editor->getExpBar()->getProgress(), 0.0);
  EXPECT_LT(editor->getExpBar()->getProgress(), 0.2) << "a full bar takes a second to fill";
  // 2.4 s in all, 1.3 s after the fill began: longer than even a full bar needs, so it must rest
  // exactly on the share.
  driver->advanceTime(1.2f);
  EXPECT_NEAR(editor->getExpBar()->getProgress(), share, 1e-6);
  EXPECT_FALSE(editor->getExpBar()->isAnimating());

  cHero* locked = heroThatCannotPlay();
  ASSERT_NE(locked, nullptr);
  // Some experience is given here too, so that the empty bar below comes from the hero's state and
  // not from having nothing to show.
  locked->addHeroExp(3);
  locked->updateHeroLevel();
  editor = showEditor(locked->getHeroDef()->getId());
  ASSERT_NE(editor, nullptr);
  driver->advanceTime(2.5f);
  EXPECT_EQ(editor->getExpBar()->getProgress(), 0.0);
  // The target is zero as well, which tells a bar that was never set to fill from one whose fill
  // has merely not begun.
  EXPECT_EQ(editor->getExpBar()->getEndProgress(), 0.0);
  EXPECT_EQ(editor->getMode(), CharacterDetailMode::Profile);
}

TEST_F(DeckEditorOpeningTest, LeavingPutsEverythingBackAndHoldsTheSwitchForItsLength) {
  cHero* active = hero(1001);
  ASSERT_NE(active, nullptr);
  active->addHeroExp(60);
  active->updateHeroLevel();
  cCharacterDetailEdit* editor = showEditor(1001);
  ASSERT_NE(editor, nullptr);
  driver->advanceTime(2.5f);
  ASSERT_GT(editor->getExpBar()->getProgress(), 0.0);
  // Both values are read while the editor is at rest; the leaving animation changes what they are
  // compared with.
  const float iconAt = editor->getHeroIcon()->getPositionX();
  const float plate = editor->getNamePlate()->getContentSize().width;

  tapNode(editor->getBackButton());
  driver->advanceTime(0.15f);
  EXPECT_FLOAT_EQ(editor->getHeroIcon()->getPositionX(), iconAt) << "the icon waits 0.2 s";
  // 0.55 s after the tap: the half-second steps are done, the icon has been moving since 0.2 s,
  // and the editor must still be the current layer.
  driver->advanceTime(0.4f);
  EXPECT_EQ(current<cCharacterDetailEdit>(), editor);
  EXPECT_NEAR(shownWidth(editor->getFrame()), cCharacterDetailEdit::kPanelWidth, 0.5f);
  EXPECT_NEAR(shownWidth(editor->getFrameBackdrop()), cCharacterDetailEdit::kPanelWidth - 32, 0.5f);
  EXPECT_EQ(editor->getExpBar()->getProgress(), 0.0) << "emptied in half a second";
  EXPECT_EQ(editor->getExpBar()->getOpacity(), 0);
  EXPECT_LT(editor->getHeroIcon()->getPositionX(), iconAt);
  // After 0.55 s of a one-second shrink, 1 - 0.55 = 0.45 of the plate is left.
  EXPECT_NEAR(editor->getNamePlateShownWidth(), plate * 0.45f, plate * 0.05f) << "shrinking over a second";

  // The switch waits the animation's 0.9 s (and the core's own 0.1 s) before the roster.
  driver->advanceTime(0.3f);
  // At 0.85 s the 0.9 s hold has not run out yet.
  EXPECT_EQ(current<cCharacterDetailEdit>(), editor);
  runUntil([&] { return current<cCharacterScreen>() != nullptr; }, 30);
  EXPECT_NE(current<cCharacterScreen>(), nullptr);
}

TEST_F(DeckEditorOpeningTest, AHeroThatCannotPlayHasGrayTabsAndADisabledPageButtonIsGray) {
  // Gray is recognised by the program's address: a button counts as gray when its image is drawn
  // with this very object.
  const engine::GLProgram* gray = cShaderProgram::grayScale();
  ASSERT_NE(gray, nullptr);
  // The current image is looked up at each call, so a button that swaps its image after a tap or a
  // change of state is still judged by what it shows now.
  auto programOf = [](cButton* button) { return button->getCurrentImage()->getGLProgram(); };
  cCharacterDetailEdit* editor = showEditor(1001);
  ASSERT_NE(editor, nullptr);
  driver->advanceTime(1.0f);
  ASSERT_EQ(editor->getMode(), CharacterDetailMode::Edit);
  for (CharacterDetailMode mode :
       {CharacterDetailMode::Edit, CharacterDetailMode::Buy, CharacterDetailMode::Sell, CharacterDetailMode::Profile})
    EXPECT_NE(programOf(editor->getTab(mode)), gray);
  // Which page button is enabled depends on the page shown, so the check runs both ways: gray when
  // disabled, and not gray when enabled.
  for (cButton* page : {editor->getLevelUpPageButton(), editor->getDrawPageButton()})
    EXPECT_EQ(programOf(page) == gray, !page->isEnabled());
  tapNode(editor->getTab(CharacterDetailMode::Profile));
  driver->advanceTime(1.0f);
  ASSERT_EQ(editor->getMode(), CharacterDetailMode::Profile);
  for (cButton* page : {editor->getLevelUpPageButton(), editor->getDrawPageButton()})
    EXPECT_EQ(programOf(page), gray) << "both page buttons are off in profile mode";

  cHero* locked = heroThatCannotPlay();
  ASSERT_NE(locked, nullptr);
  editor = showEditor(locked->getHeroDef()->getId());
  ASSERT_NE(editor, nullptr);
  driver->advanceTime(1.0f);
  // Such a hero opens in profile mode, and its Profile tab is the one that keeps its colour.
  for (CharacterDetailMode mode : {CharacterDetailMode::Edit, CharacterDetailMode::Buy, CharacterDetailMode::Sell})
    EXPECT_EQ(programOf(editor->getTab(mode)), gray);
  EXPECT_NE(programOf(editor->getTab(CharacterDetailMode::Profile)), gray);
}

// Passes true for the drawn flag that the other cases leave false, because these checks read
// pixels and not only node values.
class DeckEditorOpeningScreenshotTest : public DeckEditorOpeningTest {
 protected:
  DeckEditorOpeningScreenshotTest() : DeckEditorOpeningTest(true) {}
};

// A node's box in window coordinates.
using screen_pixels::boxOf;
using screen_pixels::statsOf;

// Green must lead both other channels by more than 40: (50, 120, 60) passes, while the grayish
// (120, 140, 120) does not, since 140 is below 160.
bool green(const screen_pixels::Rgb& c) { return c.g > c.r + 40 && c.g > c.b + 40; }

TEST_F(DeckEditorOpeningScreenshotTest, TheProfilePageShowsTheHerosBadgesAfterTheOpening) {
  // Every picture the opening reads is in the content.
  for (const char* file : {"image/CharacterScreen/BG_Frame_ref.png", "image/General_UI/BG_TEXTURE_2.png",
                           "image/CharacterDetail/charactericon_bg.png", "image/CharacterDetail/expbar_back.png",
                           "image/CharacterDetail/expbar_on.png", "image/CharacterDetail/expnumber_bg.png",
                           "image/CharacterDetail/Name.png", "image/CharacterDetail/life.png",
                           "image/Hero/Pic/Icon/1001.png", "image/Hero/Pic/Icon/1002.png"})
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(file)) << file;

  cHero* shown = hero(1001);
  ASSERT_NE(shown, nullptr);
  shown->addHeroExp(60);
  shown->updateHeroLevel();
  cCharacterDetailEdit* editor = showEditor(1001);
  ASSERT_NE(editor, nullptr);
  tapNode(editor->getTab(CharacterDetailMode::Profile));
  driver->advanceTime(2.5f, 0.1f);
  ASSERT_EQ(editor->getMode(), CharacterDetailMode::Profile);
  // The pixel check below wants over a tenth of the bar in green, so the fill has to be well along
  // before the picture is taken.
  ASSERT_GT(editor->getExpBar()->getProgress(), 0.2);
  // The boxes below are read from the live nodes after this picture. They match its pixels only
  // because the clock does not advance in between.
  const engine::Image pixels = picture("deck-editor-profile-opened");
  // The bar's filled part in its green, the rest dark: both show.
  const screen_pixels::Box bar = boxOf(editor->getExpBar());
  EXPECT_GT(screen_pixels::shareWhere(pixels, bar, green), 0.1);
  EXPECT_LT(screen_pixels::shareWhere(pixels, bar, green), 0.9);
  // The icon plate holds the hero's face; the level badge its number; the plate the name.
  EXPECT_GT(statsOf(pixels, boxOf(editor->getHeroIcon())).coarseColours, 12);
  EXPECT_GT(statsOf(pixels, boxOf(editor->getNamePlate())).coarseColours, 4);
  // The badge must be fully opaque before its colours are counted, or a half-faded one could be
  // measured.
  EXPECT_EQ(editor->getLifeBadge()->getOpacity(), 255);
  EXPECT_GT(statsOf(pixels, boxOf(editor->getLifeBadge())).coarseColours, 4);
  const screen_pixels::Box plate = boxOf(editor->getNamePlate());
  // The narrowed frame stands right of the tabs' column and holds the name plate.
  const screen_pixels::Box frame = boxOf(editor->getFrame());
  // Only horizontal positions are compared, left edge against left edge, in window coordinates.
  EXPECT_GT(frame.x, boxOf(editor->getTab(CharacterDetailMode::Edit)).x + 100);
  EXPECT_GT(plate.x, frame.x);
  EXPECT_LT(plate.x + plate.w, frame.x + frame.w);

  // A hero that cannot play: its Edit tab drawn gray beside the coloured Profile tab.
  cHero* locked = heroThatCannotPlay();
  ASSERT_NE(locked, nullptr);
  editor = showEditor(locked->getHeroDef()->getId());
  ASSERT_NE(editor, nullptr);
  driver->advanceTime(2.0f, 0.1f);
  const engine::Image idle = picture("deck-editor-profile-idle");
  // Both tabs come from the same picture, and the Profile tab must lead by more than 0.3: shares
  // of 0.1 and 0.5 pass, 0.3 and 0.5 do not.
  EXPECT_LT(statsOf(idle, boxOf(editor->getTab(CharacterDetailMode::Edit))).colouredShare + 0.3,
            statsOf(idle, boxOf(editor->getTab(CharacterDetailMode::Profile))).colouredShare);
}

}  // namespace
