// Animation definitions as the store reads them, and items playing them on the clock.
#include <fstream>

#include "FrameworkTestSupport.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/animation/AnimationItem.h"
#include "engine/scene/nodes/Scene.h"

namespace {

using testsupport::FrameworkTest;

// Writes small XML files into a temporary folder, loads them through the shared definition store
// and checks what the store keeps, refuses and logs. The item tests build a definition in code
// instead and play it on the driver's clock. Because the store is a singleton, it is emptied
// before and after each test; otherwise ids such as 1 and 2, which several tests reuse, would meet
// definitions left from an earlier one.
class AnimationDefs : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    std::filesystem::create_directories(folder.file("data"));
    engine::FileUtils::getInstance()->addSearchPath(folder.path(), true);
    store().clear(true);
  }
  void TearDown() override {
    store().clear(true);
    FrameworkTest::TearDown();
  }
  void write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // file cache is purged and the store reads it.
    std::ofstream(folder.file("data/" + name)) << text;
    engine::FileUtils::getInstance()->purgeCachedEntries();
  }
  static AnimationDefInventory& store() { return *AnimationDefInventory::Singleton(); }
  quellmoor::test::TempFolder folder;
};

TEST_F(AnimationDefs, IncludesAliasesAndFramesAreReadAsTheFileSays) {
  // Covers a range that runs downwards, a step that does not land on the last number, a repeated
  // id, an alias, an alias of an alias and an include.
  write("Main.xml", R"(<animations>
        <file plist="x.plist">
          <animation id="10" name="down" pattern="d_%02d.png" range="10,1" step="-1"/>
          <animation id="11" name="odd" pattern="o_%d.png" range="1,6" step="2" anchor="0.3" fps="24"/>
          <animation id="10" name="second ten" pattern="z_%d.png" range="1,1"/>
        </file>
        <alias id="20" ref-id="11"/>
        <alias id="21" ref-id="20"/>
        <include file="More.xml"/>
      </animations>)");
  write(
      "More.xml",
      R"(<animations><file plist="y.plist"><animation id="30" name="big" pattern="b_%d.png" range="1,200" step="50"/></file></animations>)");
  ASSERT_TRUE(store().fromXml("data/Main.xml", true));
  const AnimationDef* down = store().find(10);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->name, "down");  // the first definition of an id stays
  // The range 10,1 with step -1 gives 10, 9 and so on down to 1, and %02d pads the last one to
  // "01".
  EXPECT_EQ(down->frameNames().front(), "d_10.png");
  EXPECT_EQ(down->frameNames().back(), "d_01.png");
  EXPECT_EQ(down->frameNames().size(), 10u);
  const AnimationDef* odd = store().find(11);
  // From 1 in steps of 2 the numbers are 1, 3 and 5; the next, 7, lies past the range's end at 6,
  // which itself need not be hit.
  EXPECT_EQ(odd->frameNumbers(), (std::vector<int>{1, 3, 5}));
  // The single anchor value in the file applies to both axes.
  EXPECT_FLOAT_EQ(odd->anchorX, 0.3f);
  EXPECT_FLOAT_EQ(odd->anchorY, 0.3f);
  EXPECT_EQ(store().find(20), odd);      // an alias resolves once
  EXPECT_EQ(store().find(21), nullptr);  // never through a second alias
  // This id comes from the included file. After 151 the next step would give 201, past the end at
  // 200.
  EXPECT_EQ(store().find(30)->frameNumbers(), (std::vector<int>{1, 51, 101, 151}));
  EXPECT_EQ(store().findByName("big"), store().find(30));
  EXPECT_EQ(store().findByName("none"), nullptr);
}

TEST_F(AnimationDefs, ACircularIncludeIsRefusedAndWhatWasReadStays) {
  write("A.xml",
        R"(<a><include file="B.xml"/><file plist="a"><animation id="1" pattern="a%d" range="1,2"/></file></a>)");
  write("B.xml",
        R"(<b><include file="A.xml"/><file plist="b"><animation id="2" pattern="b%d" range="1,2"/></file></b>)");
  testsupport::LogCapture log;
  // A includes B and B includes A again. The result is false although both definitions are stored,
  // so false does not mean that the store is unchanged. In both files the animation stands after
  // the include, and the refusal does not keep it from being read.
  EXPECT_FALSE(store().fromXml("data/A.xml", true));
  EXPECT_TRUE(log.contains("Error: file already loaded. (Circular include?)"));
  EXPECT_NE(store().find(1), nullptr);
  EXPECT_NE(store().find(2), nullptr);
}

TEST_F(AnimationDefs, DefinitionsThatCannotPlayAreRefusedAtLoad) {
  write("Bad.xml", R"(<a><file plist="a">
        <animation id="1" pattern="a%d" range="1,5" step="0"/>
        <animation id="2" pattern="a%d" range="5"/>
        <animation id="3" range="1,2"/>
        <animation id="4" pattern="a%d" range="1,2"/>
      </file></a>)");
  testsupport::LogCapture log;
  // A refused definition does not fail its file: three of the four are dropped and the load still
  // returns true. A missing file, by contrast, returns false.
  EXPECT_TRUE(store().fromXml("data/Bad.xml", true));
  // Step 0 would never leave the first frame, id 2 has a range with one number, and id 3 has no
  // pattern.
  EXPECT_EQ(store().find(1), nullptr);
  EXPECT_EQ(store().find(2), nullptr);
  EXPECT_EQ(store().find(3), nullptr);
  EXPECT_NE(store().find(4), nullptr);
  EXPECT_TRUE(log.contains("step 0"));
  EXPECT_FALSE(store().fromXml("data/Missing.xml", false));
  EXPECT_TRUE(log.contains("Error: missing file [data/Missing.xml]."));
}

