#pragma once
// The placeholder for "nothing" in engine containers, which cannot hold null.

#include "engine/core/Ref.h"

class cNullObject : public engine::Ref {
 public:
  // Created on first use and kept for the process.
  static cNullObject* sharedNullObject();

 private:
  cNullObject() = default;
};
