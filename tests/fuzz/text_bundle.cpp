// ".strings" text bundles, built in and downloaded.
#include "FuzzSupport.h"
#include "framework/core/cTextBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  cTextBundle bundle("fuzz");
  bundle.loadTextBundleFromText(fuzz::text(data, size));
  bundle.findText("OK");
  return 0;
}
