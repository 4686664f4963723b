#include "framework/core/cSingleton.h"

#include "engine/core/Autorelease.h"

cSingleton* cSingleton::sharedSingleton() {
  // Never freed: services kept in it live for the whole process.
  static cSingleton* registry = new cSingleton();
  return registry;
}

cSingleton* cSingleton::create() { return engine::autoreleased(new cSingleton()); }
