#pragma once
// Start-up, background and foreground of the game. The program that hosts the game
// (the desktop program, the Android entry) makes the window, then calls
// applicationDidFinishLaunching once; what lies above the framework comes in as hooks.

#include <functional>

class cBaseLayerDef;

class cAppDelegate {
 public:
  struct Hooks {
    // Sets the content search paths for the current locale (the model's).
    std::function<void()> refreshSearchPath;
    // Registers the screens of the libraries above the framework with the factory.
    std::function<void(cBaseLayerDef&)> registerScreens;
  };

  explicit cAppDelegate(Hooks hooks = {}) : mHooks(std::move(hooks)) {}

  // Runs the start-up and switches to the splash screen; answers true.
  bool applicationDidFinishLaunching();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();

  static constexpr float kDesignWidth = 1334;
  static constexpr float kDesignHeight = 750;
  static constexpr const char* kTextBundles[] = {"heroName",        "cardSkillName",  "cardSkillDesc", "userInterface",
                                                 "tutorial_battle", "battleChatText", "forDebug"};

 private:
  Hooks mHooks;
};
