// What the card and text widgets show: cost colours, the damage panel, the bounce of a
// damage number frame by frame.
#include <memory>

#include "FrameworkTestSupport.h"
#include "ScreenPixels.h"
#include "battle_view/widgets/CardFace.h"
#include "battle_view/widgets/DamageTextWidget.h"
#include "engine/core/RefPtr.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Layer.h"
#include "engine/scene/nodes/Scene.h"
#include "framework/core/cLocalization.h"
#include "framework/services/cFont.h"

namespace {

// Each row feeds computeCardFace a printed and a current cost, then how the card presents its
// damage. The cost turns yellow above the printed one (3 to 4), green below it (3 to 2), and stays
// white when equal.
TEST(CardFace, TheCostIsColouredAgainstThePrintedOneAndTheDamagePanelFollowsThePresentation) {
  struct Row {
    int printed, current;
    CardDamagePresent present;
    // Decides the panel only for Fixed: the last row is Fixed without it and shows no panel, while
    // a Variable card shows "?" either way.
    bool damagesEnemies;
    // A Fixed card shows the sum, so 5 with a boost of 2 reads "7" in green. A Variable card shows
    // a white "?" even with a boost of 4.
    int base, boost;
    const char* cost;
    engine::Color3B costColor;
    bool damageVisible;
    const char* damage;
    engine::Color3B damageColor;
  };
  const engine::Color3B white = engine::Color3B::WHITE, yellow(255, 255, 64), green(128, 255, 128);
  const Row rows[] = {
      {3, 3, CardDamagePresent::Fixed, true, 5, 0, "3", white, true, "5", white},
      {3, 4, CardDamagePresent::Fixed, true, 5, 0, "4", yellow, true, "5", white},
      {3, 2, CardDamagePresent::Fixed, true, 5, 2, "2", green, true, "7", green},
      {3, 3, CardDamagePresent::Variable, true, 5, 4, "3", white, true, "?", white},
      {3, 3, CardDamagePresent::Variable, false, 0, 0, "3", white, true, "?", white},
      {3, 3, CardDamagePresent::None, true, 5, 0, "3", white, false, "", white},
      {2, 2, CardDamagePresent::Fixed, false, 0, 0, "2", white, false, "", white},
  };
  for (const Row& row : rows) {
    const CardFace face =
        computeCardFace(row.printed, row.current, row.present, row.damagesEnemies, row.base, row.boost);
    EXPECT_EQ(face.costText, row.cost);
    EXPECT_EQ(face.costColor, row.costColor) << row.printed << "->" << row.current;
    EXPECT_EQ(face.damageVisible, row.damageVisible) << row.cost << " " << row.damage;
    EXPECT_EQ(face.damageText, row.damage);
    EXPECT_EQ(face.damageColor, row.damageColor) << row.damage;
  }
}

// Adds nothing to the framework fixture; it only groups the damage text tests under a name of
// their own.
class DamageTexts : public testsupport::FrameworkTest {};

// The test calls update itself, one sixtieth of a second at a time, so that every height and
// change of force can be read between steps.
TEST_F(DamageTexts, ABounceRisesByNineEightSevenFallsAndBouncesWithTheDampedForces) {
  auto* text = DamageTextWidget::create({0, 0}, 12, engine::Color3B::WHITE, DamageTextAnimationType::Bounce);
  text->doAnimation();
  EXPECT_FLOAT_EQ(text->getScaleX(), 1.2f);
  std::vector<float> heights;
  std::vector<float> forces;
  // The motion is over once the force reaches zero. The cap of 200 frames ends the loop if that
  // never happens, and the checks on the recorded forces then fail.
  for (int frame = 0; frame < 200 && text->getUpForce() > 0; ++frame) {
    const float before = text->getUpForce();
    text->update(1.0f / 60.0f);
    heights.push_back(text->getTextY());
    // Only changes are recorded. Five entries for the whole motion mean that the force holds
    // during a flight and is damped once per landing, not once per frame.
    if (text->getUpForce() != before) forces.push_back(text->getUpForce());
  }
  // The size checks are assertions because the lines after them index into the vectors.
  ASSERT_GE(heights.size(), 3u);
  // Heights add up the rises: 9, then 9 + 8 = 17, then 17 + 7 = 24.
  EXPECT_FLOAT_EQ(heights[0], 9);
  EXPECT_FLOAT_EQ(heights[1], 17);
  EXPECT_FLOAT_EQ(heights[2], 24);
  ASSERT_EQ(forces.size(), 5u);
  // Each force is 0.65 of the one before: 6.5 gives 4.225, then 2.74625, then 1.7850625. The next
  // would be about 1.16, which is cut to zero.
  EXPECT_NEAR(forces[0], 6.5f, 1e-4f);
  EXPECT_NEAR(forces[1], 4.225f, 1e-4f);
  EXPECT_NEAR(forces[2], 2.74625f, 1e-4f);
  EXPECT_NEAR(forces[3], 1.7850625f, 1e-4f);
  EXPECT_FLOAT_EQ(forces[4], 0);  // 1.16 is below the threshold: the motion stops
  // It rests in place until its display time is over; then the screen fades it out.
  EXPECT_GT(text->getRemainingDisplayTime(), 0.0f);
  // One more second of updates has to use up whatever display time was left when the bounce
  // stopped.
  for (int frame = 0; frame < 60; ++frame) text->update(1.0f / 60.0f);
  EXPECT_LE(text->getRemainingDisplayTime(), 0.0f);
}

TEST_F(DamageTexts, RiseAndPopRemoveThemselves) {
  auto* parent = engine::Node::create();
  // The test's own reference keeps the parent valid for counting its children after the frames
  // have run.
  engine::RefPtr<engine::Node> keep(parent);
  driver->getScene()->addChild(parent);
  auto* rise = DamageTextWidget::create({0, 0}, "+4", engine::Color3B::GREEN, DamageTextAnimationType::Rise);
  auto* pop = DamageTextWidget::create({0, 0}, "3", engine::Color3B::MAGENTA, DamageTextAnimationType::Pop);
  parent->addChild(rise);
  parent->addChild(pop);
  rise->doAnimation();
  pop->doAnimation();
  advance(0.5f);
  // Both texts must still be there after 0.5 s and gone by 1.1 s, so the removal is bounded from
  // both sides without fixing its exact moment.
  EXPECT_EQ(parent->getChildrenCount(), 2u);
  advance(0.6f);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// Words float in the bitmap fonts only where the locale writes with their letters; other
// scripts take the locale's system font, outlined. Numbers are always in the bitmap font.
TEST_F(DamageTexts, EachLocaleWritesItsWordsInAFontThatHasItsLetters) {
  struct Case {
    LocaleId locale;
    // Picks the create overload: true passes the integer 7, false the string "Stun".
    bool number;
    DamageTextAnimationType type;
    engine::Label::Kind kind;
    float size;
    const char* systemFont;  // for system-font labels
  };
  using Type = DamageTextAnimationType;
  using Kind = engine::Label::Kind;
  // Words are 26 high for Rise and 42 for Bounce and Pop, in either kind of font. Numbers stay at
  // 42 even for Rise, as the last row shows: under locale 7 a rising word is a system font at 26,
  // a rising number a bitmap font at 42.
  const Case cases[] = {
      {0, false, Type::Rise, Kind::BMFont, 26, ""},
      {0, false, Type::Bounce, Kind::BMFont, 42, ""},
      {0, false, Type::Pop, Kind::BMFont, 42, ""},
      {3, false, Type::Rise, Kind::BMFont, 26, ""},
      {13, false, Type::Rise, Kind::BMFont, 26, ""},
      {11, false, Type::Bounce, Kind::BMFont, 42, ""},
      {7, false, Type::Rise, Kind::SystemFont, 26, "HiraKakuProN-W6"},
      {1, false, Type::Bounce, Kind::SystemFont, 42, "STHeitiTC-Medium"},
      {12, false, Type::Pop, Kind::SystemFont, 42, "ArialMT"},
      {14, false, Type::Rise, Kind::SystemFont, 26, "GeezaPro"},
      {7, true, Type::Bounce, Kind::BMFont, 42, ""},
      {7, true, Type::Rise, Kind::BMFont, 42, ""},
  };
  cLocalization* texts = cLocalization::sharedLocalization();
  for (const Case& c : cases) {
    SCOPED_TRACE("locale " + std::to_string(c.locale) + (c.number ? ", number" : ", word") + ", type " +
                 std::to_string(static_cast<int>(c.type)));
    // The locale has to be set before the text is created, since the font is chosen then.
    texts->setLocale(c.locale);
    engine::RefPtr<DamageTextWidget> text(
        c.number ? DamageTextWidget::create({0, 0}, 7, engine::Color3B::WHITE, c.type)
                 : DamageTextWidget::create({0, 0}, "Stun", engine::Color3B::WHITE, c.type));
    engine::Label* label = text->getTextLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getKind(), c.kind);
    EXPECT_FLOAT_EQ(label->getFontSize(), c.size);
    if (c.kind == Kind::SystemFont) {
      EXPECT_EQ(label->getSystemFontName(), c.systemFont);
      EXPECT_EQ(label->getOutlineSize(), 1);
      EXPECT_EQ(label->getOutlineColor(), engine::Color4B::BLACK);
    }
  }
  // The localization object is shared, so locale 0 is put back for whatever runs next.
  texts->setLocale(0);
}

// Drawn: a Japanese status word reads in the system font that has its letters, an English
// one in the small bitmap font beside it.
TEST_F(DamageTexts, DrawnEachLocalesWordReadsInItsOwnLetters) {
  std::unique_ptr<engine::GLView> view = engine::GLView::create(engine::GLView::Options{"words", 1334, 750, true});
  ASSERT_NE(view, nullptr);
  cFont::registerSystemFonts("font/SystemFonts.xml");
  engine::Scene* stage = engine::Scene::create();
  engine::Director::getInstance()->runWithScene(stage);
  // Added at -1 so that the backdrop lies behind the words, which are added at the default order.
  stage->addChild(engine::LayerColor::create({60, 70, 60, 255}), -1);
  cLocalization* texts = cLocalization::sharedLocalization();
  texts->setLocale(7);
  // Created while locale 7 is set. The switch to 0 just below does not change its font, which lets
  // both kinds stand in one frame.
  auto* japanese = DamageTextWidget::create({400, 375}, "\u30b9\u30bf\u30f3", engine::Color3B::YELLOW,
                                            DamageTextAnimationType::Rise);
  texts->setLocale(0);
  auto* english = DamageTextWidget::create({900, 375}, "Stun", engine::Color3B::YELLOW, DamageTextAnimationType::Rise);
  for (DamageTextWidget* text : {japanese, english}) {
    text->setScale(3);  // large enough to tell the glyphs apart
    // doAnimation is not called here, so the words stay where they were put while the frame is
    // captured.
    text->setVisible(true);
    stage->addChild(text);
  }
  engine::Director::getInstance()->setRenderer(&view->getRenderer());
  frames(2);
  // The screenshot and pixel reading are called on the GL renderer type; a cast to a reference
  // throws if the view holds another kind.
  auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
  ASSERT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder(writable.string()) + "/status-words.png"));
  const engine::Image frame = renderer.readFramePixels();
  // The view owns the renderer and is destroyed when the test returns, so the director must let go
  // of it first.
  engine::Director::getInstance()->setRenderer(nullptr);
  struct Word {
    DamageTextWidget* text;
    const char* shown;
    const char* other;
  };
  // A word must match its own text above 0.75 and also beat a different word measured on the same
  // label by more than 0.02. With 0.80 against 0.79 it would fail, because the score would not
  // tell the two words apart.
  for (const Word& word : {Word{japanese, "\u30b9\u30bf\u30f3", "\u6c88\u9ed9"}, Word{english, "Stun", "Slow"}}) {
    engine::Label* label = word.text->getTextLabel();
    const double score = screen_pixels::textLikeness(frame, label, word.shown);
    EXPECT_GT(score, 0.75) << word.shown;
    EXPECT_GT(score - screen_pixels::textLikeness(frame, label, word.other), 0.02)
        << word.shown << " vs " << word.other;
  }
  EXPECT_EQ(japanese->getTextLabel()->getKind(), engine::Label::Kind::SystemFont);
  EXPECT_EQ(english->getTextLabel()->getKind(), engine::Label::Kind::BMFont);
}

}  // namespace
