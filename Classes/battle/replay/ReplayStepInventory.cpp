/*
 * Turns a replay document into per-turn records and a battle's records back into such a document.
 * Reading goes from file to text to parsed tree, and a turn is stored only after its cards are
 * checked against the card definitions. The records sit in one shared inventory that the replay
 * player searches by turn number, so loading has to come before the turns are played. Writing
 * leaves that inventory alone and builds its text from the steps, seed and pool BattleLogic passes
 * in. Both directions must agree on attribute names and on how use moments are packed.
 */
#include "battle/replay/ReplayStepInventory.h"

#include <tinyxml2.h>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

#include "battle/players/Guided.h"
#include "battle/rules/BattleLog.h"
#include "battle/rules/BattleLogic.h"
#include "engine/core/Log.h"
#include "model/CardDefInventory.h"

ReplayStepInventory& ReplayStepInventory::Singleton() {
  static ReplayStepInventory inventory;
  return inventory;
}

// The file name and the team heroes stay. mHasSeed is reset with the seed because 0 is also a
// valid seed.
void ReplayStepInventory::clear() {
  mSteps.clear();
  mHasSeed = false;
  mSeed = 0;
  mPool.clear();
}

void ReplayStepInventory::setTeamHeros(int teamIndex, const std::vector<int>& heroIds) {
  if (teamIndex == 0 || teamIndex == 1) mTeams[teamIndex] = heroIds;
}

// The pointer leads into the map and holds until the next clear() or load. BattlePlayer_Replay
// keeps it across its waits, so the inventory must not be reloaded while a turn plays. Null means
// the turn has no record.
const ReplayStep* ReplayStepInventory::find(int turnId) const {
  auto it = mSteps.find(turnId);
  return it == mSteps.end() ? nullptr : &it->second;
}

bool ReplayStepInventory::fromXml(const std::string& fileName) {
  std::ifstream file(fileName, std::ios::binary);
  if (!file) {
    BLOG("Error: missing file [%s].", fileName.c_str());
    return false;
  }
  std::stringstream text;
  text << file.rdbuf();
  return fromXmlString(text.str(), fileName);
}

namespace {

// A turn naming a card the card file does not know can never be played back: refused at
// load with the file and line. Without cards loaded there is nothing to check against.
bool namesKnownCards(const tinyxml2::XMLElement& turn, const ReplayStep& step, const std::string& sourceName) {
  const CardDefInventory& cards = *CardDefInventory::Singleton();
  if (cards.size() == 0) return true;
  std::vector<int> named = step.draws;
  named.insert(named.end(), step.uses.begin(), step.uses.end());
  if (step.penaltyCardId >= 0) named.push_back(step.penaltyCardId);
  for (int id : named) {
    if (cards.find(id)) continue;
    ENGINE_LOGE("battle", "%s:%d: <turn id=\"%d\"> names card %d, which is not a known card.", sourceName.c_str(),
                turn.GetLineNum(), step.turnId, id);
    return false;
  }
  return true;
}

}  // namespace

bool ReplayStepInventory::fromXmlString(const std::string& text, const std::string& sourceName) {
  tinyxml2::XMLDocument document;
  // Refused before clear(), so text that does not parse leaves the previously loaded replay in
  // place.
  if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !document.FirstChildElement()) {
    BLOG("Error: failed to parse XML file [%s].", sourceName.c_str());
    return false;
  }
  clear();
  mFileName = sourceName;
  const tinyxml2::XMLElement* root = document.FirstChildElement();
  if (const char* seed = root->Attribute("seed")) {
    std::uint64_t value = 0;
    const char* end = seed + std::char_traits<char>::length(seed);
    // Parsing stops at the first character that is not a digit. Text without a leading digit, or a
    // number beyond 64 bits, leaves mHasSeed false.
    if (std::from_chars(seed, end, value).ec == std::errc()) {
      mSeed = value;
      mHasSeed = true;
    }
  }
  if (const char* pool = root->Attribute("pool")) mPool = pool;
  for (const tinyxml2::XMLElement* turn = root->FirstChildElement("turn"); turn;
       turn = turn->NextSiblingElement("turn")) {
    ReplayStep step;
    step.turnId = turn->IntAttribute("id", 0);
    // A missing attribute arrives as null and gives an empty list, so a turn may leave out its
    // draws or uses.
    step.uses = parseIdList(turn->Attribute("use"));
    step.draws = parseIdList(turn->Attribute("draws"));
    step.penaltyCardId = turn->IntAttribute("penalty", -1);
    // Undoes packedMoment: 3012 becomes 3 cards resolved and 12 used.
    for (int packed : parseIdList(turn->Attribute("use-at"))) step.useMoments.push_back({packed / 1000, packed % 1000});
    if (!namesKnownCards(*turn, step, sourceName)) {
      // Turns stored before the bad one go too, so a replay is never left half loaded.
      clear();
      return false;
    }
    mSteps.emplace(step.turnId, step);  // the first record of a turn id wins
  }
  BLOG("  %d turn(s) loaded.", size());
  return true;
}

