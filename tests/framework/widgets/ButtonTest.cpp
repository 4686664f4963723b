/*
 * Plays touches through the test driver and compares the event ids that buttons raise with the
 * expected sequences. EventRecorder subscribes to ids 0 to 9 of a button and keeps them in order
 * of arrival, and the fixture places one such button in the scene for each test. Further tests put
 * buttons in a scroll view and under a popup, and check press effects and radio groups. The switch
 * that turns all buttons off is static and shared by all of them, so the order in which it is set
 * and restored matters.
 */
#include <utility>

#include "FrameworkTestSupport.h"
#include "engine/scene/nodes/Layer.h"
#include "engine/scene/nodes/Scene.h"
#include "framework/dialogs/cPopupView.h"
#include "framework/widgets/cEffectButton.h"
#include "framework/widgets/cScrollView.h"

namespace {

using testsupport::FrameworkTest;

// Records every ButtonEvent id a button raises, in order.
class EventRecorder : public engine::Ref, public cEventListener {
 public:
  void listenTo(cButton* button) { add<0, 1, 2, 3, 4, 5, 6, 7, 8, 9>(button); }
  // The callback gets only a Ref and not the id that was raised, so the id is baked into the
  // function as a template argument, giving one handler per event.
  template <int Id>
  void on(engine::Ref*) {
    ids.push_back(Id);
  }
  std::vector<int> ids;

