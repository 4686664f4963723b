#pragma once
// The screen factory: a new screen layer for a screen id. The screens live in libraries
// above the framework, so each one registers its maker at start-up; an id without a
// maker answers null (the core refuses the switch).

#include <functional>
#include <map>

#include "engine/core/Ref.h"

class cBaseLayer;

class cBaseLayerDefProtocal : public engine::Ref {
 public:
  // A new layer holding one reference for the caller, neither initialised nor added
  // anywhere; null for an unknown id.
  virtual cBaseLayer* createBaseLayerTag(int id) = 0;
  // Whether the id has a screen, asked before a screen gives up its touches for a switch.
  virtual bool knows(int id) const {
    (void)id;
    return true;
  }
};

class cBaseLayerDef : public cBaseLayerDefProtocal {
 public:
  // Builds a screen and answers it with one reference for the caller.
  using Maker = std::function<cBaseLayer*()>;

  // A factory that knows the framework's own screens (the splash screen, 14).
  static cBaseLayerDef* create();

  // Replaces the maker of an id (0 to 24).
  void registerScreen(int id, Maker maker);
  bool knows(int id) const override { return mMakers.count(id) != 0; }
  cBaseLayer* createBaseLayerTag(int id) override;

  static constexpr int kFirstScreenId = 0;
  static constexpr int kLastScreenId = 24;

 private:
  cBaseLayerDef() = default;
  std::map<int, Maker> mMakers;
};
