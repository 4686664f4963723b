// The battle content through the engine's own readers: every sheet loads with its texture
// and holds every frame the animation files name, every picture and bitmap font loads, and
// a stage built from the placeholders and drawn offscreen shows its units, labels and cards.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/BMFontCache.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Scene.h"
#include "engine/scene/testing/TestDriver.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Used by position: the stage takes the first for numbers and the second for card names, so the
// order matters. The font test loads all four.
const char* const kFonts[] = {"font/KingthingsOrgaica/42s.fnt", "font/PlantagenetCherokee/24s.fnt",
                              "font/PlantagenetCherokee/26s.fnt", "font/BreeSerifRegular/26.fnt"};

// The engine's file lookup and caches are shared by the whole process, so this fixture points them
// at the real content before a test and empties them after it.
class BattleContentEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::getInstance()->setSearchPaths({});
    FileUtils::getInstance()->setContentRoot(QUELLMOOR_RESOURCES_DIR);
    // Paths looked up by an earlier test must not answer for this content root.
    FileUtils::getInstance()->purgeCachedEntries();
    // The sink captures this fixture, so it has to be removed before the fixture goes.
    setLogSink([this](LogLevel level, std::string_view tag, std::string_view message) {
      if (level >= LogLevel::Warning) problems.push_back(std::string(tag) + ": " + std::string(message));
    });
  }
  void TearDown() override {
    // Removed first, so messages logged while the caches empty are not collected.
    setLogSink({});
    // Emptied from the users downwards: pooled objects, then frames and fonts, then the textures.
    AutoreleasePool::getInstance()->clear();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    BMFontCache::getInstance()->purge();
    // A load still under way could otherwise put its texture into the cache after it was emptied.
    TextureCache::getInstance()->waitForPendingLoads();
    TextureCache::getInstance()->removeAllTextures();
  }

  // Content files under a folder of Resources/ with one of the extensions, relative to Resources/.
  static std::vector<std::string> filesUnder(const std::string& folder, std::set<std::string> extensions) {
    std::vector<std::string> found;
    const fs::path root(QUELLMOOR_RESOURCES_DIR);
    // Throws when the folder is missing, so a wrong path fails the test instead of giving an empty
    // list that passes.
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      // The extension includes its dot and its case counts: ".png" does not match ".PNG".
      if (entry.is_regular_file() && extensions.count(entry.path().extension().string())) {
        found.push_back(fs::relative(entry.path(), root).generic_string());
      }
    }
    return found;
  }

  // Messages of level Warning and above, as "tag: message". The tests expect none by their end, so
  // a load that works but complains fails too.
  std::vector<std::string> problems;
};

// One animation: pattern is a printf format that takes a frame number, and the numbers run from
// first to last by step. A negative step counts down.
struct AnimationRecord {
  std::string plist, pattern;
  int id = 0, first = 0, last = 0, step = 1;
};

// The definitions of data/Animation.xml and the files it includes.
std::vector<AnimationRecord> readAnimations(const std::string& name, std::set<std::string>& seen) {
  std::vector<AnimationRecord> records;
  // A file already read gives nothing, which ends include cycles and keeps a file included twice
  // from being counted twice.
  if (!seen.insert(name).second) return records;
  tinyxml2::XMLDocument document;
  const std::string text = FileUtils::getInstance()->getStringFromFile("data/" + name);
  if (document.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) {
    // ADD_FAILURE rather than an ASSERT, which cannot be used in a function that returns a value.
    ADD_FAILURE() << "cannot parse data/" << name;
    return records;
  }
  const tinyxml2::XMLElement* root = document.RootElement();
  for (auto* include = root->FirstChildElement("include"); include; include = include->NextSiblingElement("include")) {
    // Included files come first, so their records stand before this file's own.
    for (AnimationRecord& record : readAnimations(include->Attribute("file"), seen)) records.push_back(record);
  }
  for (auto* file = root->FirstChildElement("file"); file; file = file->NextSiblingElement("file")) {
    for (auto* animation = file->FirstChildElement("animation"); animation;
         animation = animation->NextSiblingElement("animation")) {
      AnimationRecord record;
      record.plist = file->Attribute("plist");
      record.pattern = animation->Attribute("pattern");
      record.id = animation->IntAttribute("id");
      record.step = animation->IntAttribute("step", 1);
      // A range of "1,8" gives first 1 and last 8.
      std::sscanf(animation->Attribute("range"), "%d,%d", &record.first, &record.last);
      records.push_back(record);
    }
  }
  return records;
}

