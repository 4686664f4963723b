// The start-up chain: connect, the remote configuration, the card overrides, the
// resource packages, sign-up and login, and the definition files.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <numeric>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "engine/core/Value.h"
#include "framework/app/cApplication.h"
#include "framework/core/cLocalization.h"
#include "game/GameLogic.h"
#include "game/GameSettings.h"
#include "game/config/NewGameConfig.h"
#include "game/flow/ReplyReading.h"
#include "game/flow/VersionText.h"
#include "game/packages/cResourcePackageDownloader.h"
#include "model/CardDefInventory.h"
#include "model/ContentSearchPath.h"
#include "model/GameConfig.h"
#include "model/HeroDefInventory.h"
#include "model/cGamePlayer.h"

using engine::Array;
using engine::Dictionary;

namespace {
// How long a realtime connect waits for a fresh token before it goes with the one held.
constexpr double kFreshTokenWaitSeconds = 5.0;
// A token issued less than this long ago (a login or sign-up just now) is used as it is.
constexpr long long kFreshTokenAgeSeconds = 300;

// When a realtime token ("v2." + base64url JSON + "." + signature) was issued, in UTC
// seconds; 0 when it cannot be read.
long long tokenIssuedAt(const std::string& token) {
  // A character's position in this table is its six-bit value, so 'A' is 0 and '_' is 63. Padding
  // signs are not in it and make the token unreadable.
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  if (token.rfind("v2.", 0) != 0) return 0;
  // The search starts behind the prefix, whose own dot would otherwise be found first. A token
  // with no second dot has no complete claims part and counts as unreadable.
  const std::size_t dot = token.find('.', 3);
  if (dot == std::string::npos) return 0;
  std::string claims;
  unsigned value = 0;
  int bits = 0;
  for (std::size_t i = 3; i < dot; ++i) {
    const char* at = std::strchr(kAlphabet, token[i]);
    // strchr also matches the terminating zero of the table, so a zero byte inside the token would
    // pass as position 64 without the second test.
    if (!at || token[i] == '\0') return 0;
    // At most six bits are left over from the step before, so twelve are in use after this line
    // and the 16-bit mask drops only bits already written out.
    value = ((value << 6) | static_cast<unsigned>(at - kAlphabet)) & 0xffffu;
    bits += 6;
    // A byte is written as soon as eight bits are there. For "ey" the values 30 and 50 give 1970
    // with 12 bits; shifted right by 4 that is 123, the opening brace, and 4 bits stay for the
    // next character.
    if (bits >= 8) {
      bits -= 8;
      claims += static_cast<char>((value >> bits) & 0xffu);
    }
  }
  // The claims are searched as text, not parsed as JSON, so the key must stand directly before its
  // colon. The 6 below is the length of the key with quotes and colon; strtoll stops at the first
  // character that is no digit and gives 0 when there is no number.
  const std::size_t key = claims.find("\"iat\":");
  return key == std::string::npos ? 0 : std::strtoll(claims.c_str() + key + 6, nullptr, 10);
}
}  // namespace

// Must be answered before patchResourceFiles runs, because the version read here is the lower
// limit of its query.
void GameLogic::connectToParse() {
  if (!startAction("connectToParse")) return;
  sendCloudFunction("connectToParse", nullptr, [this](Dictionary*, Dictionary* result) {
    // Each level of the reply may be absent: a null is handed down instead of being followed, and
    // the success event is raised in either case.
    const Dictionary* config = result ? result->getDictionary("config") : nullptr;
    const Dictionary* attributes = config ? config->getDictionary("attributes") : nullptr;
    _firstResourceVersion = reply_reading::readInt(attributes, "App_StartResourceVersion");
    dispatchEvent(GameLogicEvent::ConnectParseSuccess);
  });
}

void GameLogic::requestGameConfig() {
  if (!startAction("requestGameConfig")) return;
  sendConfigRequest("requestGameConfig", [this](Dictionary* params) {
    // A reply without parameters installs an empty dictionary, so the configuration is never
    // handed a null.
    NewGameConfig::Singleton()->setParams(params ? params : Dictionary::create());
    dispatchEvent(GameLogicEvent::RequestGameConfigSuccess);
  });
}

