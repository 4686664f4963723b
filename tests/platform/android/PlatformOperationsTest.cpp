// The application core's platform operations on Android, in a real Java VM: each
// reaches the Java stand-in with the names and values the Java side expects, and the
// stand-ins' answers come back as the game's results and events.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "AndroidTestSupport.h"
#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Value.h"
#include "framework/core/cLocalization.h"
#include "framework/services/CrashlyticsUtils.h"
#include "framework/services/RecordingUtils.h"
#include "framework/services/cIAPItem.h"
#include "platform/android/AndroidAnalyticsUtils.h"
#include "platform/android/AndroidEntry.h"
#include "platform/android/AndroidFileUtils.h"
#include "platform/android/AndroidRecording.h"
#include "platform/android/CashlyticsUtils_Android.h"
#include "platform/android/JniHelper.h"
#include "platform/android/KamcordJNI.h"
#include "platform/android/NativeUtils.h"

namespace quellmoor::test {
namespace {

using platform::android::cAndroidApplication;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PlatformOperationsTest = AndroidTest;

// For elements read from a Java object array, which JNI returns as plain jobject. The object must
// really be a String, as the cast isn't checked.
std::string JniHelperText(JNIEnv* env, jobject text) {
  return platform::android::JniHelper::toString(env, static_cast<jstring>(text));
}

// Covers two groups: operations that go to Java, checked through the call log, and operations the
// core answers itself, checked by that log staying empty.
TEST_F(PlatformOperationsTest, DeviceOperationsCallTheJavaUtilitiesWithTheirArguments) {
  java::setString(kUtils, "versionName", "2.0.1");
  java::setInt(kUtils, "versionCode", 20001);
  EXPECT_EQ(core->getProjectVersion(), "2.0.1");
  // Java holds the version code as an int; the core hands it out as decimal text.
  EXPECT_EQ(core->getAppVersion(), "20001");
  core->extAppStore("any-store-id", true);
  core->extSendMail("support@quellmoor.test", "Quellmoor[Android] <42> 2.0.1", "");
  core->extWebBrowser("https://quellmoor.test/news");
  core->copyToPasteboard("Freund 😀 #12345678");
  EXPECT_TRUE(core->isConnectedNetwork());
  // Both connection queries end in the same Java method, so isDataConnected appears twice in the
  // log below, once for each answer.
  java::setBool(kUtils, "dataConnected", false);
  EXPECT_FALSE(core->isConnected());

  // The log joins method and arguments with "|", so the empty mail body shows as a trailing bar.
  // The store id and flag given to extAppStore don't reach Java: rateTheGame stands without
  // arguments. Taking the calls also empties the log for the second half.
  EXPECT_THAT(java::takeCalls(), ElementsAre("getAppVersionName", "getAppVersionCode", "rateTheGame",
                                             "sendEmail|support@quellmoor.test|Quellmoor[Android] <42> 2.0.1|",
                                             "openWebUrl|https://quellmoor.test/news",
                                             "copyClipboard|Freund 😀 #12345678", "isDataConnected", "isDataConnected"));

  // What the core answers itself, without Java.
  EXPECT_EQ(core->getLanguageCode(), "");
  EXPECT_EQ(core->getCountryCode(), "");
  EXPECT_TRUE(core->addSkipBackupAttributeToItemAtPath("/no/such/file"));
  const std::string file = folder.file("stamp.txt");
  std::ofstream(file) << "x";
  // Sets the stamp 50 hours, or 180000 seconds, back, so an answer built from the current time
  // couldn't pass.
  std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(50));
  // The file clock's epoch is up to the library, so the stamp is converted to system time before
  // its seconds are counted. It is read back from the file because the file system may store it
  // more coarsely than it was set.
  const auto expected = std::chrono::duration_cast<std::chrono::seconds>(
      std::filesystem::file_time_type::clock::to_sys(std::filesystem::last_write_time(file)).time_since_epoch());
  EXPECT_EQ(core->getFileModifiedDateTime(file).getTotalSecond(true), expected.count());
  EXPECT_FALSE(core->isCreateCameraSuccess());
  EXPECT_FALSE(core->isForceTouchAvailable());
  cIAPItem item;
  item.currencyCode = "EUR";
  // The price is the currency code directly followed by the amount with two decimals: 4.5 becomes
  // EUR4.50.
  EXPECT_EQ(core->getCustomPrice(item, 4.5f), "EUR4.50");
  EXPECT_THAT(java::takeCalls(), IsEmpty());
}

TEST_F(PlatformOperationsTest, GenUuidIsAFreshVersion4UuidAtEveryCallAndNeverTheDeviceId) {
  // The fixed 4 opening the third group is the UUID version; 8, 9, a or b opening the fourth is
  // the variant. regex_match has to cover the whole text, so extra characters fail too.
  const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string id = core->genUUID();
    EXPECT_TRUE(std::regex_match(id, uuid)) << id;
    seen.insert(id);
  }
  // A set drops duplicates, so 200 entries after 200 calls means no id came twice.
  EXPECT_EQ(seen.size(), 200u);
  EXPECT_THAT(java::takeCalls(), IsEmpty()) << "the device id is not asked for";
}