 private:
  template <int... Ids>
  void add(cButton* button) {
    (button->addEvent(Ids, this, event_handler(EventRecorder::on<Ids>), true), ...);
  }
};

// Drops the repeated drag-inside events so that sequences read as in the table.
std::vector<int> collapsed(const std::vector<int>& ids) {
  std::vector<int> out;
  for (int id : ids) {
    // Only neighbouring repeats are dropped: 0, 1, 1, 3, 2, 1 becomes 0, 1, 3, 2, 1. The second
    // visit to the button therefore stays visible in the sequence.
    if (id == kButtonDragInside && !out.empty() && out.back() == kButtonDragInside) continue;
    out.push_back(id);
  }
  return out;
}

class ButtonTest : public FrameworkTest {
 public:  // the gesture table plays on the fixture
  void SetUp() override {
    FrameworkTest::SetUp();
    scene = driver->getScene();
    button = cButton::create(200, 100, true);
    // With the anchor at the bottom left, the position is the button's lower left corner, which
    // the points inside and outside rely on.
    button->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    button->setPosition({500, 300});  // covers 500..700 x 300..400
    scene->addChild(button);
    recorder = engine::makeRef<EventRecorder>();
    recorder->listenTo(button);
  }
  engine::Scene* scene = nullptr;
  cButton* button = nullptr;
  engine::RefPtr<EventRecorder> recorder;
  const engine::Vec2 inside{600, 350};
  const engine::Vec2 outside{900, 350};
};

// Each row plays one gesture on a fresh button and lists the ids it must raise. The 0.3 seconds at
// the end of a row let a delayed event arrive: a quick tap gives 0 and 4 at once, and 7 only after
// the double tap window has passed without a second tap.
TEST_F(ButtonTest, GestureTableThroughTheRealTouchDispatch) {
  struct Gesture {
    const char* name;
    std::function<void(ButtonTest&)> play;
    std::vector<int> expected;
  };
  const std::vector<Gesture> gestures = {
      {"quick tap",
       [](ButtonTest& t) {
         t.driver->tap(t.inside);
         t.advance(0.3f);
       },
       {0, 4, 7}},
      {"hold past the tap window",
       [](ButtonTest& t) {
         t.driver->touchBegan(t.inside);
         // Holding for 0.3 seconds outlasts the tap window, so 9 is raised while the finger is
         // still down and the release brings 4 without a later 7.
         t.advance(0.3f);
         t.driver->touchEnded(t.inside);
       },
       {0, 9, 4}},
      {"double tap",
       [](ButtonTest& t) {
         t.driver->tap(t.inside);
         // The second tap comes 0.1 seconds after the first, inside the window, so 8 is raised
         // before its 4 and the pending 7 of the first tap is dropped.
         t.advance(0.1f);
         t.driver->tap(t.inside);
         t.advance(0.3f);
       },
       {0, 4, 0, 8, 4}},
      {"out and back",
       [](ButtonTest& t) {
         t.driver->touchBegan(t.inside);
         t.driver->touchMoved({610, 350});
         t.driver->touchMoved(t.outside);
         // Coming back raises 2 for the move that re-enters; the next move inside raises 1 again.
         // That is why the expected row ends in 2, 1, 4.
         t.driver->touchMoved({620, 350});
         t.driver->touchMoved({630, 350});
         t.driver->touchEnded({630, 350});
         t.advance(0.3f);
       },
       {0, 1, 3, 2, 1, 4}},
      {"release outside",
       [](ButtonTest& t) {
         t.driver->touchBegan(t.inside);
         t.driver->touchMoved(t.outside);
         t.driver->touchEnded(t.outside);
         t.advance(0.3f);
       },
       {0, 3, 5}},
      {"cancelled",
       [](ButtonTest& t) {
         t.driver->touchBegan(t.inside);
         // A cancelled touch gives 6 and neither of the two release events.
         t.driver->touchCancelled(t.inside);
         t.advance(0.3f);
       },
       {0, 6}},
      {"disabled",
       [](ButtonTest& t) {
         t.button->setEnabled(false);
         t.driver->tap(t.inside);
         t.advance(0.3f);
       },
       {}},
      {"all buttons off",
       [](ButtonTest& t) {
         cButton::setAllButtonsEnabled(false);
         t.driver->tap(t.inside);
         t.advance(0.3f);
       },
       {}},
      {"hidden parent",
       [](ButtonTest& t) {
         // The button itself stays visible and enabled; hiding its parent is enough to keep
         // touches away from it.
         t.scene->setVisible(false);
         t.driver->tap(t.inside);
         t.advance(0.3f);
       },
       {}},
      {"tap outside",
       [](ButtonTest& t) {
         t.driver->tap(t.outside);
         t.advance(0.3f);
       },
       {}},
  };
  for (const auto& gesture : gestures) {
    SCOPED_TRACE(gesture.name);
    // The fixture is rebuilt by hand so that each row gets a new scene, button and recorder. The
    // framework's own SetUp comes before the first TearDown here, and its own TearDown follows the
    // last SetUp, so the calls stay paired.
    TearDown();
    SetUp();
    gesture.play(*this);
    EXPECT_EQ(collapsed(recorder->ids), gesture.expected);
    EXPECT_FALSE(button->isTracking());
    // The switch is static and does not belong to the rebuilt button, so the row that turns it off
    // must not carry over into the next one.
    cButton::setAllButtonsEnabled(true);
  }
}

TEST_F(ButtonTest, DragInsideAScrollViewScrollsAndPressesNothing) {
  // The fixture's button overlaps the list and swallows touches, so it has to go before the drag.
  button->removeFromParentAndCleanup(true);
  cScrollView* list = cScrollView::create(engine::Size(400, 300));
  list->setContentSize(engine::Size(400, 1200));
  list->setDirection(engine::ScrollView::Direction::VERTICAL);
  list->setPosition({400, 200});
  scene->addChild(list);
  cButton* row = cButton::create(200, 100, false);  // does not swallow: the list hears the drag
  row->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
  row->setCheckInsideParent(true);
  row->setPosition({100, 100});
  list->addChild(row, 0);
  auto rowRecorder = engine::makeRef<EventRecorder>();
  rowRecorder->listenTo(row);

  cButton::setAllButtonsEnabled(false);  // a request is running
  cButton::setAllButtonsEnabled(true);
  // Points are converted from the row's own space, because its place on screen depends on how far
  // the list has scrolled.
  const engine::Vec2 start = row->convertToWorldSpace({100, 50});
  const engine::Vec2 before = list->getContentOffset();
  driver->drag(start, start + engine::Vec2(0, 120), 6);
  EXPECT_NE(list->getContentOffset(), before);  // it scrolled
  std::vector<int> ids = rowRecorder->ids;
  EXPECT_EQ(ids.front(), kButtonTouchDown);
  // The row does see the finger go down, but once the drag becomes a scroll neither kind of
  // release may reach it, or scrolling a list would press its rows.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), kButtonTouchUpInside), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), kButtonTouchUpOutside), 0);
  EXPECT_FALSE(row->isTracking());
  EXPECT_FALSE(cButton::areButtonsHeld());  // buttons are back once the finger lifts
  // Lets the scrolling settle before the next tap. The tap point is then converted afresh, since
  // the row has moved with the list.
  advance(1.0f);
  rowRecorder->ids.clear();
  driver->tap(row->convertToWorldSpace({100, 50}));
  // No time passes after this tap, so the delayed 7 is not there yet.
  EXPECT_EQ(rowRecorder->ids, (std::vector<int>{0, 4}));
}

TEST_F(ButtonTest, ADragNeverTurnsOnButtonsARequestTurnedOff) {
  cScrollView* list = cScrollView::create(engine::Size(400, 300));
  list->setContentSize(engine::Size(400, 1200));
  list->setPosition({0, 0});
  scene->addChild(list);
  cButton::setAllButtonsEnabled(false);
  driver->drag({200, 100}, {200, 250}, 6);
  // A scroll holds buttons back for its own duration and lets go afterwards. Letting go must not
  // undo the separate switch that was turned off before the drag began.
  EXPECT_FALSE(cButton::areAllButtonsEnabled());
  driver->tap(inside);
  EXPECT_TRUE(recorder->ids.empty());
}

TEST_F(ButtonTest, APopupVeilSwallowsTouchesBeneathButNotItsOwnButtons) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  cPopupView* popup = cPopupView::create(engine::Color4B(0, 0, 0, 220), window.width, window.height, true);
  popup->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  popup->setPosition({window.width / 2, window.height / 2});
  // The popup covers the whole window and sits above the fixture's button, which lies right under
  // the first tap.
  scene->addChild(popup, 10);
  cButton* onPopup = cButton::create(100, 50, true);
  onPopup->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
  onPopup->setPosition({100, 100});
  popup->addChild(onPopup);
  auto popupRecorder = engine::makeRef<EventRecorder>();
  popupRecorder->listenTo(onPopup);
  popup->open();
  // The opening animation must be over before the button's position is converted, or the tap could
  // miss it.
  advance(0.4f);

