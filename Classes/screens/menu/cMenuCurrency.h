#pragma once
// The currency bar at the top right of the meta-game screens: gem (with the plus button
// to the gem shop) and gold, dust sliding in on demand, the skill token never shown.
// Changed values count toward their targets in about ten ticks; one refresh of the whole
// bar is pending at a time, however many slots count.

#include <array>
#include <functional>

#include "engine/scene/Node.h"
#include "framework/core/cEventDispatcher.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class cButton;

enum class CurrencyType { Gold = 1, Gem = 2, SkillToken = 3, Dust = 4 };
enum class CurrencyShowOrder { Gem = 0, Gold = 1, Dust = 2, SkillToken = 3 };

class cMenuCurrency : public engine::Node, public cEventListener {
 public:
  static constexpr float kTick = 0.1f;
  static constexpr float kDustSlide = 0.5f;

  static cMenuCurrency* create();

  void updateUI(bool animated);
  void setCurrencyUI(CurrencyType type, int value);
  void showDust();
  void hideDust();
  engine::Sprite* getCurrencyIcon(CurrencyShowOrder slot) const { return mBackgrounds[index(slot)]; }
  engine::Vec2 getCurrencyIconsPos(CurrencyShowOrder slot) const { return mIconPositions[index(slot)]; }
  void onClickBtnBuyDiamond(engine::Ref* sender);

  engine::Label* getLabel(CurrencyShowOrder slot) const { return mLabels[index(slot)]; }
  cButton* getPlusButton() const { return mPlus; }
  bool isDustShown() const { return mDustShown; }
  bool isRefreshPending() const { return mRefreshPending; }

  // Who opens the gem shop (the gem shop screen installs it); none logs the tap.
  using GemShopOpener = std::function<void(cMenuCurrency& bar)>;
  static void setGemShopOpener(GemShopOpener opener);

 private:
  bool initBar();
  static std::size_t index(CurrencyShowOrder slot) { return static_cast<std::size_t>(slot); }
  int targetOf(std::size_t slot) const;
  void tick();

  std::array<engine::Sprite*, 4> mBackgrounds{};
  std::array<engine::Label*, 4> mLabels{};
  std::array<engine::Vec2, 4> mIconPositions{};
  engine::Sprite* mDustHighlight = nullptr;
  cButton* mPlus = nullptr;
  float mSlotHeight = 0;
  float mRight = 0;
  bool mDustShown = false;
  bool mShowing = false;
  bool mHiding = false;
  bool mRefreshPending = false;
};
