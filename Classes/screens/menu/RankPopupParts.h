#pragma once
// What the leaderboard and the league ladder popups draw alike: their folder of pictures,
// the text style, the player's header, the close button, the tabs and the background.

#include <string>

#include "engine/render/Label.h"
#include "framework/core/cEventDispatcher.h"
#include "game/GameLogic.h"
#include "model/cGamePlayer.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class cButton;
class cPopupView;
class cRadioButton;

namespace rank_popup {

inline constexpr const char* kFolder = "image/BattlePrepare/LGF";
inline const engine::Color3B kText(255, 236, 212);
inline const engine::Color3B kOutline(40, 40, 40);

inline GameLogic* logic() { return GameLogic::Singleton(); }
inline cGamePlayer* me() { return cGamePlayer::singleton(); }

engine::Sprite* image(const std::string& file);
engine::Sprite* lgf(const char* file);
engine::Label* text(const std::string& value, const char* font, float size,
                    const engine::Size& box = engine::Size::ZERO,
                    engine::TextHAlignment align = engine::TextHAlignment::Left);
// The header both popups share: the player's name, score and rank.
void header(engine::Node* background);
cButton* closeButton(engine::Node* background, cEventListener* listener, EventHandler handler);
cRadioButton* tab(const char* key, int tag, const engine::Vec2& at);
engine::Sprite* popupBackground(cPopupView* popup);

}  // namespace rank_popup
