/*
 * Forwards the game's recording calls to the one backend held in this file and does nothing while
 * none is installed. The title and share texts are built here from localized formats, so a backend
 * receives finished strings. setSharedText goes through setTitle first and then fills the share
 * record, all against the same backend.
 */
#include "framework/services/RecordingUtils.h"

#include <ctime>

#include "engine/core/Clock.h"
#include "framework/core/cLocalization.h"
#include "framework/services/TextFormat.h"

namespace {
// The holder is a local static, built on first use, so a backend can be installed during static
// initialization. It is returned by reference because setBackend assigns through it.
std::unique_ptr<RecordingUtils::Backend>& backend() {
  static std::unique_ptr<RecordingUtils::Backend> installed;
  return installed;
}

std::string uiText(const char* key) { return cLocalization::sharedLocalization()->getText("userInterface", key); }
}  // namespace

// Takes ownership; the previous backend is destroyed here, and a null pointer turns recording off.
void RecordingUtils::setBackend(std::unique_ptr<Backend> newBackend) { backend() = std::move(newBackend); }

void RecordingUtils::init() {
  if (backend()) backend()->init();
}

void RecordingUtils::startRecording() {
  if (backend()) backend()->startRecording();
}

void RecordingUtils::pauseRecording() {
  if (backend()) backend()->pauseRecording();
}

void RecordingUtils::resumeRecording() {
  if (backend()) backend()->resumeRecording();
}

void RecordingUtils::stopRecording() {
  if (backend()) backend()->stopRecording();
}

void RecordingUtils::showView() {
  if (backend()) backend()->showView();
}

void RecordingUtils::showWatchView() {
  if (backend()) backend()->showWatchView();
}

void RecordingUtils::setTitle(const std::string& firstName, const std::string& secondName) {
  if (!backend()) return;
  auto* texts = cLocalization::sharedLocalization();
  // The title format is content: it is formatted with our own formatter, never printf.
  std::string title =
      formatText(texts->getText("userInterface", "KAMCORD_SET_TITLE"), {uiText("GAME_TITLE"), firstName, secondName});
  const std::time_t now = static_cast<std::time_t>(engine::wallClockSeconds());
  std::tm local{};
  // localtime_r fills the caller's own struct instead of a buffer shared by the process.
  localtime_r(&now, &local);
  char stamp[32];
  // With a four-digit year the stamp is 15 characters plus the terminator, well within the 32
  // bytes.
  std::strftime(stamp, sizeof stamp, " %Y%m%d-%H:%M", &local);
  backend()->setTitle(title + stamp);
}

void RecordingUtils::setSharedText(const std::string& firstName, const std::string& secondName, const char*,
                                   const char*) {
  if (!backend()) return;
  setTitle(firstName, secondName);
  const std::string android = uiText("GAME_ANDROID_URL");
  const std::string ios = uiText("GAME_IOS_URL");
  const std::string game = uiText("GAME_TITLE");
  ShareTexts texts;
  texts.facebookDescription = formatText(uiText("KAMCORD_SET_FACEBOOOK"), {android, ios});
  texts.youTubeDescription = formatText(uiText("KAMCORD_SET_YOUTUEB_DESC"), {android, ios});
  texts.youTubeTags = "gameplay,quellmoor";
  texts.twitterDescription = formatText(uiText("KAMCORD_SET_TWITTER_DESC"), {android, ios});
  texts.emailSubject = formatText(uiText("KAMCORD_SET_EMAIL_SUBJECT"), {game, firstName, secondName});
  // Argument order is part of the contract with translators: here the first plain placeholder
  // takes the second name, not the game title.
  texts.emailBody = formatText(uiText("KAMCORD_SET_EMAIL_BODY"), {secondName, android, ios});
  backend()->setShareTexts(texts);
}
