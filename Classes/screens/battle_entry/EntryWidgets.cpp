#include "screens/battle_entry/EntryWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "framework/core/cLocalization.h"
#include "framework/services/TextFormat.h"
#include "framework/widgets/cButton.h"

namespace battle_entry {

namespace {
constexpr int kPortraitTag = 700;
constexpr float kPortraitWidth = 104.0f;
}  // namespace

std::string uiText(const std::string& key, const std::vector<std::string>& arguments) {
  const std::string text = cLocalization::sharedLocalization()->getText("userInterface", key);
  return arguments.empty() ? text : formatText(text, arguments);
}

void showPortraits(engine::Node* root, const std::string& prefix, const std::vector<int>& heroIds, int boxes) {
  if (!root) return;
  auto* files = engine::FileUtils::getInstance();
  for (int k = 0; k < boxes; ++k) {
    engine::Node* box = root->getChildByName(prefix + "-" + std::to_string(k));
    if (!box) continue;
    if (engine::Node* old = box->getChildByTag(kPortraitTag)) old->removeFromParent();
    if (k >= static_cast<int>(heroIds.size())) continue;
    std::string file = "image/Hero/Pic/Cut/" + std::to_string(heroIds[static_cast<std::size_t>(k)]) + ".jpg";
    if (!files->isFileExist(file)) file = "image/Hero/Pic/Cut/1001.jpg";
    engine::Sprite* picture = engine::Sprite::create(file);
    if (!picture) continue;
    const float width = picture->getContentSize().width;
    if (width > 0) picture->setScale(kPortraitWidth / width);
    picture->setTag(kPortraitTag);
    box->addChild(picture, 1);
  }
}

engine::Vec2 windowCentre() {
  auto* director = engine::Director::getInstance();
  const engine::Size size = director->getVisibleSize();
  return director->getVisibleOrigin() + engine::Vec2(size.width / 2, size.height / 2);
}

void setBarFraction(engine::Node* bar, float fraction) {
  if (!bar) return;
  engine::Node* fill = bar->getChildByName(bar->getName() + "-fill");
  if (!fill) return;
  fill->setAnchorPoint({0, 0});
  fill->setScaleX(std::clamp(fraction, 0.0f, 1.0f));
}

}  // namespace battle_entry

namespace battle_entry {

engine::Vec2 childPointOf(const engine::Node* node, float x, float y) {
  const engine::Size size = node->getContentSize();
  const engine::Vec2 anchor = dynamic_cast<const cButton*>(node) ? node->getAnchorPoint() : engine::Vec2(0, 0);
  return engine::Vec2((x - anchor.x) * size.width, (y - anchor.y) * size.height);
}

}  // namespace battle_entry