TEST_F(PlatformOperationsTest, TextsCrossAsUtf16WithBrokenSurrogatesReplaced) {
  using platform::android::JniHelper;
  JNIEnv* env = JvmHost::env();
  // Units 1 to 3 are a high surrogate followed by 'b' and a low one with no high before it; each
  // turns into U+FFFD. The last two units form a valid pair, 0x10000 + (0x3D << 10) + 0x200 =
  // U+1F600, and must survive as one character.
  const jchar broken[] = {u'a', 0xD83D, u'b', 0xDE00, 0xD83D, 0xDE00};  // lone high, lone low, a pair
  platform::android::LocalRef text(env, env->NewString(broken, 6));
  EXPECT_EQ(JniHelper::toString(env, static_cast<jstring>(text.get())), "a\uFFFDb\uFFFD😀");
  platform::android::LocalRef round(env, JniHelper::newString(env, "Ærø 🐉 \xFF"));
  // Seven UTF-16 units: three letters, a space, two for the dragon, which lies beyond the basic
  // plane, and a space. The 0xFF byte adds none.
  EXPECT_EQ(env->GetStringLength(static_cast<jstring>(round.get())), 7) << "the malformed byte is dropped";
  EXPECT_EQ(JniHelper::toString(env, static_cast<jstring>(round.get())), "Ærø 🐉 ");
  // A null Java string stays distinguishable from an empty one.
  EXPECT_EQ(JniHelper::toOptionalString(env, nullptr), std::nullopt);
}

// The three calls fail in different ways: no such method, no such class, and an existing method
// asked for with another return type. JNI matches the full signature, return type included, so the
// last is a failed lookup as well.
TEST_F(PlatformOperationsTest, AMissingJavaMethodGivesTheFallbackAndLeavesNoPendingException) {
  using platform::android::callStatic;
  EXPECT_FALSE(callStatic<std::string>("com/fernwick/tools/Utils", "noSuchMethod", "()Ljava/lang/String;"));
  EXPECT_FALSE(callStatic<void>("com/fernwick/NoSuchClass", "rateTheGame", "()V"));
  EXPECT_FALSE(callStatic<bool>("com/fernwick/tools/Utils", "isDataConnected", "()I")) << "wrong signature";
  // A failed lookup leaves a NoSuchMethodError or NoClassDefFoundError pending in the VM. It has
  // to be cleared before the code goes on with JNI.
  EXPECT_FALSE(JvmHost::env()->ExceptionCheck());
  // One log line for each of the three failed lookups.
  EXPECT_EQ(logLinesWith("not found").size(), 3u);
}

