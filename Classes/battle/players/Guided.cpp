/*
 * Turns XML into scripted turns and makes a battle player draw and play the card ids they list.
 * GuidedTurn objects are parsed from elements, looked up by the current turn number, and their ids
 * are passed to BattleLogic. The tutorial also limits which card or hero may be chosen and picks
 * the dialog to show. Where no script applies to a turn, the player's ordinary behaviour remains.
 */
#include "battle/players/Guided.h"

#include <tinyxml2.h>

#include "battle/cards/SkillCard.h"
#include "battle/rules/BattleLog.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/StatusEffect.h"
#include "engine/core/Log.h"

// Empty items between separators are kept, so "4,,9" gives "4", "" and "9", while null or empty
// text gives no items at all.
std::vector<std::string> splitList(const char* text, char separator) {
  std::vector<std::string> items;
  if (!text || !*text) return items;
  std::string item;
  for (const char* c = text;; ++c) {
    // The terminator counts as a separator so that the last item is stored before the loop ends.
    if (*c == separator || *c == '\0') {
      items.push_back(item);
      item.clear();
      if (*c == '\0') break;
    } else {
      item += *c;
    }
  }
  return items;
}

// Empty items are dropped before parsing, so "4,,9" gives 4 and 9.
std::vector<int> parseIdList(const char* text, char separator) {
  std::vector<int> ids;
  for (const std::string& item : splitList(text, separator))
    if (!item.empty()) ids.push_back(parseDecimal(item));
  return ids;
}

std::string joinIdList(const std::vector<int>& ids) {
  std::string text;
  for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + std::to_string(ids[i]);
  return text;
}

// A "turn" attribute wins over "id"; with neither, the turn is -1.
GuidedTurn GuidedTurn::fromXml(const tinyxml2::XMLElement& element) {
  GuidedTurn turn;
  if (element.Attribute("turn"))
    turn.turn = element.IntAttribute("turn", -1);
  else
    turn.turn = element.IntAttribute("id", -1);
  turn.maxUseCount = element.IntAttribute("max-use-count", 999);
  turn.uses = parseIdList(element.Attribute("use"));
  turn.draws = parseIdList(element.Attribute("draws"));
  return turn;
}

// The number goes out as "id", which fromXml reads when "turn" is absent. The document owns the
// element, but the caller still has to insert it.
tinyxml2::XMLElement* GuidedTurn::toXml(tinyxml2::XMLDocument& document) const {
  tinyxml2::XMLElement* element = document.NewElement("turn");
  element->SetAttribute("id", turn);
  element->SetAttribute("draws", joinIdList(draws).c_str());
  element->SetAttribute("use", joinIdList(uses).c_str());
  return element;
}

// An expected id of -1 lifts the restriction; otherwise a null card is refused.
bool BattleTutorial::canUseCard(const SkillCard* card) {
  const int expected = getExpectedUseCardId();
  return expected == -1 || (card && expected == card->getCardId());
}

bool BattleTutorial::canDrawCard(int heroId) {
  const int expected = getExpectedDrawHeroId();
  return expected == -1 || expected == heroId;
}

namespace {
BattleTutorial::AnalyticsSink& analyticsSink() {
  static BattleTutorial::AnalyticsSink sink;
  return sink;
}
}  // namespace

void BattleTutorial::setAnalyticsSink(AnalyticsSink sink) { analyticsSink() = std::move(sink); }

void BattleTutorial::setAnalysitcData(const std::string& step) {
  if (const AnalyticsSink& sink = analyticsSink()) sink("TUTORIAL", {{"Step", step}});
}

// Each item has its own heap allocation, so the returned reference survives later additions.
DialogItem& BattleTutorial::addDialogItem(DialogItem item) {
  return *mDialogItems.emplace_back(std::make_unique<DialogItem>(std::move(item)));
}

// The first match in insertion order wins, and -1 in turn or dialogIndex matches any value. A
// general item added early therefore hides a later one for a specific turn.
DialogItem* BattleTutorial::findDialogItem(int showTime) const {
  const int turn = BattleLogic::Singleton().getCurrentTurn();
  for (const auto& item : mDialogItems)
    if (item->showTime == showTime && (item->turn == -1 || item->turn == turn) &&
        (item->dialogIndex == -1 || item->dialogIndex == mDialogIndex))
      return item.get();
  return nullptr;
}