namespace {

// The document is written straight into text, byte for byte as tinyxml2's printer writes
// the same elements (four spaces of indent, attribute values with the five entities
// escaped): a battle writes it once at its end, and the DOM cost more than the battle's
// last turns.
constexpr bool escapedInAttributes(char c) { return c == '"' || c == '&' || c == '\'' || c == '<' || c == '>'; }

// start marks the first byte not yet copied; each escaped character first flushes the run before
// it, then moves start past itself.
void appendEscaped(std::string& out, std::string_view value) {
  // Runs without a character to escape (the whole pool's text, mostly) go in one append.
  std::size_t start = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (!escapedInAttributes(c)) continue;
    out.append(value.data() + start, i - start);
    start = i + 1;
    switch (c) {
      case '"':
        out += "&quot;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '<':
        out += "&lt;";
        break;
      default:
        out += "&gt;";
    }
  }
  // The tail after the last escape, or the whole value when nothing needed escaping.
  out.append(value.data() + start, value.size() - start);
}

void appendAttribute(std::string& out, const char* name, std::string_view value) {
  out += ' ';
  out += name;
  out += "=\"";
  appendEscaped(out, value);
  out += '"';
}

void appendNumber(std::string& out, long long value) {
  // Written back to front: a replay holds thousands of short numbers.
  char digits[24];
  char* const end = digits + sizeof digits;
  char* first = end;
  // Negated as unsigned, because the lowest long long has no positive signed counterpart.
  unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : value;
  // Runs at least once, so 0 is written as one digit. 405 is stored as 5, 0, 4 from the end
  // towards the front.
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--first = '-';
  out.append(first, static_cast<std::size_t>(end - first));
}

// joinIdList's text, appended: the ids with commas between them.
template <typename Value>
void appendIdList(std::string& out, const char* name, const std::vector<Value>& ids, long long (*id)(const Value&)) {
  // An empty list still writes its attribute, with an empty value that reads back as no ids.
  out += ' ';
  out += name;
  out += "=\"";
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i) out += ',';
    appendNumber(out, id(ids[i]));
  }
  out += '"';
}

long long plainId(const int& value) { return value; }
// The used count must stay below 1000, or it would spill into the resolved count when read back.
long long packedMoment(const ReplayStep::Moment& moment) {
  return static_cast<long long>(moment.resolved) * 1000 + moment.used;
}

}  // namespace

std::string ReplayStepInventory::toXml(const std::vector<ReplayStep>& steps, std::uint64_t seed,
                                       const std::string& pool) {
  std::string out;
  out.reserve(64 + pool.size() + steps.size() * 96);
  out += "<data";
  appendAttribute(out, "seed", std::to_string(seed));
  if (!pool.empty()) appendAttribute(out, "pool", pool);
  if (steps.empty()) {
    out += "/>\n";
    return out;
  }
  out += '>';
  for (const ReplayStep& step : steps) {
    out += "\n    <turn";
    out += " id=\"";
    appendNumber(out, step.turnId);
    out += '"';
    appendIdList(out, "draws", step.draws, plainId);
    appendIdList(out, "use", step.uses, plainId);
    // Left out when negative; the reader then falls back to -1, which means no penalty card.
    if (step.penaltyCardId >= 0) {
      out += " penalty=\"";
      appendNumber(out, step.penaltyCardId);
      out += '"';
    }
    if (!step.useMoments.empty()) appendIdList(out, "use-at", step.useMoments, packedMoment);
    out += "/>";
  }
  out += "\n</data>\n";
  return out;
}

// ---- The writer of BattleLogic

std::string BattleLogic::replayDocument() const {
  return ReplayStepInventory::toXml(mReplaySteps, getSeed(), mReplayPoolText);
}

void BattleLogic::saveReplayData() {
  if (!mSaveReplayData || mReplayDirectory.empty() || mReplayFileName.empty()) return;
  const std::string path = mReplayDirectory + "/" + mReplayFileName + ".replay.xml";
  BLOG("[Battle] Saving Replay Data To: %s", path.c_str());
  const std::string text = replayDocument();
  // Binary mode keeps the line ends as built. An existing file of that name is replaced, and the
  // directory must already exist.
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
}
