#include "framework/cBaseLayer.h"

#include "framework/cApplication.h"

bool cBaseLayer::init() { return engine::LayerColor::init(); }

void cBaseLayer::onPreloadResources(std::vector<std::string>&, engine::Ref*) {}

void cBaseLayer::onInit(engine::Ref*) {}

void cBaseLayer::onRemoveAnimation(float delay) { cApplication::sharedApplication()->onRemoveAnimationEnded(delay); }
