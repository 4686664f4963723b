/*
 * Exercises actions, text input, dialogs, progress and scroll bars, counting numbers, fonts and
 * drag and drop on a headless scene. The usual path is to create a widget, add it to the driver's
 * scene, step time with frames or advance, and then read back positions, texts, opacities or
 * recorded draws. Small recorder classes collect the event ids of widgets that report their
 * progress. Nodes that leave the scene during a test are held in a RefPtr when they are inspected
 * afterwards.
 */
#include <limits>

#include "FrameworkTestSupport.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/NullRenderer.h"
#include "engine/scene/nodes/ClippingNode.h"
#include "engine/scene/nodes/Scene.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/services/cFont.h"
#include "framework/widgets/cActions.h"
#include "framework/widgets/cBMFontLabels.h"
#include "framework/widgets/cDragNDrop.h"
#include "framework/widgets/cProgressBar.h"
#include "framework/widgets/cScrollBar.h"
#include "framework/widgets/cScrollView.h"
#include "framework/widgets/cTextField.h"

namespace {

using testsupport::FrameworkTest;

TEST_F(FrameworkTest, ShakeDecaysAndPutsTheNodeBack) {
  engine::Node* node = engine::Node::create();
  node->setPosition({100, 100});
  driver->getScene()->addChild(node);
  node->runAction(cShakeAnimate::createWithStrength(0.5f, 10, 20));
  // One frame gets the action going, so the 15 frames in the loop amount to the 0.25 seconds used
  // below.
  frames(1);
  for (int frame = 0; frame < 15; ++frame) {
    frames(1);
    const engine::Vec2 offset = node->getPosition() - engine::Vec2(100, 100);
    EXPECT_LE(std::abs(offset.x), 10.0f);
    EXPECT_LE(std::abs(offset.y), 20.0f);
  }
  // The strength fades evenly: halfway through the 0.5 seconds, 10 and 20 have dropped to 5 and
  // 10. The extra 0.01 absorbs rounding.
  const engine::Vec2 half = node->getPosition() - engine::Vec2(100, 100);  // 0.25 s in
  EXPECT_LE(std::abs(half.x), 5.01f);
  EXPECT_LE(std::abs(half.y), 10.01f);
  // This takes the time past 0.5 seconds. The comparison is exact, so the shake must restore the
  // stored position and not just end near it.
  advance(0.3f);
  EXPECT_EQ(node->getPosition(), engine::Vec2(100, 100));

  node->runAction(cShakeAnimate::create(1.0f, 30));
  frames(5);
  node->stopAllActions();  // stopped early: back at the start too
  EXPECT_EQ(node->getPosition(), engine::Vec2(100, 100));
}

TEST_F(FrameworkTest, SkewGoesTheShortWayAndInstantActionsActOnTheirTarget) {
  engine::Node* node = engine::Node::create();
  driver->getScene()->addChild(node);
  // From 350 to 10 the direct difference is -340, while the short way is +20. The skew therefore
  // passes 360 and ends at 370, the same angle as 10, without being folded back.
  node->setSkewX(350);
  node->runAction(cSkewTo::create(1.0f, 10));
  advance(0.5f);
  EXPECT_NEAR(node->getSkewX(), 360, 0.5f);  // halfway along +20, not back through 180
  advance(0.6f);
  EXPECT_NEAR(node->getSkewX(), 370, 0.01f);

  engine::Node* hidden = engine::Node::create();
  driver->getScene()->addChild(hidden);
  hidden->runAction(
      engine::Sequence::create(cVisibilityAnimate::create(false, nullptr), cRemoveNodeAnimate::create(nullptr)));
  // The sequence takes the node out of the scene, which would drop the scene's reference. This one
  // keeps it alive for the checks that follow.
  engine::RefPtr<engine::Node> keep(hidden);
  frames(2);
  EXPECT_FALSE(hidden->isVisible());
  EXPECT_EQ(hidden->getParent(), nullptr);
}

TEST_F(FrameworkTest, TextFieldTakesTypedTextUpToItsLimitAndReportsReturn) {
  cTextField* field = cTextField::create("Bree Serif", 28, engine::Size(600, 80));
  field->setMaxLength(12);
  int completed = 0;
  field->setEditCompleteHandler([&] { ++completed; });
  field->setAnchorPoint({0, 0.5f});
  field->setPosition({100, 300});
  driver->getScene()->addChild(field);
  field->openKeyboard();
  driver->typeText("Sir Quellmoor of Fernwick");
  // The limit cuts the typed text after 12 characters, with the blank counted: "Sir " is 4 and
  // "Quellmoo" is 8.
  EXPECT_EQ(field->getString(), "Sir Quellmoo");
  driver->pressKey(engine::KeyCode::KEY_RETURN);
  EXPECT_EQ(completed, 1);
}

TEST_F(FrameworkTest, DialogButtonsRunTheirCallbackAndClose) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  struct Case {
    const char* name;
    bool closeOnOK;
  };
  for (const Case c : {Case{"closes", true}, Case{"stays", false}}) {
    SCOPED_TRACE(c.name);
    cPopupOK* popup = cPopupOK::create();
    int calls = 0;
    popup->setOnOKCallBack([&] { ++calls; }, c.closeOnOK);
    popup->setPosition({window.width / 2, window.height / 2});
    // The closing popup leaves the scene, yet its parent is read after that, so the test holds its
    // own reference.
    engine::RefPtr<cPopupOK> keep(popup);
    driver->getScene()->addChild(popup);
    popup->open();
    advance(0.4f);
    // The point is given in the button's own space and converted once the opening animation is
    // over. It is reused for the second tap, as the popup that stays open does not move.
    const engine::Vec2 ok = popup->getOKButton()->convertToWorldSpace({112, 40});
    driver->tap(ok);
    advance(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(popup->getParent() == nullptr, c.closeOnOK);
    if (!c.closeOnOK) {
      driver->tap(ok);  // a lasting registration: OK works again
      // No frame runs between the tap and this check, so the callback has to be called during the
      // tap itself.
      EXPECT_EQ(calls, 2);
      popup->removeFromParentAndCleanup(true);
    }
  }

  engine::RefPtr<cPopupYesNo> question(cPopupYesNo::create("Bree Serif"));  // kept past its close
  int yes = 0;
  question->setOnYesCallBack([&] { ++yes; });
  question->setPosition({window.width / 2, window.height / 2});
  driver->getScene()->addChild(question.get());
  question->open();
  advance(0.4f);
  const engine::Vec2 yesAt = question->getYesButton()->convertToWorldSpace({112, 40});
  driver->tap(yesAt);
  driver->tap(yesAt);  // one-time registration: the second tap does nothing
  advance(0.3f);
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(question->getParent(), nullptr);
  EXPECT_EQ(cAudio::sharedAudio()->playedEffects().count("audio/sfx/ButtonGeneral.mp3"), 1u);
}

// Walks up the parent chain. A node counts as being within itself, and a null node is within
// nothing, which covers draws that carry no node.
bool isWithin(const engine::Node* node, const engine::Node* ancestor) {
  for (; node; node = node->getParent()) {
    if (node == ancestor) return true;
  }
  return false;
}

// Draw positions of the panel texture's last quad and of each button's first one.
struct DialogDraws {
  std::ptrdiff_t textureLast = -1;
  std::vector<std::ptrdiff_t> buttonFirst;
};

DialogDraws dialogDraws(const engine::NullRenderer& renderer, const engine::Node* panel,
                        const std::vector<const engine::Node*>& buttons) {
  const engine::Node* texture = nullptr;
  for (const engine::Node* child : panel->getChildren()) {
    // The panel texture is recognised by its type, as a direct child of the panel that clips. With
    // several such children the last one would be taken.
    if (dynamic_cast<const engine::ClippingNode*>(child)) texture = child;
  }
  DialogDraws found;
  found.buttonFirst.assign(buttons.size(), -1);
  const auto& draws = renderer.getDraws();
  for (std::size_t i = 0; i < draws.size(); ++i) {
    // Draws that build a stencil only shape the clipping and put nothing on screen, so they must
    // not count as the texture's last quad.
    if (draws[i].buildsStencil || draws[i].kind != engine::RecordedDraw::Kind::Quad) continue;
    const auto at = static_cast<std::ptrdiff_t>(i);
    // Overwriting on each match leaves the last index, while the buttons below keep their first.
    // With texture quads at 3 and 5 and a button drawn at 6 and 7, the result is 5 and 6.
    if (texture && isWithin(draws[i].node, texture)) found.textureLast = at;
    for (std::size_t b = 0; b < buttons.size(); ++b) {
      if (found.buttonFirst[b] < 0 && isWithin(draws[i].node, buttons[b])) found.buttonFirst[b] = at;
    }
  }
  return found;
}

TEST_F(FrameworkTest, DialogButtonsDrawOverThePanelTextureAndNoAnswersOnce) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  engine::RefPtr<cPopupYesNo> question(cPopupYesNo::create("Bree Serif"));
  int yes = 0;
  int no = 0;
  question->setOnYesCallBack([&] { ++yes; });
  question->setOnNoCallBack([&] { ++no; });
  // These popups wait outside the scene while earlier rows run their frames, so the references
  // here are what keeps them alive until their turn.
  engine::RefPtr<cPopup3Button> three(cPopup3Button::create());
  engine::RefPtr<cPopupItemOK> reward(cPopupItemOK::create());
  engine::RefPtr<cPopupLargeOK> large(cPopupLargeOK::create());
  struct Case {
    const char* name;
    cFramedPopup* popup;
    std::vector<const engine::Node*> buttons;
  };
  const Case cases[] = {
      {"yes-no", question.get(), {question->getYesButton(), question->getNoButton()}},
      {"three", three.get(), {three->getButton(0), three->getButton(1), three->getButton(2)}},
      {"reward", reward.get(), {reward->getOKButton()}},
      {"large", large.get(), {large->getOKButton()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.popup->setPosition({window.width / 2, window.height / 2});
    driver->getScene()->addChild(c.popup);
    c.popup->open();
    advance(0.4f);
    const DialogDraws draws = dialogDraws(driver->getNullRenderer(), c.popup->getPanel(), c.buttons);
    // Without this check a missing texture would leave -1, and a button drawn at any index would
    // pass. It also makes a button that was not drawn fail, since its -1 cannot exceed 0 or more.
    ASSERT_GE(draws.textureLast, 0);
    for (std::ptrdiff_t first : draws.buttonFirst) EXPECT_GT(first, draws.textureLast);
    // The question stays open because its No button is tapped after the loop. The others are
    // removed so that none of them covers it.
    if (c.popup != question.get()) c.popup->removeFromParentAndCleanup(true);
  }

  const engine::Vec2 noAt = question->getNoButton()->convertToWorldSpace({112, 40});
  driver->tap(noAt);
  // The second tap follows with no time in between, while the popup is still closing, and must not
  // count as another answer.
  driver->tap(noAt);
  advance(0.3f);
  EXPECT_EQ(no, 1);
  EXPECT_EQ(yes, 0);
  EXPECT_EQ(question->getParent(), nullptr);
}

TEST_F(FrameworkTest, ItemsAndLargeButtonsAreLaidOutFromTheirLists) {
  cPopupItemOK* reward = cPopupItemOK::create();
  // Icons and counts are each centred by the length of their own list, 100 apart. Three icons
  // stand at -100, 0 and +100 from the centre; two counts stand at -50 and +50, so they do not
  // line up with the icons.
  reward->setItems({"a.png", "b.png", "c.png"}, {1, 2});
  const float centre = reward->getPanel()->getContentSize().width / 2;
  ASSERT_EQ(reward->getIconHolder()->getChildrenCount(), 3u);
  EXPECT_FLOAT_EQ(reward->getIconHolder()->getChildren()[0]->getPositionX(), centre - 100);
  EXPECT_FLOAT_EQ(reward->getIconHolder()->getChildren()[2]->getPositionX(), centre + 100);
  EXPECT_FLOAT_EQ(reward->getCountHolder()->getChildren()[1]->getPositionX(), centre + 50);
  // Setting items again replaces the old icons instead of adding to them, and an empty list of
  // counts is accepted.
  reward->setItems({"a.png"}, {});
  EXPECT_EQ(reward->getIconHolder()->getChildrenCount(), 1u);

  // Empty texts produce no button. The two that remain close up in order, so "Second" comes first
  // in the list, and they are placed at 0.66 and 0.33 of a panel 450 high.
  cPopupLargeBtn* choice = cPopupLargeBtn::create("", "Second", "", "Fourth");
  ASSERT_EQ(choice->getUsedButtons().size(), 2u);
  EXPECT_FLOAT_EQ(choice->getPanel()->getContentSize().height, 450);
  EXPECT_EQ(choice->getUsedButtons()[0]->getString(), "Second");
  EXPECT_FLOAT_EQ(choice->getUsedButtons()[0]->getPositionY(), 450 * 0.66f);
  EXPECT_FLOAT_EQ(choice->getUsedButtons()[1]->getPositionY(), 450 * 0.33f);
}

struct ProgressRecorder : engine::Ref, cEventListener {
  template <int Id>
  void on(engine::Ref*) {
    ids.push_back(Id);
  }
  std::vector<int> ids;
  int count(int id) const { return static_cast<int>(std::count(ids.begin(), ids.end(), id)); }
};

TEST_F(FrameworkTest, ProgressBarWrapsPastOneAndCutsToTheValue) {
  cProgressBar* bar =
      cProgressBar::create(nullptr, "image/General_Popup/button.png", engine::Vec2::ZERO, nullptr, 0.8, 0);
  driver->getScene()->addChild(bar);
  auto recorder = engine::makeRef<ProgressRecorder>();
  bar->addEvent(0, recorder.get(), event_handler(ProgressRecorder::on<0>), true);
  bar->addEvent(3, recorder.get(), event_handler(ProgressRecorder::on<3>), true);
  bar->addEvent(4, recorder.get(), event_handler(ProgressRecorder::on<4>), true);
  bar->addEvent(5, recorder.get(), event_handler(ProgressRecorder::on<5>), true);

  // Starting at 0.8, the bar runs up through 1.0 towards 1.6. While it runs, the current value
  // goes on past one and the shown value is that minus 1; at the end the current value is wrapped
  // too, leaving 0.6.
  bar->setProgress(1.6, true);
  EXPECT_EQ(recorder->count(0), 1);
  advance(0.3f);
  EXPECT_GT(bar->getCurrentProgress(), 1.0);
  EXPECT_NEAR(bar->getProgress(), bar->getCurrentProgress() - 1.0, 1e-9);  // shown wrapped
  EXPECT_GT(recorder->count(3), 0);
  advance(0.6f);
  EXPECT_FALSE(bar->isAnimating());
  EXPECT_NEAR(bar->getCurrentProgress(), 0.6, 1e-9);
  // Here 0 is raised when an animation starts and 5 when it reaches its end; 4, used further down,
  // marks one that was cut short.
  EXPECT_EQ(recorder->count(5), 1);

  struct Case {
    double value;
    double shown;
  };
  const double infinity = std::numeric_limits<double>::infinity();
  // Values wrap to their fractional part, but positive whole numbers show a full bar: 2.0 gives
  // 1.0 and 2.5 gives 0.5. Negative values wrap upwards, so -0.25 gives 0.75, and negative whole
  // numbers give 0. A double as large as 1e17 has no fraction left and is treated as whole, and
  // infinity falls back to empty.
  for (const Case c : {Case{1.0, 1.0}, Case{2.0, 1.0}, Case{-0.25, 0.75}, Case{-1.0, 0.0}, Case{2.5, 0.5},
                       Case{1e17, 1.0}, Case{-1e17, 0.0}, Case{infinity, 0.0}}) {
    bar->setProgress(c.value, false);
    EXPECT_NEAR(bar->getProgress(), c.shown, 1e-9) << c.value;
  }
  // A tiny value above zero is still drawn 4 wide, so that it can be told apart from an empty bar,
  // which has no width at all.
  bar->setProgress(0.0001, false);
  EXPECT_FLOAT_EQ(bar->getBar()->getShownSize().width, 4);  // a sliver
  bar->setProgress(0, false);
  EXPECT_FLOAT_EQ(bar->getBar()->getShownSize().width, 0);

  bar->setProgress(0.9, true);
  frames(2);
  bar->setProgress(0.2, false);  // cuts the animation short
  EXPECT_EQ(recorder->count(4), 1);
  bar->setProgress(0.5, true);
  // Three animated calls have been made: to 1.6, 0.9 and 0.5. The calls without animation do not
  // raise the start event.
  EXPECT_EQ(recorder->count(0), 3);
}

TEST(FontMap, GameFontNamesResolveToInstalledFonts) {
  // This test uses no fixture, so it sets the content root itself before loading a map by its
  // relative path.
  engine::FileUtils::getInstance()->setContentRoot(testsupport::kResources);
  EXPECT_EQ(cFont::registerSystemFonts("font/SystemFonts.xml"), 16);
  auto& registry = engine::FontRegistry::getInstance();
  EXPECT_TRUE(registry.isKnown("STHeitiTC-Medium"));
  EXPECT_EQ(registry.resolve("STHeitiTC-Medium").index, 3);
  EXPECT_TRUE(registry.isKnown("font/BreeSerif-Regular.ttf"));
  // The result is the number of fonts registered, and a missing map gives 0 instead of failing.
  EXPECT_EQ(cFont::registerSystemFonts("font/NoSuchMap.xml"), 0);
}

}  // namespace

namespace {

struct NumberRecorder : engine::Ref, cEventListener {
  template <int Id>
  void on(engine::Ref*) {
    ids.push_back(Id);
  }
  std::vector<int> ids;
};

using testsupport::FrameworkTest;

TEST_F(FrameworkTest, CountingNumberEndsExactlyOnItsTarget) {
  cBMFontNumAnim* number = cBMFontNumAnim::create(0, "font/none.fnt");
  driver->getScene()->addChild(number);
  auto recorder = engine::makeRef<NumberRecorder>();
  number->addEvent(0, recorder.get(), event_handler(NumberRecorder::on<0>), true);
  number->addEvent(1, recorder.get(), event_handler(NumberRecorder::on<1>), true);
  number->addEvent(2, recorder.get(), event_handler(NumberRecorder::on<2>), true);

  number->setPrefix("x");
  number->setNumber(100, true, 1.0f, 0.5f);
  // The count lasts 1 second after a delay of 0.5, and 0.45 is just short of that delay. The 90
  // frames below then run well past the end.
  advance(0.45f);
  EXPECT_EQ(number->getLabel()->getString(), "x0");  // still in its delay
  int last = 0;
  for (int frame = 0; frame < 90; ++frame) {
    frames(1);
    // The shown number may pause between frames but must not step back on its way up.
    EXPECT_GE(number->getCurrentNumber(), last);
    last = number->getCurrentNumber();
  }
  EXPECT_EQ(number->getLabel()->getString(), "x100");
  // One start and one end were raised, with no 1 in between, as nothing interrupted this count.
  EXPECT_EQ(recorder->ids, (std::vector<int>{0, 2}));

  number->setNumber(50, true, 1.0f);
  frames(10);
  // The 5 is added to the target of the running count, 50, and not to the number on display, which
  // after 10 frames is still on its way down from 100.
  number->addNumber(5, true, 1.0f);  // counts on toward 55 from the number shown
  EXPECT_EQ(number->getEndNumber(), 55);
  // Setting a number without animation stops the count at once: event 1 reports the interruption
  // and the label jumps to the new value with its prefix kept.
  number->setNumber(7, false);  // cut short
  EXPECT_EQ(recorder->ids.back(), 1);
  EXPECT_EQ(number->getLabel()->getString(), "x7");
  EXPECT_FALSE(number->isCounting());
}

}  // namespace

namespace {

using testsupport::FrameworkTest;

class WorldItem : public cDragDropItem {
 public:
  static WorldItem* create() {
    auto* item = new WorldItem();
    item->init();
    // The caller gets a pointer it does not own. The item lives on once it is added to a parent or
    // held by a reference.
    item->autorelease();
    return item;
  }
  engine::Vec2 getWorldPos() const override { return WidgetHelper::GetWorldPos(this); }
};

TEST_F(FrameworkTest, DraggedItemsLandInARegionOrGoBack) {
  engine::Node* home = engine::Node::create();
  engine::Node* layer = engine::Node::create();
  engine::Node* slot = engine::Node::create();
  slot->setContentSize({100, 100});
  slot->setPosition({500, 500});
  for (engine::Node* node : {home, layer, slot}) driver->getScene()->addChild(node);

  cDragNDrop drag;
  drag.setDrapDropLayer(layer);
  drag.addRegion(slot, "slot", nullptr);
  struct Case {
    const char* name;
    engine::Vec2 move;
    int restriction;
    bool accept;
    bool lands;
  };
  // The rows cover a drop the handler accepts, one that misses the region, one the handler
  // refuses, and a restricted drag. Restriction 1 blocks the sideways part, so the same move that
  // reaches the slot in the first row misses it in the last.
  for (const Case c :
       {Case{"into the slot", {450, 450}, 0, true, true}, Case{"outside", {100, 100}, 0, true, false},
        Case{"refused", {450, 450}, 0, false, false}, Case{"vertical only", {450, 450}, 1, true, false}}) {
    SCOPED_TRACE(c.name);
    WorldItem* item = WorldItem::create();
    item->setPosition({100, 100});
    home->addChild(item);
    item->setDragRestriction(c.restriction);
    // The handler is set anew for each row because it captures the row's own case by reference,
    // and that does not outlive the pass.
    drag.setDropHandler([&](cDragDropItem*, cDropRegion*) { return c.accept; });
    drag.pickItem(item);
    // While it is dragged, the item hangs on the drag layer instead of its home. Each drop must
    // therefore give it a new parent, either the slot or the home it came from.
    EXPECT_EQ(item->getParent(), layer);
    drag.onTouchMoved(c.move);
    drag.onTouchEnded({});
    // Leaves time for an item that was not accepted to travel back before its parent and position
    // are checked.
    advance(0.3f);
    EXPECT_EQ(item->getParent(), c.lands ? slot : home);
    // Landed items sit at the slot's centre; the others where they started.
    EXPECT_EQ(item->getPosition(), c.lands ? engine::Vec2(50, 50) : engine::Vec2(100, 100));
    EXPECT_FALSE(item->isDragging());
    item->removeFromParentAndCleanup(true);
  }
}

}  // namespace

namespace {

using testsupport::FrameworkTest;

TEST_F(FrameworkTest, ScrollBarShowsTheShareOnShowAndFadesAfterScrolling) {
  cScrollView* list = cScrollView::create(engine::Size(400, 300));
  list->setContentSize(engine::Size(400, 900));
  driver->getScene()->addChild(list);
  cScrollBar* bar = cScrollBar::create(list, "image/CharacterDetail/card.png", "image/CharacterDetail/card.png",
                                       engine::Size(10, 300));
  driver->getScene()->addChild(bar);
  bar->setScrollBarAutoFadeInOut(true);
  // The view shows 300 of 900, so the bar takes a third of its 300 high track, which is 100. With
  // fading on, it stays invisible until something scrolls.
  EXPECT_NEAR(bar->getBar()->getBoundingBox().size.height, 100, 0.01);  // a third of the track
  EXPECT_EQ(bar->getBar()->getOpacity(), 0);
  list->setContentOffset(engine::Vec2(0, -300));
  // The bar is told about the scroll by hand here. After 0.4 seconds it has faded in fully, and
  // with no further scrolling it is gone again 1.5 seconds later.
  bar->scrollViewDidScroll(list);
  advance(0.4f);
  EXPECT_TRUE(bar->isShown());
  EXPECT_EQ(bar->getBar()->getOpacity(), 255);
  advance(1.5f);
  EXPECT_FALSE(bar->isShown());
  EXPECT_EQ(bar->getBar()->getOpacity(), 0);
}

}  // namespace