// A resource package may replace the file: its patterns and ranges are content, not code.
TEST_F(AnimationDefs, APackagesPatternsAndRangesCannotReachPrintfOrFillMemory) {
  write("Hostile.xml", R"(<a><file plist="a">
        <animation id="1" pattern="%s%s%n_%02d.png" range="1,2"/>
        <animation id="2" pattern="big_%d" range="1,2147483647"/>
        <animation id="3" pattern="edge_%d" range="2147483600,2147483647" step="1000"/>
        <animation id="4" pattern="low_%d" range="-2147483600,-2147483648" step="-1000"/>
        <animation id="5" pattern="wide_%d" range="1,99999999999"/>
        <animation id="6" pattern="%999d" range="1,1"/>
        <animation id="7" pattern="last_%d" range="1,1000"/>
        <animation id="8" pattern="two_%d_%d" range="1,1"/>
        <animation id="9" pattern="no_number" range="1,1"/>
      </file></a>)");
  testsupport::LogCapture log;
  ASSERT_TRUE(store().fromXml("data/Hostile.xml", true));
  // A pattern needs exactly one integer conversion. This one mixes others in, id 8 has two and id
  // 9 has none, and all three are refused.
  EXPECT_EQ(store().find(1), nullptr);
  EXPECT_TRUE(log.contains("one integer conversion"));
  // The limit is 1000 frames: id 7 with exactly 1000 is kept, while this range would need over two
  // thousand million.
  EXPECT_EQ(store().find(2), nullptr);
  EXPECT_TRUE(log.contains("more than 1000 frames"));
  // 2147483600 + 1000 does not fit in an int, so the stepping has to stop after the first frame
  // instead of wrapping round. Id 4 checks the same at the lower end.
  EXPECT_EQ(store().find(3)->frameNumbers(), std::vector<int>{2147483600});
  EXPECT_EQ(store().find(4)->frameNumbers(), std::vector<int>{-2147483600});
  // 99999999999 does not fit in an int, and the definition is refused rather than played with some
  // other number.
  EXPECT_EQ(store().find(5), nullptr);
  // The width 999 would give a name of 999 characters; it is cut to 255.
  EXPECT_EQ(store().find(6)->frameName(1).size(), 255u);
  EXPECT_EQ(store().find(7)->frameNames().size(), 1000u);
  EXPECT_EQ(store().find(8), nullptr);
  EXPECT_EQ(store().find(9), nullptr);
  // A record built in code (not read from a file) still formats without printf.
  AnimationDef made;
  made.pattern = "%s_%04d";
  // The first conversion yields the frame number although it is written %s. The second yields 0,
  // padded to four digits.
  EXPECT_EQ(made.frameName(3), "3_0000");
}

// The coin sheet of the battle content: twelve frames "coin_drop_%02d.png".
class AnimationItems : public AnimationDefs {
 protected:
  // Built without the store, so each test can choose the speed and events and change the frame
  // range afterwards.
  AnimationDef coin(int fps, std::vector<AnimationEvent> events) {
    AnimationDef def;
    def.id = 77;
    def.plist = "Battle/animations/coin_animation.plist";
    def.pattern = "coin_drop_%02d.png";
    def.firstFrame = 1;
    def.lastFrame = 12;
    def.fps = fps;
    def.events = std::move(events);
    return def;
  }
};

TEST_F(AnimationItems, EventsFireAtTheirFrameTimeAndTheEndOrForcedEndIsHeard) {
  // At 12 frames a second, frame 6 falls at 0.5 s and the twelve frames end at 1 s. The definition
  // is declared before the item and so outlives it.
  const AnimationDef def = coin(12, {{0, "at-once", {}}, {6, "half", {"a", "b"}}});
  std::unique_ptr<AnimationItem> item(AnimationItem::create(&def, false));
  ASSERT_NE(item, nullptr);
  driver->getScene()->addChild(item->getNode());
  std::vector<std::pair<std::string, double>> heard;
  const double start = driver->getClock().now();
  // The listener has to be in place before play, because the event of frame 0 fires inside that
  // call.
  item->listener = [&](AnimationItem*, const std::string& name, const std::vector<std::string>*) {
    heard.emplace_back(name, driver->getClock().now() - start);
  };
  item->play(false);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, "at-once");  // inside play itself
  // 0.45 s is just short of the event at 0.5 s; the next 0.1 s passes it, and 0.6 s more goes
  // beyond the end at 1 s.
  advance(0.45f);
  EXPECT_EQ(heard.size(), 1u);
  advance(0.1f);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1].first, "half");
  advance(0.6f);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[2].first, "end");
  EXPECT_TRUE(item->isEnded());
  item->stop(true);  // ended: no forced end
  EXPECT_EQ(heard.size(), 3u);

  heard.clear();
  // Playing an ended item starts it afresh, so the event of frame 0 is heard again.
  item->play(true);
  item->stop(false);
  item->stop(false);
  ASSERT_EQ(heard.size(), 3u);  // at-once, then a forced end for every stop of a loop
  EXPECT_EQ(heard[1].first, "force-end");
  EXPECT_EQ(heard[2].first, "force-end");
}

TEST_F(AnimationItems, AnItemWhoseFramesAreNotInTheSheetIsNotMade) {
  AnimationDef def = coin(12, {});
  // The sheet ends at frame 12, so 13 is the first name that cannot be found and the one the log
  // has to give.
  def.lastFrame = 40;
  testsupport::LogCapture log;
  EXPECT_EQ(AnimationItem::create(&def, false), nullptr);
  EXPECT_TRUE(log.contains("coin_drop_13.png is not in"));
}

}  // namespace