TEST_F(BattleContentEngineTest, EverySheetLoadsAndHoldsTheFramesItsAnimationsName) {
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  for (const std::string& plist : filesUnder("image", {".plist"})) {
    // All sheets go into one cache before any frame is looked up, so a frame is found whichever
    // sheet holds it.
    EXPECT_TRUE(frames->addSpriteFramesWithFile(plist)) << plist;
  }
  std::set<std::string> seen;
  const std::vector<AnimationRecord> animations = readAnimations("Animation.xml", seen);
  // Without this floor, a definition file that yields nothing would let the loop below pass
  // unchecked.
  EXPECT_GT(animations.size(), 500u);
  for (const AnimationRecord& record : animations) {
    // A step of zero would keep the loop below from ending.
    ASSERT_NE(record.step, 0) << record.id;
    // The direction follows the sign of step: 1 to 6 by 2 visits 1, 3, 5, and 5 to 1 by -2 visits
    // 5, 3, 1.
    for (int n = record.first; record.step > 0 ? n <= record.last : n >= record.last; n += record.step) {
      char name[128];
      std::snprintf(name, sizeof name, record.pattern.c_str(), n);
      EXPECT_NE(frames->getSpriteFrameByName(name), nullptr) << "animation " << record.id << " frame " << name;
    }
  }
  // front() is evaluated only when the check fails, so it is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(BattleContentEngineTest, EveryPictureAndBitmapFontLoads) {
  for (const std::string& picture : filesUnder("image", {".png", ".jpg"})) {
    Texture2D* texture = TextureCache::getInstance()->addImage(picture);
    // An ASSERT, because the next line uses the pointer.
    ASSERT_NE(texture, nullptr) << picture;
    EXPECT_GT(texture->getPixelsWide(), 0) << picture;
  }
  // Code names sheets by their ".pvr.ccz"; the picture beside it answers.
  EXPECT_NE(TextureCache::getInstance()->addImage("image/Battle/main_ui.pvr.ccz"), nullptr);
  for (const char* font : kFonts) {
    // Mixes digits, signs, a space and a question mark, so the size checks below need more than
    // one kind of glyph.
    Label* label = Label::createWithBMFont(font, "+12 -3 ?");
    ASSERT_NE(label, nullptr) << font;
    EXPECT_GT(label->getContentSize().width, 40.0f) << font;
    EXPECT_GT(label->getContentSize().height, 16.0f) << font;
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
}

// A stage of six units with their life frames, a hand of cards and the coin, drawn for real.
class BattleContentPreviewTest : public BattleContentEngineTest {
 protected:
  // An area to measure once the stage is drawn, with a name for the failure message. It must lie
  // inside the 1334 by 750 view, since changed() does no bounds check.
  struct Box {
    const char* what;
    float x, y, w, h;  // world rectangle, origin bottom-left
  };

  void SetUp() override {
    // The content root and log sink come first, so problems while the view is created are recorded
    // as well.
    BattleContentEngineTest::SetUp();
    driver = std::make_unique<TestDriver>();
    view = GLView::create(GLView::Options{"battle content", 1334, 750, true});
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp, before the base class empties the caches.
    view.reset();
    driver.reset();
    BattleContentEngineTest::TearDown();
  }

  // Places a node under parent, or under the running scene when parent is null. The position is in
  // the parent's coordinates. A null node fails the test and is returned as null.
  Node* add(Node* node, Vec2 at, Node* parent = nullptr) {
    EXPECT_NE(node, nullptr);
    if (!node) return nullptr;
    node->setPosition(at);
    (parent ? parent : static_cast<Node*>(driver->getScene()))->addChild(node);
    return node;
  }
  Label* label(const char* font, const std::string& text, Vec2 at, float scale, Node* parent) {
    Label* made = Label::createWithBMFont(font, text);
    add(made, at, parent);
    // A label that could not be made was already reported by add().
    if (made) made->setScale(scale);
    return made;
  }

  // Builds a unit around the point it stands on and notes two boxes that must show something
  // later. Nodes are added back to front: the shadow, the unit, then the life frame with its heart
  // and number.
  void addUnit(int id, const char* row, int life, Vec2 at, bool flipped) {
    add(Sprite::create("image/Battle/character_shadow.png"), at);
    auto* unit = Sprite::createWithSpriteFrameName(std::to_string(id) + "_idle_01.png");
    // Leaves only this helper; the test goes on with the other units.
    ASSERT_NE(unit, nullptr) << id;
    // The anchor sits just above the picture's lower edge, so the unit stands on the given point
    // instead of being centred on it.
    unit->setAnchorPoint(Vec2(0.5f, 0.08f));
    unit->setFlippedX(flipped);
    unit->setScale(1.2f);
    add(unit, at);
    Node* frame = add(Sprite::create(std::string("image/Battle/hp_") + row + ".png"), at + Vec2(0, 165));
    // The heart and the number are children of the frame, so they move with it.
    add(Sprite::create("image/Battle/heart_life.png"), Vec2(26, 20), frame);
    label(kFonts[0], std::to_string(life), Vec2(56, 22), 0.65f, frame);
    // For the unit at (560, 300) this covers x 520 to 600 and y 320 to 420.
    units.push_back({"unit", at.x - 40, at.y + 20, 80, 100});
    // For the same unit, x 562 to 582 and y 457 to 473: a small area around the number.
    units.push_back({"life label", at.x + 2, at.y + 157, 20, 16});
  }

  void addCard(const char* frameColour, const char* name, int cost, int damage, Vec2 at) {
    // An empty node holds the card together; the offsets below are relative to its position.
    Node* card = add(Node::create(), at);
    add(Sprite::create("image/Cards/SkillCard/default.jpg"), Vec2(0, -8), card)->setScale(0.85f);
    add(Sprite::create(std::string("image/General_UI/CardFrames/small_card_frame_") + frameColour + ".png"), Vec2(),
        card);
    add(Sprite::create("image/Battle/card_frame3.png"), Vec2(0, -63), card);
    label(kFonts[0], std::to_string(damage), Vec2(0, -63), 0.75f, card);
    add(Sprite::create("image/Battle/mana_stone.png"), Vec2(0, 62), card);
    label(kFonts[0], std::to_string(cost), Vec2(0, 62), 1.0f, card);
    Label* title = label(kFonts[1], name, Vec2(0, -10), 0.8f, card);
    // Longer names wrap instead of running over the card's edge.
    if (title) title->setMaxLineWidth(100);
    // For the first card at (430, 85), x 400 to 460 and y 69 to 81.
    units.push_back({"card name", at.x - 30, at.y - 16, 60, 12});
  }

  // Share of the pixels inside a box that the stage changed from the bare background.
  double changed(const Box& box) const {
    int differing = 0, total = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y) {
      for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x) {
        // Boxes count y from the bottom while the pixel rows start at the top: in a picture 750
        // high, y = 0 is row 749. Each pixel takes 4 bytes.
        const std::size_t at = (static_cast<std::size_t>(pixels.getHeight() - 1 - y) * pixels.getWidth() + x) * 4;
        int delta = 0;
        // Sums the first three channels and leaves the fourth out. Both pictures must have the
        // same size, as one index serves both.
        for (int c = 0; c < 3; ++c) delta += std::abs(pixels.getPixels()[at + c] - bare.getPixels()[at + c]);
        // Small differences do not count: 10 in each channel gives 30 and is ignored, 31 in total
        // counts.
        differing += delta > 30;
        ++total;
      }
    }
    // An empty box gives 0 instead of dividing by zero.
    return total ? static_cast<double>(differing) / total : 0.0;
  }

  std::unique_ptr<TestDriver> driver;
  std::unique_ptr<GLView> view;
  // bare is read with only the background on the stage, pixels with everything on it.
  Image bare, pixels;
  // Filled by addUnit and addCard as they build the stage.
  std::vector<Box> units;
};