// Goes through the sign-in outcomes in turn: already signed in, refused, accepted, and a Java call
// that throws. Scores and the leaderboard follow. The fixture's recorder collects the application
// events raised on the way.
TEST_F(PlatformOperationsTest, GamesServiceSignInScoresAndLeaderboards) {
  // Signed in: event 17 at once, no sign-in asked for.
  java::setBool(kGames, "signedIn", true);
  core->loginToGameCenter();
  EXPECT_THAT(recorder->events, ElementsAre(kAppEventGameCenterAlreadySignedIn));
  // Empties the log here, so the long list at the end of the test starts with the getPlayerId call
  // made by the next line.
  EXPECT_THAT(java::takeCalls(), ElementsAre("isSignedIn"));
  EXPECT_EQ(core->getGameCenterId(), "g07734-player");
  EXPECT_THAT(logLinesWith("g07734"), IsEmpty()) << "the player id recovers the account: never logged";

  // Signed out: the service answers from its own thread, the game hears it on the main one.
  recorder->events.clear();
  java::setBool(kGames, "signedIn", false);
  // Runs a refused and then an accepted sign-in. The service's signedIn flag is set to false only
  // once, before the loop, and each round ends with a cleared recorder so that the next starts
  // from no events.
  for (bool succeeds : {false, true}) {
    java::setBool(kGames, "signInSucceeds", succeeds);
    core->loginToGameCenter();
    // Waits until the service has given its answer. Only then does the empty event list below show
    // that the answer is being held for the main thread, rather than merely being late.
    java::callVoid(kGames, "awaitAnswer", "()V");
    EXPECT_THAT(recorder->events, IsEmpty());
    runMainThread();
    EXPECT_THAT(recorder->events,
                ElementsAre(succeeds ? kAppEventGameCenterSignedIn : kAppEventGameCenterSignInFailed));
    recorder->events.clear();
  }
  EXPECT_TRUE(recorder->allOnMainThread);

  // A sign-in the service can't take fails like a refused one.
  java::setBool(kGames, "signedIn", false);
  // Here the Java call itself throws, so no answer comes from the service's thread and there is
  // nothing to await. The failure event still arrives by way of the main thread's queue.
  java::setBool(kGames, "unavailable", true);
  core->loginToGameCenter();
  runMainThread();
  EXPECT_THAT(recorder->events, ElementsAre(kAppEventGameCenterSignInFailed));
  EXPECT_EQ(logLinesWith("!! exception in Java call: gameServicesSignIn").size(), 1u);

  core->reportLeaderboardScore("league_board", -5);
  // 3000000000 is above the 32-bit maximum of 2147483647, so the score has to cross as a Java
  // long. The -5 before it shows that negative scores pass unchanged.
  core->reportLeaderboardScore("league_board", 3000000000LL);
  core->showLeaderboard("league_board");
  EXPECT_THAT(java::takeCalls(),
              ElementsAre("getPlayerId", "isSignedIn", "gameServicesSignIn", "isSignedIn", "gameServicesSignIn",
                          "isSignedIn", "gameServicesSignIn", "submitScore|league_board|-5",
                          "submitScore|league_board|3000000000", "showLeaderboard|league_board"));
  // The test makes 11 Java calls: the isSignedIn taken at the start and the ten in the list above.
  EXPECT_EQ(logLinesWith(" start").size(), 11u) << "each games-service call leaves a line of its name";
}

// Java can report a sign-in while no core exists, so the native callback must cope without one.
TEST_F(PlatformOperationsTest, ASignInResultBeforeTheCoreExistsMakesTheCoreOnTheMainThread) {
  recorder = nullptr;
  // The core made by the fixture is gone from here on; the test reaches the new one through
  // sharedApplication().
  cApplication::destroySharedApplication();
  JNIEnv* env = JvmHost::env();
  jclass activityClass = env->FindClass("com/fernwick/tools/gms/UtilActivity");
  // AllocObject creates the instance without running a constructor, which is enough for calling a
  // method on it.
  jobject activity = env->AllocObject(activityClass);
  jmethodID succeeded = env->GetMethodID(activityClass, "nativeOnSignInSucceeded", "()V");
  // Enters the C++ side through the native method declared in the Java class, the way Java itself
  // would. If no implementation were bound, an UnsatisfiedLinkError would be pending afterwards.
  env->CallVoidMethod(activity, succeeded);
  ASSERT_FALSE(env->ExceptionCheck());
  env->DeleteLocalRef(activity);
  env->DeleteLocalRef(activityClass);

  runMainThread();
  // The cast tells the Android core from any other cApplication and gives null when there is no
  // core at all.
  auto* made = dynamic_cast<cAndroidApplication*>(cApplication::sharedApplication());
  ASSERT_NE(made, nullptr);
  EXPECT_NE(cAndroidApplication::paymentBill, nullptr);
}

TEST_F(PlatformOperationsTest, TheStartUpHookMakesTheCoreItsStoreAndTheDelegate) {
  recorder = nullptr;
  cApplication::destroySharedApplication();
  // Called directly, with a null second argument, on a process whose core has just been destroyed.
  engine_android_app_init(JvmHost::env(), nullptr);
  EXPECT_NE(platform::android::applicationDelegate(), nullptr);
  EXPECT_NE(dynamic_cast<cAndroidApplication*>(cApplication::sharedApplication()), nullptr);
  EXPECT_TRUE(cAndroidApplication::paymentBill->isUsable());
  EXPECT_EQ(logLinesWith("main: engine_android_app_init").size(), 1u);
  // The recording backend and the file content source are process-wide, so they are taken out
  // again and don't carry over into later tests.
  RecordingUtils::setBackend(nullptr);
  engine::FileUtils::getInstance()->setContentSource(nullptr);
}