DialogItem* BattleTutorial::findDialogItemByTextId(const std::string& textId) const {
  for (const auto& item : mDialogItems)
    if (item->textId == textId) return item.get();
  return nullptr;
}

const GuidedTurn* BattleTutorial::findGuidedTurn(int turn) const {
  for (const GuidedTurn& guided : mGuidedTurns)
    if (guided.turn == turn) return &guided;
  return nullptr;
}

const GuidedTurn* BattlePlayer_Guided::getGuidedTurn() const {
  return mTutorial ? mTutorial->findGuidedTurn(BattleLogic::Singleton().getCurrentTurn()) : nullptr;
}

// Without a scripted turn the limit is 999, the same default fromXml uses.
int BattlePlayer_Guided::guidedUseCardMaxCount() const {
  const GuidedTurn* turn = getGuidedTurn();
  return turn ? turn->maxUseCount : 999;
}

// Returns true only if every listed card was found and no draw is still pending; false tells the
// caller to draw normally.
bool BattlePlayer_Guided::guidedDrawCards() {
  const GuidedTurn* turn = getGuidedTurn();
  if (mDrawCardPending <= 0 || !turn || turn->draws.empty()) return false;
  // A count mismatch is only logged, and the listed draws still go ahead.
  if (static_cast<int>(turn->draws.size()) != mDrawCardPending) {
    BLOG("Inconsistency detected! (Guided Draw)");
    BLOG("  Draw card pending(%d) != Draw Attempts(%d)!", mDrawCardPending, static_cast<int>(turn->draws.size()));
  }
  bool all = true;
  for (int id : turn->draws) {
    SkillCard* card = findCard(id, CardLocation::Deck);
    if (!card || !card->getOwner()) {
      // One missing card does not stop the rest: with three ids and one absent, the other two are
      // still drawn, then the result is false.
      all = false;
      continue;
    }
    BLOG("Guided Draw : %d", id);
    BattleLogic::Singleton().drawCardEx(this, card->getOwner()->getIndex(), id, true, false);
  }
  // A card the deck does not hold, or fewer cards than the turn draws, would leave the draw
  // waiting: the player's own draws take over for what is still pending.
  if (!all)
    ENGINE_LOGE("battle", "Guided turn %d of %s draws a card not in the deck; drawing as usual.", turn->turn,
                toString().c_str());
  return all && mDrawCardPending <= 0;
}

// False means the turn lists no uses; true does not promise that any card was selected.
bool BattlePlayer_Guided::guidedSelectCards() {
  const GuidedTurn* turn = getGuidedTurn();
  if (!turn || turn->uses.empty()) return false;
  for (int id : turn->uses) {
    SkillCard* card = findHandCardById(id, true);
    if (card && card->getCardDef()->isSystemCard()) {
      BLOG("Guided Use Skipped %d (Card from Summon Units)", id);
      continue;
    }
    BattleLogic::Singleton().selectCard(id);
  }
  // Confirmed once, after all the ids, even if each one was skipped.
  BattleLogic::Singleton().useCardComplete();
  return true;
}

void BattlePlayer_Guided::doFirstTurnAutoDraw() {
  BattleLogic& logic = BattleLogic::Singleton();
  const GuidedTurn* turn = getGuidedTurn();
  if (isActive() && logic.getCurrentTurn() <= 2 && !logic.getSimulationEnabled() && turn) {
    // A scripted turn with no draws listed suppresses the ordinary draw too; a failed guided draw
    // falls through to it.
    if (turn->draws.empty() || guidedDrawCards()) return;
  }
  BattlePlayer::doFirstTurnAutoDraw();
}

HeroInitParams HeroInitParams::create(const tinyxml2::XMLElement& element) {
  HeroInitParams params;
  params.heroId = element.IntAttribute("id", 0);
  params.life = element.IntAttribute("life", 0);
  params.deckOrder = parseIdList(element.Attribute("deck-order"));
  for (const tinyxml2::XMLElement* card = element.FirstChildElement("card"); card;
       card = card->NextSiblingElement("card"))
    params.setCardQuantity(card->IntAttribute("id", 0), card->IntAttribute("count", 0));
  return params;
}

// The fallback serves only ids with no entry: a stored 0 is returned as 0, even with a fallback of
// 2.
int HeroInitParams::getCardQuantity(int cardId, int fallback) const {
  auto it = copies.find(cardId);
  return it == copies.end() ? fallback : it->second;
}