// Only collects the rows. They take effect in loadDefinitionFiles, so this reply has to be in
// before that call.
void GameLogic::requestCardDefData() {
  if (!startAction("requestCardDefData")) return;
  Dictionary* query = Dictionary::create();
  query->setString("limit", "1000");
  query->setString("order", "heroId");
  sendClassQuery("requestCardDefData", query, [this](Array* rows, int) {
    // Emptied when the reply arrives, not when the request is sent, so the earlier rows stay in
    // force until there are new ones to replace them.
    _cardDefOverrides.clear();
    for (const auto& value : reply_reading::elements(rows)) {
      const auto* row = dynamic_cast<const Dictionary*>(value.get());
      if (!row) continue;
      CardDefOverride entry;
      entry.heroId = reply_reading::readInt(row, "heroId");
      entry.cardNum = reply_reading::readInt(row, "cardNum");
      entry.isDefault = row->getBool("default");
      entry.isDustShop = row->getBool("dustShop");
      entry.isFake = row->getBool("fake");
      // Only whether a card can be drawn is kept, not how often: a rate of 0.05 sets the flag, 0
      // clears it.
      entry.isGoldDraw = row->getDouble("drawRateGold") > 0;
      entry.isGemDraw = row->getDouble("drawRateGem") > 0;
      entry.dustBuy = reply_reading::readInt(row, "dustBuy");
      entry.dustSell = reply_reading::readInt(row, "dustSell");
      entry.unlockLevel = reply_reading::readInt(row, "unlockLevel");
      _cardDefOverrides.push_back(entry);
    }
    dispatchEvent(GameLogicEvent::RequestCardDefDataSuccess);
  });
}

// The order matters: the card and hero definitions come first, then the player model, and last the
// backend's rows, which overwrite values on the card objects. Loading the files after the
// overrides would leave the file's values in force.
void GameLogic::loadDefinitionFiles() {
  auto path = [](const char* file) { return std::string("data/") + file; };
  CardDefInventory::Singleton()->fromXml(path("Card.xml"));
  HeroDefInventory::Singleton()->fromXml(path("Hero.xml"));
  // "Animation.xml" belongs to the battle view, which loads it itself.
  GameConfig::Singleton()->fromXml(path("GameConfig.xml"));
  cGamePlayer::singleton()->init();
  // Products hold pointers to card definitions, so a list built on the earlier definitions is
  // dropped here. requestIAPData has to run afterwards to fill it again.
  _iapDefs.clear();
  const cPlayerHeroInventory* heroes = cGamePlayer::singleton()->getPlayerHeroInventory();
  for (const CardDefOverride& row : _cardDefOverrides) {
    // A row may name a hero or a card that the definition files do not have; it is skipped and the
    // others still apply.
    if (!heroes->find(row.heroId)) continue;
    CardDef* card = reply_reading::heroCard(row.heroId, row.cardNum);
    if (!card) continue;
    card->setIsDefault(row.isDefault);
    card->setIsDustShop(row.isDustShop);
    card->setIsFake(row.isFake);
    card->setIsGoldDraw(row.isGoldDraw);
    card->setIsGemDraw(row.isGemDraw);
    card->setDustBuy(row.dustBuy);
    card->setDustSell(row.dustSell);
    card->setUnlockLevel(row.unlockLevel);
  }
}

// ---- resource packages ----

