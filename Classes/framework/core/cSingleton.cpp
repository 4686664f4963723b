#include "framework/core/cSingleton.h"

cSingleton* cSingleton::sharedSingleton() {
  // Never freed: services kept in it live for the whole process.
  static cSingleton* registry = new cSingleton();
  return registry;
}

cSingleton* cSingleton::create() {
  auto* registry = new cSingleton();
  registry->autorelease();
  return registry;
}
