/*
 * Drives the tutorial popups and the special dialogs against a fake game whose clock, tutorial
 * flag and discount window the tests control. The fixture installs that fake as the game services,
 * the dialogs read from it when they are built or confirmed, and the tests then look at the
 * widgets or at what was written back. Most handlers are called directly with a null sender, so
 * touch dispatch plays no part here.
 */
#include "FrameworkTestSupport.h"
#include "engine/render/Label.h"
#include "engine/scene/nodes/Scene.h"
#include "framework/dialogs/cSpecialDialogs.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "framework/widgets/cTextField.h"

namespace {

using testsupport::FrameworkTest;

// The game as these dialogs see it: a clock, a discount window and the player's name.
class DialogGame : public cGameServices {
 public:
  cEventDispatcher* getGameLogicDispatcher() override { return nullptr; }
  bool offlineMode() const override { return false; }
  bool tutorialMode() const override { return tutorial; }
  void connectToPhoton() override {}
  cDateTime getCurrentDateTime() const override { return at(now); }
  bool photonIsConnected() const override { return true; }
  void parseRequestFailCallback(engine::Ref*, std::function<void()>) override {}
  void clearParseRequestFailCallback(engine::Ref*) override {}
  void parseRetry() override {}
  int getRatingPrizeDust() const override { return 50; }
  // The discount window runs from second 1000 to second 2000 on the same scale as now, so a test
  // moves in and out of it by setting one number.
  cDateTime getDrawCardsDiscountStartDate() const override { return at(1000); }
  cDateTime getDrawCardsDiscountEndDate() const override { return at(2000); }
  // Returning the fallback makes each dialog show its own built-in default, which is where the
  // "0%" on the discount badge comes from.
  int getRemoteConfigInt(const std::string&, int fallback) const override { return fallback; }
  void setDisplayName(const std::string& name) override { displayName = name; }
  bool isPrivilegedPlayer() const override { return false; }

  static cDateTime at(int64_t seconds) {
    cDateTime time;
    time.setTotalSecond(seconds, true);
    return time;
  }
  int64_t now = 0;
  bool tutorial = false;
  std::string displayName;
};

class DialogTest : public FrameworkTest {
 protected:
  // The base fixture is set up first, then the fake is installed. As game is a member of the
  // fixture, each test starts with second 0, no tutorial and an empty name.
  void SetUp() override {
    FrameworkTest::SetUp();
    cGameServices::install(&game);
  }
  DialogGame game;
};

TEST_F(DialogTest, NamePopupStoresTheNameWithoutBlanks) {
  cTutorialNamePopup* popup = cTutorialNamePopup::create();
  int confirmed = 0;
  popup->setOnClickBtnConfirm([&] { ++confirmed; });
  driver->getScene()->addChild(popup);
  popup->getTextField()->setString("   ");
  popup->onConfirm(nullptr);
  EXPECT_EQ(confirmed, 0);  // only blanks: nothing happens
  EXPECT_TRUE(game.displayName.empty());
  // Blanks inside the name go as well as those at the ends: " Mi ra " is stored as "Mira".
  popup->getTextField()->setString(" Mi ra ");
  popup->onConfirm(nullptr);
  EXPECT_EQ(game.displayName, "Mira");
  EXPECT_EQ(confirmed, 1);
  EXPECT_TRUE(popup->isClosing());
}

TEST_F(DialogTest, TutorialTalkerSlidesInAndOtherSidesChangeNothing) {
  cTutorialPopup* popup = cTutorialPopup::create();
  driver->getScene()->addChild(popup);
  popup->setTalkerSide(cTutorialPopup::kTalkerLeft);
  // Gives the slide time to finish; the background must then rest exactly at the origin, with the
  // popup dimmed to opacity 150.
  advance(0.55f);
  EXPECT_EQ(popup->getTalkerBackground()->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(popup->getOpacity(), 150);
  // A side value of 5 must leave the talker that is already showing in place, while kNoTalker
  // below hides it and clears the dimming.
  popup->setTalkerSide(5);
  EXPECT_TRUE(popup->getTalkerBackground()->isVisible());
  popup->setTalkerSide(cTutorialPopup::kNoTalker);
  EXPECT_FALSE(popup->getTalkerBackground()->isVisible());
  EXPECT_EQ(popup->getOpacity(), 0);

  int shields = 0;
  popup->setOnBlueShieldCallBack([&] { ++shields; });
  popup->setBtnBlueShieldVisible(true);
  // Using the shield runs the callback and hides the button, but the popup itself has to stay
  // open.
  popup->onBlueShield(nullptr);
  EXPECT_EQ(shields, 1);
  EXPECT_FALSE(popup->getBlueShieldButton()->isVisible());
  EXPECT_FALSE(popup->isClosing());

  cTutorialPopupArrow* arrow = cTutorialPopupArrow::create({100, 100}, cTutorialPopupArrow::kArrowDown);
  EXPECT_FLOAT_EQ(arrow->getRotation(), 180);
}

TEST_F(DialogTest, AccountChoiceOfTypeTwoRunsTheSwappedCallbacks) {
  cGameCenterAccountPopup* popup = cGameCenterAccountPopup::create("%n%s Mira", 2);
  std::vector<std::string> calls;
  popup->setOnRecoverAccountCallBack([&] { calls.push_back("recover"); });
  popup->setOnCreateAccountCallBack([&] { calls.push_back("create"); });
  EXPECT_EQ(popup->getPlayerLabel()->getString(), "Player: %n%s Mira");  // the name is text, never a format
  popup->onClickRecover(nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"recover"}));
  EXPECT_NE(popup->getCreateButton(), nullptr);
  // Type 7 still yields a popup, just one without a recover button, so callers must expect null
  // from getRecoverButton.
  EXPECT_EQ(cGameCenterAccountPopup::create("x", 7)->getRecoverButton(), nullptr);
}

