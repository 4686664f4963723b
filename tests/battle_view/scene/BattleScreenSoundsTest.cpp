// The battle screen's own sounds in a battle played by taps, heard through what the audio
// service remembers playing: the card display sound as the resolving card shows, and the
// lower panel's slide sounds as it slides up and down.
#include <string>

#include "BattleViewTestSupport.h"
#include "framework/services/cAudio.h"

namespace {

class BattleScreenSounds : public battleview_test::BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    cAudio::sharedAudio()->reset();
  }
  void TearDown() override {
    cAudio::sharedAudio()->reset();
    BattleScreenTest::TearDown();
  }
  static bool played(const std::string& sound) {
    return cAudio::sharedAudio()->playedEffects().count("audio/sfx/battle/" + sound) > 0;
  }
  // Plays by taps until `done`, at most twenty minutes of battle.
  template <typename Done>
  bool playUntil(cBattleScene* screen, Done done) {
    for (int frame = 0; frame < 60 * 60 * 20 && !screen->isGameOverShown(); ++frame) {
      if (done()) return true;
      frames(1);
      person.act(*driver, screen);
    }
    return done();
  }
  battleview_test::ScriptedPerson person;
};

TEST_F(BattleScreenSounds, TheCardDisplaySoundPlaysAsTheFirstResolvingCardShows) {
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  engine::Node* resolving = driver->findByName("resolveCardLayer");
  ASSERT_NE(resolving, nullptr);
  ASSERT_TRUE(playUntil(screen, [&] {
    if (played("CardDisplay.mp3") && resolving->getChildren().empty()) ADD_FAILURE() << "the sound came first";
    return !resolving->getChildren().empty();
  }));
  EXPECT_TRUE(played("CardDisplay.mp3"));
}

TEST_F(BattleScreenSounds, TheLowerPanelSoundsAsItSlidesUpAndDown) {
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  engine::Node* panel = driver->findByName("lower-panel");
  ASSERT_NE(panel, nullptr);
  // Each way it first leaves a rest place, the sound of that way has played.
  float last = panel->getPositionY();
  bool rose = false, fell = false;
  ASSERT_TRUE(playUntil(screen, [&] {
    const float y = panel->getPositionY();
    if (y > last && !rose) {
      rose = true;
      EXPECT_TRUE(played("Bottom_panel_slide_up.mp3")) << "rising from " << last;
    }
    if (y < last && !fell) {
      fell = true;
      EXPECT_TRUE(played("Bottom_panel_slide_down.mp3")) << "falling from " << last;
    }
    last = y;
    return rose && fell;
  }));
}

}  // namespace