  driver->tap(inside);
  driver->tap(onPopup->convertToWorldSpace({50, 25}));
  advance(0.3f);
  EXPECT_TRUE(recorder->ids.empty());
  EXPECT_EQ(popupRecorder->ids, (std::vector<int>{0, 4, 7}));
}

TEST_F(ButtonTest, EffectButtonsGiveFeedbackAndReturnToTheirScale) {
  cEffectButton* grow = cEffectButton::create(100, 100, true);
  grow->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
  grow->setPosition({100, 100});
  grow->setEffectType(kBtnEffectScaleUp);
  scene->addChild(grow);
  // The effect has to work from the scale set after creation: 2.0 grows to 2.3 while pressed and
  // returns to 2.0, not to 1.
  grow->setScale(2.0f);  // a screen's own scale is the base
  driver->touchBegan({150, 150});
  advance(0.1f);
  EXPECT_FLOAT_EQ(grow->getScaleX(), 2.3f);
  driver->touchEnded({150, 150});
  advance(0.1f);
  EXPECT_FLOAT_EQ(grow->getScaleX(), 2.0f);

  cEffectButton* glow = cEffectButton::create(100, 100, true);
  glow->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
  glow->setPosition({400, 100});
  glow->setSprite("image/General_Popup/yesno_button.png", "image/General_Popup/yesno_button_on.png");
  glow->setEffectType(kBtnEffectHighlight);
  scene->addChild(glow);
  // A first complete tap makes the button build its overlay, so that the next press can be checked
  // for using the same one.
  driver->tap({450, 150});
  engine::LayerColor* overlay = glow->getOverlay();
  ASSERT_NE(overlay, nullptr);
  driver->touchBegan({450, 150});
  advance(0.1f);
  EXPECT_EQ(glow->getOverlay(), overlay);  // built once, reused
  EXPECT_EQ(overlay->getOpacity(), 80);
  driver->touchMoved({900, 150});  // dragging out fades it although the finger stays down
  advance(0.1f);
  EXPECT_EQ(overlay->getOpacity(), 0);
  driver->touchEnded({900, 150});
}

TEST_F(ButtonTest, RadioGroupKeepsExactlyOneSelected) {
  cRadioButton* a = cRadioButton::create(10, 10, true);
  cRadioButton* b = cRadioButton::create(10, 10, true);
  cRadioButton* c = cRadioButton::create(10, 10, true);
  // Links join up: a with b and b with c give one group of three, and a and c share it although
  // they were never linked directly.
  a->linkButton(b);
  b->linkButton(c);
  EXPECT_EQ(c->getGroup().size(), 3u);
  EXPECT_EQ(a->getGroup(), c->getGroup());
  // Pressing c twice in a row shows that a second press does not deselect it; a radio button loses
  // its selection when another one in the group is pressed.
  for (cRadioButton* pressed : {a, c, c, b}) {
    pressed->onTouchUpInside();
    EXPECT_TRUE(pressed->isSelected());
    EXPECT_EQ(int(a->isSelected()) + int(b->isSelected()) + int(c->isSelected()), 1);
  }
  EXPECT_EQ(button->getChildByName("anything"), nullptr);  // nothing added from outside yet
}

}  // namespace
