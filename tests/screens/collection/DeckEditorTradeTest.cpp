// The deck editor's buy and sell modes through real taps against the development backend:
// the rows' states, a purchase revealed only once the backend granted it, the dust-break
// popup's minimum time against a fast and a held reply, refused trades that leave no lock
// behind, and a default card saved beyond the copies owned.
#include <gtest/gtest.h>

#include "CollectionTestSupport.h"
#include "engine/core/Array.h"
#include "engine/core/FrameLoop.h"
#include "engine/network/HttpClient.h"
#include "framework/core/cLocalization.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "game/GameLogic.h"
#include "model/CardDef.h"
#include "model/PlayerCards.h"
#include "model/cGamePlayer.h"
#include "screens/collection/cCharacterDetailEdit.h"
#include "screens/collection/cCharacterScreen.h"
#include "screens/menu/cCardDetail.h"

using collection_test::CollectionTest;
using collection_test::HeldNetwork;

namespace {

constexpr int kHero = 1001;  // a starter: slots 4-7 owned once, slots 6 and 7 at their maximum of 1

cGamePlayer& player() { return *cGamePlayer::singleton(); }
GameLogic& logic() { return *GameLogic::Singleton(); }
std::string text(const char* key) { return cLocalization::sharedLocalization()->getText("userInterface", key); }

engine::Array* editorArgument(int heroId) {
  engine::Array* values = engine::Array::create();
  values->addObject(engine::Integer::create(heroId));
  values->addObject(engine::Integer::create(16));
  return values;
}

template <class Popup>
Popup* childPopup(engine::Node* screen) {
  for (engine::Node* child : screen->getChildren())
    if (auto* popup = dynamic_cast<Popup*>(child); popup && !popup->isClosing()) return popup;
  return nullptr;
}

enum class Shown { Hidden, Off, On };

Shown stateOf(const cButton* button) {
  if (!button->isVisible()) return Shown::Hidden;
  return button->isEnabled() ? Shown::On : Shown::Off;
}

class DeckEditorTradeTest : public CollectionTest {
 protected:
  cCharacterDetailEdit* editor() { return current<cCharacterDetailEdit>(); }
  void setDust(int dust) {
    testControl({{"setFields", {{"playerId", player().getPlayerId()}, {"fields", {{"dust", dust}}}}}});
    logic().requestPlayerData();
    settle();
  }
  void tapAndWait(engine::Node* node, float seconds = 0.8f) {
    ASSERT_NE(node, nullptr);
    tapNode(node);
    advance(seconds);
  }
  std::vector<Shown> row(const std::vector<cButton*>& buttons) {
    std::vector<Shown> states;
    for (const cButton* button : buttons) states.push_back(stateOf(button));
    return states;
  }
  const CardDef* cardAt(int position) {
    return editor()->getHero()->getHeroDef()->getCard(position == 0 ? 4 : 4 + position);
  }
  int owned(int position) { return player().getPlayerCardInventory()->getCardCount(cardAt(position)); }
  void waitForTrade() {
    ASSERT_TRUE(runUntil([&] { return !editor()->isTradeBusy(); }));
  }
};

TEST_F(DeckEditorTradeTest, ABuyRowFollowsStockAndDustAndRevealsOnlyWhatTheBackendGranted) {
  setDust(130);
  open(17, editorArgument(kHero));
  ASSERT_NE(editor(), nullptr);
  tapAndWait(editor()->getTab(CharacterDetailMode::Buy));
  ASSERT_EQ(editor()->getMode(), CharacterDetailMode::Buy);
  ASSERT_EQ(editor()->getBuyButtons().size(), 4u);
  // Slot 4 (120 dust) is affordable, slot 5 (160) is not; slots 6 and 7 are owned to their maximum.
  EXPECT_EQ(row(editor()->getBuyButtons()), (std::vector<Shown>{Shown::On, Shown::Off, Shown::Hidden, Shown::Hidden}));
  EXPECT_EQ(row(editor()->getSellButtons()), std::vector<Shown>(4, Shown::Hidden));

  // The purchase goes out: the row is off and nothing is revealed before the reply.
  const int before = owned(0);
  {
    HeldNetwork held;
    tapNode(editor()->getBuyButtons()[0]);
    advance(2.0f);
    EXPECT_TRUE(editor()->isTradeBusy());
    EXPECT_EQ(row(editor()->getBuyButtons()),
              (std::vector<Shown>{Shown::Off, Shown::Off, Shown::Hidden, Shown::Hidden}));
    EXPECT_EQ(childPopup<cDrawCardPopup>(editor()), nullptr) << "no reveal before the backend grants the card";
  }
  waitForTrade();
  cDrawCardPopup* reveal = childPopup<cDrawCardPopup>(editor());
  ASSERT_NE(reveal, nullptr);
  EXPECT_EQ(reveal->getCardView()->getCardDef(), cardAt(0));
  EXPECT_EQ(owned(0), before + 1);
  EXPECT_EQ(player().getDust(), 10);
  // Owned to its maximum now: the button goes; slot 5 stays unaffordable.
  EXPECT_EQ(row(editor()->getBuyButtons()),
            (std::vector<Shown>{Shown::Hidden, Shown::Off, Shown::Hidden, Shown::Hidden}));
  advance(3.0f);
  tapAndWait(reveal->getConfirmButton());

  // Dust the backend does not hold: the purchase is refused, nothing is revealed, and the row
  // and every button come back.
  player().addDust(1000);
  editor()->updateCardBuyBtnVector();
  ASSERT_EQ(stateOf(editor()->getBuyButtons()[1]), Shown::On);
  tapNode(editor()->getBuyButtons()[1]);
  waitForTrade();
  advance(0.5f);
  EXPECT_EQ(childPopup<cDrawCardPopup>(editor()), nullptr);
  EXPECT_EQ(owned(1), 1);
  EXPECT_TRUE(cButton::areAllButtonsEnabled());
  EXPECT_EQ(stateOf(editor()->getBuyButtons()[1]), Shown::On);
}

TEST_F(DeckEditorTradeTest, TheDustBreakPopupStaysThreeSecondsAndUntilTheReply) {
  // Two spare copies of slot 4, bought beforehand.
  setDust(1000);
  for (int i = 0; i < 2; ++i) {
    logic().buyCardByDust(kHero, 5);
    settle();
  }
  open(17, editorArgument(kHero));
  ASSERT_NE(editor(), nullptr);
  tapAndWait(editor()->getTab(CharacterDetailMode::Sell));
  ASSERT_EQ(editor()->getMode(), CharacterDetailMode::Sell);
  // Slot 4 has spares; every copy of slots 5-7 is in the deck.
  EXPECT_EQ(row(editor()->getSellButtons()), (std::vector<Shown>{Shown::On, Shown::Off, Shown::Off, Shown::Off}));
  const int dust = player().getDust();
  const int price = cardAt(0)->getDustSell();

  auto confirmSale = [&] {
    ASSERT_EQ(stateOf(editor()->getSellButtons()[0]), Shown::On);
    tapAndWait(editor()->getSellButtons()[0], 0.5f);
    cPopupYesNo* question = childPopup<cPopupYesNo>(editor());
    ASSERT_NE(question, nullptr);
    // Three or two owned, one equipped, a maximum of two: the plain question.
    EXPECT_EQ(question->getMessageLabel()->getString(), text("UI_CHARACTER_DETAIL_SELL_CONFIRM"));
    tapNode(question->getYesButton());
    frames(1);
    ASSERT_NE(editor()->getSellPopup(), nullptr);
  };

  // A reply held past the three seconds closes the popup when it arrives.
  {
    HeldNetwork held;
    confirmSale();
    advance(3.5f);
    EXPECT_TRUE(editor()->isTradeBusy());
    EXPECT_NE(editor()->getSellPopup(), nullptr) << "the popup waits for the reply";
  }
  waitForTrade();
  EXPECT_EQ(editor()->getSellPopup(), nullptr) << "a late reply closes the popup on arrival";
  EXPECT_EQ(player().getDust(), dust + price);
  advance(0.5f);  // the popup's closing

  // A fast reply leaves it up until the three seconds have passed.
  confirmSale();
  waitForTrade();
  EXPECT_NE(editor()->getSellPopup(), nullptr) << "the popup stays its three seconds";
  advance(cCharacterDetailEdit::kSellPopupMinimum);
  EXPECT_EQ(editor()->getSellPopup(), nullptr);
  EXPECT_EQ(player().getDust(), dust + 2 * price);
  EXPECT_EQ(row(editor()->getSellButtons()), (std::vector<Shown>{Shown::Off, Shown::Off, Shown::Off, Shown::Off}))
      << "the last spare copy is sold";

  // A copy the backend does not hold: the sale is refused, the popup goes at once and no
  // lock is left.
  player().getPlayerCardInventory()->updatePlayerCardByQuantity(cardAt(0), 1);
  editor()->updateCardSellBtnVector();
  advance(0.5f);
  {
    HeldNetwork held;
    confirmSale();
  }
  waitForTrade();
  EXPECT_EQ(editor()->getSellPopup(), nullptr) << "a refusal closes the popup before its three seconds";
  EXPECT_TRUE(cButton::areAllButtonsEnabled());
  EXPECT_EQ(player().getDust(), dust + 2 * price);
}

TEST_F(DeckEditorTradeTest, EnteringBuyFromEditNeedsTenCardsSavesAChangedDeckFirstAndTeachesBuyingOnce) {
  logic().setTutorialTriggerStep(2, 1);
  open(17, editorArgument(kHero));
  ASSERT_NE(editor(), nullptr);
  ASSERT_EQ(editor()->getMode(), CharacterDetailMode::Edit);
  ASSERT_NE(editor()->getBasicCardBackdrop(), nullptr);
  EXPECT_TRUE(editor()->getBasicCardBackdrop()->isVisible()) << "the starter's first card is a default card";
  cHero* hero = editor()->getHero();

  // Nine cards: the ten-card message, and the editor stays in edit mode.
  tapAndWait(editor()->getSlotTiles().back().get());
  ASSERT_EQ(hero->getHeroEquipCardCount(0), 9);
  tapAndWait(editor()->getTab(CharacterDetailMode::Buy));
  EXPECT_EQ(editor()->getMode(), CharacterDetailMode::Edit);
  cPopupOK* message = childPopup<cPopupOK>(editor());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->getMessageLabel()->getString(), text("UI_CHARACTER_DETAIL_EDIT_10_CARD"));
  tapAndWait(message->getOKButton());

