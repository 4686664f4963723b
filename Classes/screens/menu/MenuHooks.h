#pragma once
// Nodes the menu screens show but do not build: a library above this one (the collection
// screens' daily popups) registers a creator under a name, and the menu and the screens
// that link it ask for the node by that name. With nothing registered they get null and
// carry on without it.

#include <functional>
#include <string>

namespace engine {
class Node;
}
class cMenuCurrency;
class cSceneBase;

namespace menu_hooks {

// The names the menu and battle-prepare ask for.
inline constexpr const char* kDailyLoginRewardPopup = "dailyLoginRewardPopup";
inline constexpr const char* kDailyChallengePopup = "dailyChallengePopup";
inline constexpr const char* kDailyChallengeBanner = "dailyChallengeBanner";

// Makes the node for `screen` (its currency bar may be null); null when it cannot.
using Creator = std::function<engine::Node*(cSceneBase& screen, cMenuCurrency* currencyBar)>;

// A second registration under a name replaces the first; an empty creator removes it.
void setCreator(const std::string& name, Creator creator);
bool hasCreator(const std::string& name);
// A new autoreleased node, not yet added anywhere; null when nothing is registered.
engine::Node* create(const std::string& name, cSceneBase& screen, cMenuCurrency* currencyBar);

}  // namespace menu_hooks
