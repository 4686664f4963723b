#pragma once
// What the menu screens show but do not build. The collection screens link this library and
// not the reverse, so they register here what lives with them (the daily popups and
// battle-prepare's daily challenge banner, the friends button, the chat popup), and the
// menu and the screens that link it ask for it. With nothing registered they get null and
// carry on without it.

#include <functional>
#include <string>

namespace engine {
class Node;
}
class cMenuCurrency;
class cPopupView;
class cSceneBase;

namespace menu_hooks {

// Nodes created by name: the names the menu and battle-prepare ask for.
inline constexpr const char* kDailyLoginRewardPopup = "dailyLoginRewardPopup";
inline constexpr const char* kDailyChallengePopup = "dailyChallengePopup";
inline constexpr const char* kDailyChallengeBanner = "dailyChallengeBanner";

// Makes the node for `screen` (its currency bar may be null); null when it cannot.
using Creator = std::function<engine::Node*(cSceneBase& screen, cMenuCurrency* currencyBar)>;

// A second registration under a name replaces the first; an empty creator removes it.
void setCreator(const std::string& name, Creator creator);
// A new autoreleased node, not yet added anywhere; null (with a log line) when nothing is registered.
engine::Node* create(const std::string& name, cSceneBase& screen, cMenuCurrency* currencyBar);

// The friends button on the menu, shop, collection and battle-entry screens; `refresh`
// asks it to request the friend lists at once.
using FriendButtonMaker = std::function<engine::Node*(bool refresh)>;
// Replaces the maker; an empty one removes it.
void setFriendButtonMaker(FriendButtonMaker maker);
// Adds a friends button with its top-left corner at (10, window height - 10), z-order 10;
// null (nothing added, no log: every screen asks) while no maker is registered.
engine::Node* placeFriendButton(engine::Node& screen, bool refresh = false);

// What the main menu's chat button opens: a popup not yet added to any node, null when it
// could not be built.
using ChatPopupMaker = std::function<cPopupView*()>;
// Replaces the maker; an empty one removes it.
void setChatPopupMaker(ChatPopupMaker maker);
// A new chat popup from the registered maker; null (with a log line) without one.
cPopupView* makeChatPopup();

}  // namespace menu_hooks