void GameLogic::patchResourceFiles() {
  if (!startAction("patchResourceFiles")) return;
  // The query asks for versions above this number, hence the minus one: with a first version of 10
  // the floor is 9 and package 10 is included. If version 12 is already stored, the floor becomes
  // 12 and the first package asked for is 13.
  int floor = _firstResourceVersion - 1;
  const int stored = engine::UserDefault::getInstance()->getIntegerForKey(kDownloadedResourceVersionSetting, 0);
  if (stored >= floor) floor = stored;
  const std::string project = cApplication::sharedApplication()->getProjectVersion();
  Dictionary* query = Dictionary::create();
  // The backend would compare the application versions as text ("1.10" below "1.9"), so
  // the rows name theirs and the client compares them as versions.
  query->setString("where", "{\"version\":{\"$gt\":" + std::to_string(floor) + "},\"enabled\":true}");
  query->setString("limit", "1000");
  query->setString("order", "-version");
  query->setString("keys", "package,version,availableVersionAndroid");
  sendClassQuery("patchResourceFiles", query, [this, project](Array* rows, int) {
    _resourcePackages.clear();
    _downloader.reset();
    const std::size_t count = rows ? rows->count() : 0;
    // The rows are asked for newest first, so they are read from the back. The test comes before
    // the decrement, which keeps the unsigned index from wrapping and skips the loop when there
    // are no rows.
    for (std::size_t index = count; index-- > 0;) {
      const auto* row = dynamic_cast<const Dictionary*>(rows->objectAtIndex(index));
      if (!row || version_text::compare(row->getString("availableVersionAndroid"), project) > 0) continue;
      const Dictionary* package = row->getDictionary("package");
      ResourcePackage record;
      record.url = package ? package->getString("url") : std::string();
      record.version = reply_reading::readInt(row, "version");
      _resourcePackages.push_back(record);
    }
    // Ascending versions, whatever order the rows came in.
    std::stable_sort(_resourcePackages.begin(), _resourcePackages.end(),
                     [](const ResourcePackage& a, const ResourcePackage& b) { return a.version < b.version; });
    // Raised once the list is complete and before the first download starts. With no packages to
    // load, the next call goes straight on to PatchResourceFileSuccess.
    dispatchEvent(GameLogicEvent::QueryResourcesListSuccess);
    patchResourceFile();
  });
}

// Starts one package per call: the first that is not completed. onPatchResourceFileDone calls it
// again after each, so two packages take three calls, the last of which finds nothing open and
// finishes the patching.
void GameLogic::patchResourceFile() {
  for (std::size_t index = 0; index < _resourcePackages.size(); ++index) {
    ResourcePackage& record = _resourcePackages[index];
    if (record.completed) continue;
    _currentPackage = index;
    const std::string storage = engine::FileUtils::getInstance()->getWritablePath();
    // The callbacks carry the index and not the record, since a new query empties and refills the
    // list. Each of them checks the index against the present size before using it.
    _downloader = std::make_unique<cResourcePackageDownloader>(
        record.url, record.version, storage, [this, index](int code) { onPatchResourceFileDone(index, false, code); },
        [this, index](int percent) {
          if (index < _resourcePackages.size()) _resourcePackages[index].progress = percent;
        },
        [this, index] { onPatchResourceFileDone(index, true, 0); });
    _downloader->setCaFile(game_settings::read(game_settings::kBackendCaFile));
    engine::log("GameLogic::patchResourceFile(%zu/%zu) - %p", index, _resourcePackages.size(),
                static_cast<void*>(_downloader.get()));
    // The rest of the method belongs to the end of the whole patching; while a package is under
    // way, control comes back through its callbacks.
    return;
  }
  _downloader.reset();
  engine::log("GameLogic::patchResourceFile(success)");
  refreshSearchPath();
  dispatchEvent(GameLogicEvent::PatchResourceFileSuccess);
  cLocalization* texts = cLocalization::sharedLocalization();
  const std::string server = engine::FileUtils::joinPath(engine::FileUtils::getInstance()->getWritablePath(), "server");
  for (LocaleId locale = 0; locale < cLocalization::kLocaleCount; ++locale)
    texts->setDirectoryPath(locale, server + "/" + cLocalization::getLocaleCodeWithLocaleId(locale) + "/text");
  texts->setLocale(texts->getLocale());
}

