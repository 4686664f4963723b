#pragma once
// Small pieces the battle entry screens share: texts of the interface bundle, hero
// pictures in a layout's portrait boxes, and the fill of a layout's progress bar.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"

namespace engine {
class Node;
}

namespace battle_entry {

constexpr int kScreenBattle = 13;
constexpr int kScreenMainMenu = 15;
constexpr int kScreenPrepare = 19;
constexpr int kScreenDrawShop = 20;
constexpr int kScreenTeamEditor = 21;
constexpr int kScreenResult = 23;
constexpr int kScreenAdventure = 24;

// The "userInterface" text of a key, formatted with the arguments.
std::string uiText(const std::string& key, const std::vector<std::string>& arguments = {});

// Fills the boxes "<prefix>-0" ... of `root` with the heroes' cut pictures (1001's when a
// hero has none); boxes past the team are left empty.
void showPortraits(engine::Node* root, const std::string& prefix, const std::vector<int>& heroIds, int boxes = 5);

// The middle of the visible window, where dialogs stand.
engine::Vec2 windowCentre();

// Scales "<bar>-fill" to `fraction` (clamped to 0..1) from the bar's left edge.
void setBarFraction(engine::Node* bar, float fraction);

// Where a child stands at fractions (x, y) of the node's box: a button's own children
// stand around its anchor point, any other node's from its bottom-left corner.
engine::Vec2 childPointOf(const engine::Node* node, float x, float y);

// Puts `node` at its place + `offset` and, after `wait`, moves it back in `duration` (fast,
// then slowing), then runs `arrived`; nothing for no node.
void moveInFrom(engine::Node* node, const engine::Vec2& offset, float wait, float duration,
                std::function<void()> arrived = {});

// Loads the league emblem's sprite sheets (star strips, star glows, number flash, firework).
void loadLeagueSheets();

// A league type's frame: the type in decimal and the numbered name, as "2star_00005.png".
std::string leagueTypeFrame(int type, const char* format, int number);

// Puts league `leagueId`'s emblem into `badge` (the type's picture of its tier, medal and
// ribbon, league 1's where the type has none; the numeral's plate; the type's star strip at
// frame `starFrame`, 0 for the strip with every star lit) and its tier numeral into
// `tierLabel`. The pieces are the badge's children "<badge>-emblem", "-medal", "-ribbon",
// "-plate" and "-stars".
void showLeagueEmblem(engine::Node* badge, engine::Node* tierLabel, int leagueId, int starFrame = 0);

}  // namespace battle_entry
