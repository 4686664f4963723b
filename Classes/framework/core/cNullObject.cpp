/*
 * Hands out one shared placeholder object, made on the first call.
 */
#include "framework/core/cNullObject.h"

cNullObject* cNullObject::sharedNullObject() {
  static cNullObject* instance = new cNullObject();
  return instance;
}
