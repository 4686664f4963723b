/*
 * Maps screen ids to maker functions, with the splash screen registered from the start and a later
 * registration replacing an earlier one.
 */
#include "framework/screen/cBaseLayerDef.h"

#include "engine/core/Log.h"
#include "framework/app/cSplashScreen.h"

cBaseLayerDef* cBaseLayerDef::create() {
  auto* factory = new cBaseLayerDef();
  factory->registerScreen(14, [] { return cSplashScreen::createRetained(); });
  factory->autorelease();
  return factory;
}

void cBaseLayerDef::registerScreen(int id, Maker maker) {
  if (id < kFirstScreenId || id > kLastScreenId) {
    engine::log("Screen id %d is outside the screen table; not registered", id);
    return;
  }
  mMakers[id] = std::move(maker);
}

cBaseLayer* cBaseLayerDef::createBaseLayerTag(int id) {
  // Looked up with find, since operator[] would add an empty maker and make knows() answer true
  // for the id.
  const auto found = mMakers.find(id);
  if (found == mMakers.end()) return nullptr;
  return found->second();
}
