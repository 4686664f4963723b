#include "framework/app/cLoadingLayer.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "framework/widgets/cLabel.h"

cLoadingLayer* cLoadingLayer::create() {
  auto* layer = new cLoadingLayer();
  layer->init();
  layer->autorelease();
  return layer;
}

bool cLoadingLayer::init() {
  if (!engine::LayerColor::init()) return false;
  mProgressText = "Loading... 0%";
  mLabel = cLabel::create(mProgressText, "Arial", 48, engine::Size::ZERO, engine::TextHAlignment::Left,
                          engine::TextVAlignment::Bottom);
  cLabel::setOutline(mLabel, 3, engine::Color3B::BLACK, 180);
  mLabel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  mLabel->setPosition(engine::Vec2(window.width / 2, window.height / 2));
  addChild(mLabel);
  return true;
}

void cLoadingLayer::onLoadingProgress(float progress) {
  engine::log("cLoadingLayer - Progress = %.2f", progress);
  mProgressText = engine::stringFormat("Loading... %d%%", static_cast<int>(progress * 100.0f));
  if (mLabel) mLabel->setString(mProgressText);
}