  // Ten again, changed: the save goes first, and Buy follows its reply.
  tapAndWait(editor()->getLevelUpPageButton());
  cCardDetail* first = nullptr;
  for (cCardDetail* tile : editor()->getCardTiles())
    if (tile->getCardDef() == hero->getHeroDef()->getCard(0)) first = tile;
  tapAndWait(first);
  ASSERT_EQ(hero->getHeroEquipCardCount(0), 10);
  ASSERT_TRUE(editor()->isDeckChanged());
  {
    HeldNetwork held;
    tapNode(editor()->getTab(CharacterDetailMode::Buy));
    advance(0.5f);
    EXPECT_TRUE(editor()->isSaving());
    EXPECT_EQ(editor()->getMode(), CharacterDetailMode::Edit);
  }
  ASSERT_TRUE(runUntil([&] { return editor()->getMode() == CharacterDetailMode::Buy; }));
  EXPECT_FALSE(editor()->isDeckChanged());
  EXPECT_FALSE(editor()->getBasicCardBackdrop()->isVisible());

  // The buy lesson shows the first time only, and closing it takes its veil too.
  cTutorialPopup* lesson = childPopup<cTutorialPopup>(editor());
  ASSERT_NE(lesson, nullptr);
  EXPECT_EQ(lesson->getLabel()->getString(), text("UI_CHARACTER_DETAIL_TUT_BUY_CARD"));
  EXPECT_EQ(logic().getTutorialTriggerStep(2), 2);
  advance(0.5f);
  tapAndWait(lesson->getCloseButton());
  EXPECT_EQ(childPopup<cTutorialPopup>(editor()), nullptr);
  EXPECT_EQ(childPopup<cPopupBlank>(editor()), nullptr);
  tapAndWait(editor()->getTab(CharacterDetailMode::Sell));
  tapAndWait(editor()->getTab(CharacterDetailMode::Buy));
  ASSERT_EQ(editor()->getMode(), CharacterDetailMode::Buy);
  EXPECT_EQ(childPopup<cTutorialPopup>(editor()), nullptr);
}