TEST_F(DialogTest, ShopOfferShowsTheDiscountOnlyInsideItsWindowAndOutsideTheTutorial) {
  struct Case {
    int64_t now;
    bool tutorial;
    bool badge;
  };
  // The end is exclusive: 1999 still shows the badge and 2000 does not. Second 999 falls just
  // before the start, and 1500 lies inside the window but is overruled by the tutorial.
  for (const Case c :
       {Case{1999, false, true}, Case{2000, false, false}, Case{1500, true, false}, Case{999, false, false}}) {
    // Clock and flag are set before create, because the popup is inspected straight after it is
    // built and no frame runs in between.
    game.now = c.now;
    game.tutorial = c.tutorial;
    cPopupLoseToShop* popup = cPopupLoseToShop::create();
    EXPECT_EQ(popup->getDiscountBadge() != nullptr, c.badge) << c.now;
    if (c.badge) {
      EXPECT_EQ(popup->getDiscountLabel()->getString(), "0%");
    }
  }
  cPopupRateGame* rate = cPopupRateGame::create();
  // The 50 comes from getRatingPrizeDust in the fake game.
  EXPECT_EQ(rate->getPrizeLabel()->getString(), "+50");
  EXPECT_EQ(rate->getPrizeLabel()->getPosition(), rate->getDustIcon()->getPosition());
}

TEST_F(DialogTest, DebugChooserAndPortraitBuildAndClose) {
  cPopupBattleDEMO* chooser = cPopupBattleDEMO::create();
  int pvp = 0;
  chooser->setOnPVPCallBack([&] { ++pvp; });
  driver->getScene()->addChild(chooser);
  chooser->onClickBtnPVP(nullptr);
  EXPECT_EQ(pvp, 1);
  EXPECT_TRUE(chooser->isClosing());

  cPortraitsPopup* portrait = cPortraitsPopup::create(1001);  // no picture: the fallback, still a popup
  EXPECT_NE(portrait->getPicture(), nullptr);
}

}  // namespace