// The Java type follows the stored value: 120 fits in 32 bits and arrives as Integer, 5000000000
// doesn't and arrives as Long. The double and the array are left out, and the remaining parameters
// are still sent.
TEST_F(PlatformOperationsTest, AnalyticsEventsReachTheJavaSideWithTypedParameters) {
  engine::Dictionary parameters;
  parameters.setString("Step", "tutorial_7");
  parameters.setInteger("Gems", 120);
  parameters.setInteger("Big", 5000000000LL);
  parameters.setBool("First", true);
  parameters.setFloat("Ratio", 0.5f);
  parameters.setDouble("Dropped", 1.25);  // doubles are not sent
  parameters.setObject(engine::Array::create(), "List");
  engine::Dictionary one;
  one.setString("Step", "tutorial_1");

  cAnalyticsBridge& analytics = core->analytics();
  analytics.logCustomEvent("APP_START");
  analytics.logCustomEvent("TUTORIAL", parameters);
  analytics.logCustomEvent("TUTORIAL", one);
  // An empty dictionary isn't the same as no dictionary: this event carries {}, while APP_START
  // above has no parameter field at all.
  analytics.logCustomEvent("EMPTY", engine::Dictionary());
  cIAPItem item;
  item.productId = "gem_small";
  analytics.logPurchaseEvent(item);  // attribution: nothing on Android

  // The parameters appear sorted by key, not in the order they were set, so Big comes first
  // although Step was set first. The purchase event adds no entry.
  EXPECT_THAT(java::takeCalls(),
              ElementsAre("flurryLogEvent|APP_START",
                          "flurryLogEvent|TUTORIAL|{Big=5000000000:Long, First=true:Boolean, Gems=120:Integer, "
                          "Ratio=0.5:Float, Step=tutorial_7:String}",
                          "flurryLogEvent|TUTORIAL|{Step=tutorial_1:String}", "flurryLogEvent|EMPTY|{}"));
}

// The reporter's setters take strings, numbers, vectors and maps without passing anything on. The
// two static helpers at the end do reach Java, which shows that the silence before them isn't a
// broken connection.
TEST_F(PlatformOperationsTest, TheGamesCrashReportsReachTheAndroidReporterWhichDropsThem) {
  // The core made in SetUp put the Android reporter in place of the desktop one.
  CrashlyticsUtils* reporter = CrashlyticsUtils::sharedCrashlytics();
  EXPECT_NE(dynamic_cast<platform::android::CashlyticsUtils_Android*>(reporter), nullptr);
  reporter->setStringValue("Battle-Phase", "start");
  reporter->setIntValue("Current Turn", 3);
  reporter->setVectorValue("Hand", std::vector<int>{100101, 100102});
  reporter->setMapValue("Mana", std::map<std::string, int>{{"Player-1", 2}});
  reporter->log("Card Def not found: %d", 100101);
  // Nothing was stored either: the getter returns the default it was given, -1, and not the 3 set
  // above.
  EXPECT_EQ(reporter->getIntValue("Current Turn", -1), -1);
  EXPECT_EQ(reporter->getStringValue("Battle-Phase"), "");
  EXPECT_THAT(java::takeCalls(), IsEmpty());

  platform::android::CashlyticsUtils_Android::callJavaWithString("Player Name", "Ærø");
  platform::android::CashlyticsUtils_Android::callJavaWithInt("Current Mana", -2);
  EXPECT_THAT(java::takeCalls(),
              ElementsAre("crashlyticSetString|Player Name|Ærø", "crashlyticSetInt|Current Mana|-2"));
}