// A failed download leaves the record open and its downloader in place. Success and refusal both
// close the record and move on, but only success raises the stored version.
void GameLogic::onPatchResourceFileDone(std::size_t index, bool success, int code) {
  if (index >= _resourcePackages.size()) return;
  ResourcePackage& record = _resourcePackages[index];
  if (!success) {
    engine::log("GameLogic::onPatchResourceFilesError(%d) - %p", code, static_cast<void*>(_downloader.get()));
    if (code == cResourcePackageDownloader::kDownloadFailed) return;  // tried again by the frame step
    // A refused package is left out: nothing of it was written.
    record.refused = true;
  } else {
    auto* settings = engine::UserDefault::getInstance();
    // Stored after each package, not at the end, so an interrupted patching resumes where it
    // stopped: if the game closes during 13 after 11 and 12 are done, 12 is stored and the next
    // query begins at 13.
    settings->setIntegerForKey(kDownloadedResourceVersionSetting, record.version);
    settings->flush();
  }
  // Has to be set before patchResourceFile is called below, which would otherwise pick the same
  // package again. A refused package also counts as 100 percent, so the total can still reach its
  // end.
  record.completed = true;
  record.progress = 100;
  // The manager is inside its own callback: release it from the next frame step.
  _retiredDownloader = std::move(_downloader);
  patchResourceFile();
}

void GameLogic::stepResourcePackage() {
  // The retired manager goes first and the current one is stepped after it. The step may itself
  // retire the current manager, which must then live until the next frame.
  _retiredDownloader.reset();
  if (_downloader) _downloader->update();
}

bool GameLogic::isPatchingResources() const { return _downloader && _downloader->hasWorkDue(); }

void GameLogic::waitForResourcePackageWork() {
  if (_downloader) _downloader->wait();
}

// A fraction from 0 to 1 for the package under way, so 45 percent gives 0.45. Without a downloader
// nothing is left to wait for and the result is 1.
float GameLogic::getCurrentResourceFilePatchingProgress() const {
  if (!_downloader || _currentPackage >= _resourcePackages.size()) return 1.0f;
  return static_cast<float>(_resourcePackages[_currentPackage].progress) / 100.0f;
}

float GameLogic::getResourceFilesPatchingProgress() const {
  if (_resourcePackages.empty()) return 0.0f;
  // The mean over the packages, each weighted alike whatever its size: 100, 50 and 0 percent add
  // up to 150, divided by 3 and by 100 gives 0.5.
  const int sum = std::accumulate(_resourcePackages.begin(), _resourcePackages.end(), 0,
                                  [](int total, const ResourcePackage& record) { return total + record.progress; });
  return static_cast<float>(sum) / static_cast<float>(_resourcePackages.size()) / 100.0f;
}

int GameLogic::currentPatchedFileCount() const {
  return static_cast<int>(std::count_if(_resourcePackages.begin(), _resourcePackages.end(),
                                        [](const ResourcePackage& record) { return record.completed; }));
}

// True for an empty list too, where getResourceFilesPatchingProgress gives 0; the two do not agree
// until there are packages.
bool GameLogic::isResourceFilesPatchCompleted() const {
  return std::all_of(_resourcePackages.begin(), _resourcePackages.end(),
                     [](const ResourcePackage& record) { return record.completed; });
}

// ---- sign-up and login ----

void GameLogic::signUp(const std::string& displayName, const std::string& gameCenterId) {
  if (!startAction("signUp")) return;
  sendSignUp(displayName, gameCenterId, 1);
}

// Sends one attempt. Retries come back here and not to signUp, whose startAction is meant for the
// first one only.
void GameLogic::sendSignUp(const std::string& displayName, const std::string& gameCenterId, int attempt) {
  cApplication* application = cApplication::sharedApplication();
  Dictionary* params = mergeCloudCodeHeader(Dictionary::create());
  // The fresh ids replace the header's.
  params->setString("username", application->genUUID());
  params->setString("displayName", displayName);
  params->setString("gameCenterId", gameCenterId);
  params->setString("loginSession", application->genUUID());
  const GameLogicAction& action = actionOf("signUp");
  // The reference held by the callback keeps the controller alive until the reply arrives.
  engine::RefPtr<GameLogic> self(this);
  _backend->parseCloudFunction(
      std::string(action.request), params,
      [self, displayName, gameCenterId, attempt](Dictionary* sent, engine::Ref* result) {
        self->onSignUp(displayName, gameCenterId, attempt, sent, result);
      },
      action.attempts, action.pause);
}

