#pragma once
// The registry of named shared objects: services keep themselves here under a name
// ("Font", "Audio", "Backend", ...) and are found by it.

#include <string>

#include "engine/core/Dictionary.h"

class cSingleton : public engine::Ref {
 public:
  // The process's registry, created on first use and kept for the process.
  static cSingleton* sharedSingleton();
  // A separate, autoreleased registry.
  static cSingleton* create();

  // Null when nothing is kept under the name.
  engine::Ref* getObject(const std::string& name) const { return mObjects->objectForKey(name); }
  template <class T>
  T* getObjectAs(const std::string& name) const {
    return dynamic_cast<T*>(getObject(name));
  }
  // Keeps (retains) the object under the name, replacing what was there.
  void setObject(engine::Ref* object, const std::string& name) { mObjects->setObject(object, name); }
  void removeObject(const std::string& name) { mObjects->removeObjectForKey(name); }
  bool hasObject(const std::string& name) const { return mObjects->containsKey(name); }

  cSingleton() : mObjects(engine::makeRef<engine::Dictionary>()) {}

 private:
  engine::RefPtr<engine::Dictionary> mObjects;
};