// The result is a flat String array with two slots for each entry, the key at 2i and its value's
// text at 2i + 1. The seven entries here give 14 strings, in the order they were set.
TEST_F(PlatformOperationsTest, ADictionaryFlattensToKeyAndValueTextsInItsOrder) {
  using platform::android::AnalyticXStringUtilAndroid;
  JNIEnv* env = JvmHost::env();
  engine::Dictionary values;
  values.setString("Name", "Ærø 🐉");
  values.setInteger("Gems", -120);
  values.setInteger("Big", 5000000000LL);
  values.setObject(engine::Dictionary::create(), "Nested");
  values.setObject(engine::Array::create(), "List");
  values.setBool("First", true);
  values.setDouble("Ratio", 0.5);
  platform::android::LocalRef array(env, AnalyticXStringUtilAndroid::jobjectArrayFromCCDictionary(env, &values));
  ASSERT_NE(array.get(), nullptr);
  auto* strings = static_cast<jobjectArray>(array.get());
  std::vector<std::string> texts;
  for (jsize i = 0; i < env->GetArrayLength(strings); ++i) {
    platform::android::LocalRef element(env, env->GetObjectArrayElement(strings, i));
    texts.push_back(JniHelperText(env, element.get()));
  }
  // Strings and integers become their own text. Containers give only the name of their kind, and
  // bools and doubles give "Unknown Object", so their values don't cross.
  EXPECT_THAT(texts, ElementsAre("Name", "Ærø 🐉", "Gems", "-120", "Big", "5000000000", "Nested", "Dictionary", "List",
                                 "Array", "First", "Unknown Object", "Ratio", "Unknown Object"));

  engine::Dictionary empty;
  // No entries and no dictionary both give a null array, not one of length 0, so callers have to
  // allow for null.
  EXPECT_EQ(AnalyticXStringUtilAndroid::jobjectArrayFromCCDictionary(env, &empty), nullptr);
  EXPECT_EQ(AnalyticXStringUtilAndroid::jobjectArrayFromCCDictionary(env, nullptr), nullptr);
}

// The expected calls depend on a remembered paused state: a pause counts only while not paused, a
// resume only while paused.
TEST_F(PlatformOperationsTest, RecordingReachesTheRecordingServiceOncePerPauseAndResume) {
  platform::android::AndroidRecording::install();
  RecordingUtils::init();
  RecordingUtils::resumeRecording();  // a turn begin without a pause leaves the recording alone
  RecordingUtils::startRecording();
  RecordingUtils::setTitle("Alice", "Bob");
  RecordingUtils::pauseRecording();  // loading at 95 %
  RecordingUtils::pauseRecording();  // and at 100 %
  RecordingUtils::resumeRecording();
  RecordingUtils::resumeRecording();
  RecordingUtils::stopRecording();
  RecordingUtils::discardRecording();
  RecordingUtils::showView();
  RecordingUtils::showWatchView();
  RecordingUtils::showViedoWithID("quellmoor-sample-battle", "Sample");
  RecordingUtils::setMetaData("Alice", "Bob");
  RecordingUtils::setBackend(nullptr);

  const auto calls = java::takeCalls();
  // Fourteen operations leave seven calls. The resume before the start, the second pause and the
  // second resume are dropped, and init, discardRecording, showViedoWithID and setMetaData send
  // nothing.
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls[0], "startRecording");
  // The title ends in a date and time such as 20240131-09:05, which changes with the clock, so it
  // is matched by form and kept out of the exact list below.
  EXPECT_TRUE(std::regex_match(calls[1], std::regex("setVideoTitle\\|.* [0-9]{8}-[0-9]{2}:[0-9]{2}"))) << calls[1];
  EXPECT_THAT(std::vector<std::string>(calls.begin() + 2, calls.end()),
              ElementsAre("pause", "resume", "stopRecording", "showView", "showWatchView"));

  // Names outside the basic plane reach the service intact.
  platform::android::AndroidRecording().setTitle("Alice vs Bøb 🐉");
  // Called directly, the backend sends the title as given. The time stamp seen above is therefore
  // added before the title gets to it.
  EXPECT_THAT(java::takeCalls(), ElementsAre("setVideoTitle|Alice vs Bøb 🐉"));
}