TEST_F(BattleContentPreviewTest, AStageOfPlaceholdersShowsItsUnitsLabelsAndCards) {
  for (const char* plist :
       {"image/Hero/1001/1001.plist", "image/Hero/1005/1005.plist", "image/Hero/1002/1002.plist",
        "image/Hero/1003/1003.plist", "image/Hero/1010/1010.plist", "image/Hero/1006/1006.plist",
        "image/Battle/animations/coin_animation.plist", "image/Battle/animations/status_icons.plist"}) {
    // The sheets must be loaded before any sprite is created by frame name.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist)) << plist;
  }
  Node* background = add(Sprite::create("image/Battle/BG/bg01.png"), Vec2());
  background->setAnchorPoint(Vec2());
  background->setScale(2.0f);
  driver->advance(1);
  // Read before anything else is added; taken later, it would hide the very changes the test
  // measures.
  bare = view->getRenderer().readFramePixels();

  const struct {
    int id;
    const char* row;
    int life;
    float x;
  } sides[] = {{1001, "frontrow", 32, 560}, {1005, "midrow", 30, 420}, {1002, "backrow", 24, 280},
               {1003, "frontrow", 36, 774}, {1010, "midrow", 28, 914}, {1006, "backrow", 26, 1054}};
  // 667 is half the view's width: the units at 774, 914 and 1054 are flipped, those at 280, 420
  // and 560 are not.
  for (const auto& side : sides) addUnit(side.id, side.row, side.life, Vec2(side.x, 300), side.x > 667);
  const char* names[] = {"Steel Flurry", "Radiant Jab", "Hex Bolt", "Battle Focus", "Dark Ward"};
  const char* colours[] = {"brown", "brown", "brown", "blue", "red"};
  // Runs from cost 1 and damage 1 at x 430 to cost 5 and damage 9 at x 910.
  for (int i = 0; i < 5; ++i) addCard(colours[i], names[i], i + 1, 2 * i + 1, Vec2(430 + 120 * i, 85));
  add(Sprite::createWithSpriteFrameName("coin_sword_01.png"), Vec2(667, 560));
  for (int i = 0; i < 3; ++i) {
    // Gives status_2002_01, status_2006_01 and status_2010_01, 40 apart.
    add(Sprite::createWithSpriteFrameName("status_" + std::to_string(2002 + 4 * i) + "_01.png"),
        Vec2(520 + 40 * i, 500));
  }
  driver->advance(1);
  pixels = view->getRenderer().readFramePixels();

  for (const Box& box : units) {
    // In a unit's box of 80 by 100, more than 1200 of the 8000 pixels must differ.
    EXPECT_GT(changed(box), 0.15) << box.what << " at " << box.x << "," << box.y;
  }
  // The counter-check: an area with nothing added must stay nearly unchanged, so the differences
  // above come from the added nodes and not from a shift of the whole picture.
  EXPECT_LT(changed({"sky", 20, 700, 200, 40}), 0.01) << "the bare sky stays bare";
  quellmoor::test::TempFolder folder;
  EXPECT_TRUE(pixels.saveToPng(folder.path() + "/battle_content.png"));
  // The picture above goes with its folder; set this variable to a path to keep one for looking
  // at.
  if (const char* keep = std::getenv("QUELLMOOR_BATTLE_CONTENT_PREVIEW")) pixels.saveToPng(keep);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
}  // namespace engine