TEST_F(DeckEditorTradeTest, InTutorialModeATradeSendsNothingAndLeavesTheRowUsable) {
  setDust(1000);
  logic().tutorialMode = true;
  open(17, editorArgument(kHero));
  ASSERT_NE(editor(), nullptr);
  tapAndWait(editor()->getTab(CharacterDetailMode::Buy));
  ASSERT_EQ(stateOf(editor()->getBuyButtons()[0]), Shown::On);
  const int before = owned(0);
  tapAndWait(editor()->getBuyButtons()[0]);
  EXPECT_FALSE(editor()->isTradeBusy()) << "no reply will come: the purchase ends at once";
  EXPECT_EQ(childPopup<cDrawCardPopup>(editor()), nullptr);
  EXPECT_EQ(owned(0), before);
  EXPECT_EQ(stateOf(editor()->getBuyButtons()[0]), Shown::On);
}

TEST_F(DeckEditorTradeTest, ADefaultCardEquippedBeyondTheCopiesOwnedIsSaved) {
  // A new player owns two copies of the starter's first card (its default card), three fit.
  open(17, editorArgument(kHero));
  ASSERT_NE(editor(), nullptr);
  cHero* hero = editor()->getHero();
  const HeroDef* def = hero->getHeroDef();
  CardDef* starter = def->getCard(0);
  ASSERT_TRUE(starter->getIsDefault());
  ASSERT_EQ(player().getPlayerCardInventory()->getCardCount(starter), hero->getHeroEquippedCardCountByCardIndex(0, 0));
  ASSERT_LT(hero->getHeroEquippedCardCountByCardIndex(0, 0), def->getCardMaxQuantity(0, 0));
  // Out goes the last slot tile (slot 7); in goes a third copy of the default card.
  tapAndWait(editor()->getSlotTiles().back().get());
  ASSERT_EQ(hero->getHeroEquipCardCount(0), 9);
  tapAndWait(editor()->getLevelUpPageButton());
  cCardDetail* tile = nullptr;
  for (cCardDetail* candidate : editor()->getCardTiles())
    if (candidate->getCardDef() == starter) tile = candidate;
  tapAndWait(tile);
  const auto expected = hero->getHeroEquipCardCounts(0);
  ASSERT_EQ(expected[0], 3);
  tapNode(editor()->getBackButton());
  ASSERT_TRUE(runUntil([&] { return current<cCharacterScreen>() != nullptr; }))
      << "the backend takes the deck (a refusal would keep the editor under the failure popup)";
  hero->getVariation(0)->unequipCardAll();
  logic().requestPlayerData();
  settle();
  EXPECT_EQ(player().getPlayerHeroInventory()->find(kHero)->getHeroEquipCardCounts(0), expected);
}

}  // namespace
