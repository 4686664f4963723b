// The result screen's reveals of the cards won: a tap on the first page shows each card
// in turn, a new hero's reveal before its first card, the deck offer only for cards not
// unlocked by a level-up, and the second page after the last card.
#include "EntryScreenTestSupport.h"
#include "engine/render/Label.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/widgets/cButton.h"
#include "screens/menu/cDrawPopups.h"
#include "screens/menu/cMenuCurrency.h"

namespace battle_entry_test {
namespace {

class ResultReveals : public EntryScreenTest {
 protected:
  void SetUp() override {
    EntryScreenTest::SetUp();
    SetUpScreens(false);
    loadShippedContent();
    game.result.mapWin = true;
    game.result.mapFirstClear = true;
    game.result.mapRewardGold = 40;
  }
  cVictory* openFirstPage() {
    auto* result = open<cVictory>(23, engine::Integer::create(8));
    if (result) advance(4.2f);
    return result;
  }
  void confirm(cButton* button) {
    ASSERT_NE(button, nullptr);
    driver->tap(battleview_test::centreOf(button));
    advance(0.5f);  // the confirmed popup has closed
  }
};

TEST_F(ResultReveals, ANewHeroComesBeforeItsCardAndOnlyAPrizeCardIsOfferedForTheDeck) {
  game.wonCards = {{100101, 1001, true, 0}, {100102, 1001, false, 0}, {100408, 1004, false, 3}};
  game.autoInsertOffered = {100102, 100408};
  auto* result = openFirstPage();
  ASSERT_NE(result, nullptr);
  tap("btnNext");
  // The hero first, its card hidden behind it.
  ASSERT_NE(result->getHeroPopup(), nullptr);
  EXPECT_EQ(result->getHeroPopup()->getHeroId(), 1001);
  ASSERT_NE(result->getCardPopup(), nullptr);
  EXPECT_FALSE(result->getCardPopup()->isVisible());
  advance(0.6f);
  confirm(result->getHeroPopup()->getConfirmButton());
  EXPECT_TRUE(result->getCardPopup()->isVisible());
  EXPECT_EQ(result->getAutoInsertOffer(), nullptr);  // never for a new hero's card

  // The prize card: the offer comes after its wait, and yes sends the deck change.
  cDrawCardPopup* first = result->getCardPopup();
  confirm(result->getCardPopup()->getConfirmButton());
  ASSERT_NE(result->getCardPopup(), first);
  EXPECT_EQ(result->getAutoInsertOffer(), nullptr);
  advance(cVictory::kAutoInsertDelay - 0.4f);
  ASSERT_NE(result->getAutoInsertOffer(), nullptr);
  confirm(result->getAutoInsertOffer()->getYesButton());
  EXPECT_EQ(game.autoInserted, std::vector<int>{100102});
  EXPECT_NE(result->getBusyPopup(), nullptr);
  FakeEntryGame::answer(game.pendingAutoInsert);
  EXPECT_EQ(result->getBusyPopup(), nullptr);
  advance(0.5f);  // the spinner has closed

  // The level-up card is never offered, and the last confirmation opens the second page.
  confirm(result->getCardPopup()->getConfirmButton());
  advance(cVictory::kAutoInsertDelay + 0.1f);
  EXPECT_EQ(result->getAutoInsertOffer(), nullptr);
  EXPECT_FALSE(result->isOnSecondPage());
  confirm(result->getCardPopup()->getConfirmButton());
  EXPECT_TRUE(result->isOnSecondPage());
  EXPECT_EQ(game.autoInserted.size(), 1u);
}

TEST_F(ResultReveals, WithoutCardsTheTapOpensTheSecondPageAndTheBarCountsFromBeforeTheBattle) {
  game.lastGemCount = 12;
  game.lastGoldCount = 300;
  auto* result = open<cVictory>(23, engine::Integer::create(8));
  ASSERT_NE(result, nullptr);
  ASSERT_NE(result->getCurrencyBar(), nullptr);
  EXPECT_EQ(result->getCurrencyBar()->getLabel(CurrencyShowOrder::Gold)->getString(), "300");
  advance(3.5f);
  EXPECT_FALSE(shown("result-tap-hint")) << "no hint before a tap is taken";
  advance(0.7f);
  EXPECT_TRUE(shown("result-tap-hint"));
  EXPECT_EQ(textOf("result-tap-hint"), "Tap to continue");
  tap("btnNext");
  EXPECT_FALSE(shown("result-tap-hint"));
  EXPECT_EQ(result->getCardPopup(), nullptr);
  EXPECT_TRUE(result->isOnSecondPage());
}

TEST_F(ResultReveals, TheOpponentGetsOneFriendRequestAndTheButtonGoesOnceItIsSent) {
  struct Case {
    FriendRequest answer;
    const char* message;
    bool buttonStays;
  };
  const Case cases[] = {{FriendRequest::Sent, "Friend request sent.", false},
                        {FriendRequest::NotFound, "No player has this id.", true}};
  for (const Case& c : cases) {
    game.friendRequests = 0;
    open<RecordingScreen>(15, nullptr);  // a fresh result screen each time
    auto* result = open<cVictory>(23, engine::Integer::create(1));
    ASSERT_NE(result, nullptr);
    result->toNextPage();
    ASSERT_TRUE(waitForResultButtons()) << c.message;
    ASSERT_TRUE(shown("btnAddFriend")) << c.message;
    EXPECT_EQ(textOf("opponent-name"), "Rival");
    tap("btnAddFriend");
    tap("btnAddFriend");
    EXPECT_EQ(game.friendRequests, 1) << "one press only";
    ASSERT_NE(result->getBusyPopup(), nullptr);
    game.pendingFriend(c.answer);
    EXPECT_EQ(result->getBusyPopup(), nullptr);
    auto* popup = dynamic_cast<cPopupOK*>(result->getOpenDialog());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getMessageLabel()->getString(), c.message);
    EXPECT_EQ(shown("btnAddFriend"), c.buttonStays);
  }
}

TEST_F(ResultReveals, SaveClaimsTheDueShareRewardOnceAndThenOnlyOpensTheShareView) {
  game.shareGems = 5;
  auto* result = open<cVictory>(23, engine::Integer::create(6));
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(shown("btnSave"));  // mode 6 shows its buttons at once
  EXPECT_TRUE(shown("save-gem-badge"));
  EXPECT_EQ(textOf("save-gem-badge"), "x5");
  tap("btnSave");
  EXPECT_EQ(game.shareRedeems, 1);
  ASSERT_NE(result->getBusyPopup(), nullptr);
  FakeEntryGame::answer(game.pendingShare);
  EXPECT_EQ(result->getBusyPopup(), nullptr);
  EXPECT_NE(dynamic_cast<cPopupItemOK*>(result->getOpenDialog()), nullptr);
  EXPECT_FALSE(shown("save-gem-badge"));
  advance(0.5f);
  tap("btnSave");
  EXPECT_EQ(game.shareRedeems, 1);
}

// The hint reads in the player's language, English where the game is in English.
TEST_F(ResultReveals, TheTapHintReadsInTheLocalesOwnWords) {
  struct Case {
    LocaleId locale;
    const char* hint;
  };
  const Case cases[] = {
      {5, "Tippen zum Fortfahren"}, {3, "Touchez pour continuer"}, {7, "タップして続ける"}, {0, "Tap to continue"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    cLocalization* texts = cLocalization::sharedLocalization();
    texts->setDirectoryPath2(c.locale, std::string(QUELLMOOR_RESOURCES_DIR) + "/iPhone/" +
                                           cLocalization::getLocaleCodeWithLocaleId(c.locale) + "/text");
    texts->setLocale(c.locale);
    ASSERT_NE(open<cVictory>(23, engine::Integer::create(8)), nullptr);
    advance(4.2f);
    EXPECT_TRUE(shown("result-tap-hint"));
    EXPECT_EQ(textOf("result-tap-hint"), c.hint);
  }
}

}  // namespace
}  // namespace battle_entry_test
