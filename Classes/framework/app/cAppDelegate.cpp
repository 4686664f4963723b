/*
 * Brings the game up in one pass and passes the move to and from the background on to the engine,
 * the audio and the core. Start-up order matters: design size and saved settings come first, then
 * locale, fonts and texts, and last the scene and the first screen. The two hooks fit into that
 * order, search paths once the locale is set and screens before the scene is made.
 */
#include "framework/app/cAppDelegate.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "engine/scene/Director.h"
#include "framework/app/cApplication.h"
#include "framework/app/cDebugConsole.h"
#include "framework/core/cLocalization.h"
#include "framework/screen/cBaseLayerDef.h"
#include "framework/services/RecordingUtils.h"
#include "framework/services/cAudio.h"
#include "framework/services/cFont.h"

bool cAppDelegate::applicationDidFinishLaunching() {
  auto* director = engine::Director::getInstance();
  auto* settings = engine::UserDefault::getInstance();
  auto* core = cApplication::sharedApplication();
  // Without this handler the core's own endApplication() only writes a log line.
  core->setEndHandler([director] { director->end(); });

  const engine::Size frame = director->getFrameSize();
  engine::log("Window size %.0f x %.0f", frame.width, frame.height);
  director->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FIXED_WIDTH);
  const engine::Size design = director->getWinSize();
  engine::log("Design size %.0f x %.0f", design.width, design.height);

  auto* audio = cAudio::sharedAudio();
  audio->setEffectMute(!settings->getBoolForKey("SOUND_ON", true));
  audio->setMusicMute(!settings->getBoolForKey("MUSIC_ON", true));

  if (settings->getBoolForKey("CAMERA_ON", false)) {
    // The 160 x 90 design units are scaled to the frame on each axis: a frame twice the design
    // size gives a rectangle of 320 x 180.
    core->createCamera(engine::Rect(0, 0, 160 * (frame.width / design.width), 90 * (frame.height / design.height)));
  }

  cLocalization::setDeviceLanguage(core->getLanguageCode(), core->getCountryCode());
  auto* texts = cLocalization::sharedLocalization();
  // A saved locale wins over the device's. The device language has to be passed on first because
  // the default is worked out from it.
  texts->setLocale(settings->getIntegerForKey("LOCALE_ID", texts->getDeviceLocale()));
  if (mHooks.refreshSearchPath) mHooks.refreshSearchPath();
  director->setAnimationInterval(1.0 / 60.0);

  auto* fonts = cFont::sharedFont();
  fonts->clear();
  fonts->registerGameFonts();
  cFont::registerSystemFonts("font/SystemFonts.xml");
  auto* files = engine::FileUtils::getInstance();
  for (LocaleId locale = 0; locale < cLocalization::kLocaleCount; ++locale) {
    const std::string folder = engine::stringFormat("iPhone/%s/text", cLocalization::getLocaleCodeWithLocaleId(locale));
    const std::string path = files->fullPathForFilename(folder);
    // A locale whose text folder is not found gives an empty path and gets no directory.
    if (!path.empty()) texts->setDirectoryPath2(locale, path);
  }
  for (const char* bundle : kTextBundles) texts->addTextBundle(bundle);
  texts->setLocale(texts->getLocale());

  RecordingUtils::init();

  cBaseLayerDef* factory = cBaseLayerDef::create();
  if (mHooks.registerScreens) mHooks.registerScreens(*factory);
  core->initScene(factory);
  // Must follow initScene(), since the core ignores a switch while it has no scene. With no layer
  // to remove first, a known screen goes up within this call.
  core->switchLayerTo(14);
  // Off unless the setting is on; only development builds have it, and only on loopback.
  if (settings->getBoolForKey("DEBUG_CONSOLE_ON", false))
    cDebugConsole::sharedConsole()->start(cDebugConsole::kDefaultPort);
  return true;
}

void cAppDelegate::applicationDidEnterBackground() {
  auto* director = engine::Director::getInstance();
  director->stopAnimation();
  auto* audio = engine::AudioEngine::getInstance();
  audio->pauseBackgroundMusic();
  audio->pauseAllEffects();
  cApplication::sharedApplication()->enterBackground();
}

void cAppDelegate::applicationWillEnterForeground() {
  auto* director = engine::Director::getInstance();
  director->startAnimation();
  auto* audio = engine::AudioEngine::getInstance();
  audio->resumeBackgroundMusic();
  audio->resumeAllEffects();
  cApplication::sharedApplication()->enterForeground();
}
