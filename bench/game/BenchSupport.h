#pragma once
// A desktop application core, a temporary writable folder and a silent log, so the
// benchmarks measure the work and not the terminal.

#include <string>

#include "TempFolder.h"

namespace quellmoor::bench {

class Environment {
 public:
  Environment();
  ~Environment();
  const std::string& folder() const { return _folder.path(); }

 private:
  quellmoor::test::TempFolder _folder;
};

}  // namespace quellmoor::bench