// Uses the real English text bundle, so the test covers the shipped formats as well as the code
// that fills them.
TEST_F(PlatformOperationsTest, SharedTextsFillTheServicesShareViewsFromTheLocalizedFormats) {
  cLocalization* texts = cLocalization::sharedLocalization();
  texts->setDirectoryPath2(cLocalization::kEnglish, std::string(QUELLMOOR_RESOURCES_DIR) + "/iPhone/en/text");
  texts->addTextBundle("userInterface");
  texts->setLocale(cLocalization::kEnglish);
  // Fetches a text and fails with the key's name if the bundle lacks it.
  auto text = [texts](const char* key) {
    EXPECT_TRUE(texts->hasText("userInterface", key)) << key;
    return texts->getText("userInterface", key);
  };
  const std::string android = text("GAME_ANDROID_URL");
  const std::string ios = text("GAME_IOS_URL");
  // Only the presence check matters here; the returned formats aren't used. A missing key is then
  // reported by name, before the long comparisons below would fail for it.
  for (const char* key : {"KAMCORD_SET_FACEBOOOK", "KAMCORD_SET_YOUTUEB_DESC", "KAMCORD_SET_TWITTER_DESC",
                          "KAMCORD_SET_EMAIL_SUBJECT", "KAMCORD_SET_EMAIL_BODY"})
    text(key);

  platform::android::AndroidRecording::install();
  RecordingUtils::setSharedText("Alice", "Bøb 🐉", nullptr, nullptr);
  RecordingUtils::setBackend(nullptr);
  const auto calls = java::takeCalls();
  // One title, then the texts for four kinds of sharing, of which e-mail takes two calls. The
  // title carries a time stamp and is again matched by form.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_TRUE(
      std::regex_match(calls[0], std::regex("setVideoTitle\\|Quellmoor: Alice vs Bøb 🐉 [0-9]{8}-[0-9]{2}:[0-9]{2}")))
      << calls[0];
  // Each text takes the Android link before the iOS one. The e-mail subject is the title without
  // its time stamp, and the body names only the second player.
  EXPECT_THAT(std::vector<std::string>(calls.begin() + 1, calls.end()),
              ElementsAre("setFacebookDescription|A battle of Quellmoor. Play it on Android (" + android +
                              ") or iOS (" + ios + ").",
                          "setYouTubeSettings|A battle recorded in Quellmoor. Get the game for Android: " + android +
                              " or iOS: " + ios + "|gameplay,quellmoor",
                          "setTwitterDescription|Watch my Quellmoor battle! Android: " + android + " iOS: " + ios,
                          "setDefaultEmailSubject|Quellmoor: Alice vs Bøb 🐉",
                          "setDefaultEmailBody|Watch my battle against Bøb 🐉! Get Quellmoor for Android (" + android +
                              ") or iOS (" + ios + ")."));
}

// Of the eight operations, three reach Java. The title, description, e-mail and stop calls are
// accepted and do nothing.
TEST_F(PlatformOperationsTest, TheServicesJavaClassShowsViewsAndStartsRecordingsAndTheRestDoesNothing) {
  using platform::android::KamcordJNI;
  KamcordJNI::Kamcord_ShowView();
  KamcordJNI::Kamcord_ShowVideoWithVideoID("video-42");
  KamcordJNI::Kamcord_StartRecording();
  KamcordJNI::Kamcord_SetVideoTitle("title");
  KamcordJNI::Kamcord_SetDescription("description");
  KamcordJNI::Kamcord_SetDefaultEmailSubject("subject");
  KamcordJNI::Kamcord_SetDefaultEmailBody("body");
  KamcordJNI::Kamcord_StopRecording();
  EXPECT_THAT(java::takeCalls(), ElementsAre("showView", "showVideoWithVideoID|video-42", "startRecording"));
  // Shows that the five silent operations never tried Java: a failed lookup would have left a "not
  // found" line.
  EXPECT_THAT(logLinesWith("not found"), IsEmpty());
}

// The path travels from Java into C++: callVoid invokes a static native method of the activity
// class, whose C++ side stores the path.
TEST_F(PlatformOperationsTest, TheExpansionPathCrossesFromTheActivity) {
  JNIEnv* env = JvmHost::env();
  jstring path = env->NewStringUTF("/sdcard/Android/obb/main.7.com.fernwick.quellmoor.obb");
  java::callVoid("com/fernwick/quellmoor/AppActivity", "nativeSetObbPath", "(Ljava/lang/String;)V", path);
  env->DeleteLocalRef(path);
  EXPECT_EQ(platform::android::AndroidFileUtils::getInstance().getObbPath(),
            "/sdcard/Android/obb/main.7.com.fernwick.quellmoor.obb");
  // The AndroidFileUtils instance is shared by the whole process, so the path is cleared before
  // other tests use it.
  platform::android::AndroidFileUtils::getInstance().setObbPath("");
}

}  // namespace
}  // namespace quellmoor::test