void GameLogic::onSignUp(const std::string& displayName, const std::string& gameCenterId, int attempt, Dictionary* sent,
                         engine::Ref* result) {
  const auto* reply = dynamic_cast<Dictionary*>(result);
  if (reply && reply->getString("replyStr") == "connectingError") {
    // Sent again with new ids; after the third try at most once a second.
    const double delay = attempt >= kQuickRetries ? kMinimumRetryPause : 0.0;
    runLater(delay, [this, displayName, gameCenterId, attempt] { sendSignUp(displayName, gameCenterId, attempt + 1); });
    return;
  }
  // Reached only by a reply that is no connection failure; the code must be 0 before the account
  // data is read.
  if (handleCloudCodeHeader(result) != 0) return;
  if (!reply || !reply->getBool("success")) {
    dispatchEvent(GameLogicEvent::ConnectingError);
    return;
  }
  // The ids are taken from the parameters of the attempt that was answered, as every retry makes
  // new ones. The username is flushed at once because login reads it from the settings and has no
  // other source for it.
  const std::string username = sent ? sent->getString("username") : std::string();
  auto* settings = engine::UserDefault::getInstance();
  settings->setStringForKey(kUsernameSetting, username);
  settings->flush();
  cGamePlayer::singleton()->setUsername(username);
  cGamePlayer::singleton()->setLoginSession(sent ? sent->getString("loginSession") : std::string());
  // The new account's token: without it the first realtime connect had none.
  _realtimeToken = reply->getString("realtimeToken");
  if (!tutorialMode) {
    dispatchEvent(GameLogicEvent::SignUpSuccess);
    return;
  }
  // After a tutorial the outcome is sent first, and the success event waits for it.
  engine::RefPtr<GameLogic> self(this);
  sendTutorialOutcome([self] { self->dispatchEvent(GameLogicEvent::SignUpSuccess); });
}

void GameLogic::login() {
  if (!startAction("login")) return;
  Dictionary* params = Dictionary::create();
  params->setString("username", engine::UserDefault::getInstance()->getStringForKey(kUsernameSetting));
  // Each login opens a session of its own under the stored username. The reply handler copies both
  // from what was sent, so the player model holds exactly what the backend was told.
  params->setString("loginSession", cApplication::sharedApplication()->genUUID());
  sendCloudFunction("login", params, [this](Dictionary* sent, Dictionary* result) {
    if (result) _realtimeToken = result->getString("realtimeToken");
    cGamePlayer::singleton()->setUsername(sent->getString("username"));
    cGamePlayer::singleton()->setLoginSession(sent->getString("loginSession"));
    dispatchEvent(GameLogicEvent::LoginSuccess);
  });
}

void GameLogic::withFreshRealtimeToken(std::function<void()> connect) {
  // An unreadable token has the issue time 0, which makes its age enormous and leads to a request.
  // An age of 299 seconds still connects directly, 300 does not. Without a backend there is nobody
  // to ask.
  if (!_backend || static_cast<long long>(std::time(nullptr)) - tokenIssuedAt(_realtimeToken) < kFreshTokenAgeSeconds) {
    connect();
    return;
  }
  // Whichever comes first connects, once: the fresh token, or the end of the wait for a
  // backend slow to answer (with the token held).
  auto pending = std::make_shared<std::function<void()>>(std::move(connect));
  // The reply and the timer each hold a copy of this function, but both copies share one pending
  // call through the pointer.
  auto once = [pending] {
    if (!*pending) return;
    // The call is taken out and the slot emptied before it runs, so a connect that leads back here
    // cannot run a second time.
    const std::function<void()> call = std::move(*pending);
    *pending = nullptr;
    call();
  };
  engine::RefPtr<GameLogic> self(this);
  // Asked for once, without retries, since the timer below already bounds the wait. A late answer
  // still stores its token for the next connect.
  _backend->parseCloudFunction(
      "requestRealtimeToken", mergeCloudCodeHeader(Dictionary::create()),
      [self, once](Dictionary*, engine::Ref* result) {
        // A refusal (a session a later login ended) carries no token.
        const auto* reply = dynamic_cast<Dictionary*>(result);
        if (reply && !reply->getString("realtimeToken").empty())
          self->_realtimeToken = reply->getString("realtimeToken");
        once();
      },
      1, 0);
  // The timer is not cancelled when the reply comes first; it then finds the slot empty and does
  // nothing.
  runLater(kFreshTokenWaitSeconds, once);
}
