/*
 * Supplies the defaults a screen inherits: no images, nothing at start, and an exit that passes
 * its delay straight to cApplication.
 */
#include "framework/screen/cBaseLayer.h"

#include "framework/app/cApplication.h"

bool cBaseLayer::init() { return engine::LayerColor::init(); }

void cBaseLayer::onPreloadResources(std::vector<std::string>&, engine::Ref*) {}

void cBaseLayer::onInit(engine::Ref*) {}

void cBaseLayer::onRemoveAnimation(float delay) { cApplication::sharedApplication()->onRemoveAnimationEnded(delay); }
