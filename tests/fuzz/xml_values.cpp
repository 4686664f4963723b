// The value forms of layouts and data values: booleans, numbers, colours, lists, data and
// text references, and the data-value readers.
#include "FuzzSupport.h"
#include "framework/layout/KeyValManager.h"
#include "framework/layout/XmlValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  const std::string text = fuzz::text(data, size);
  xmlvalues::parseBool(text);
  xmlvalues::parseInt(text);
  xmlvalues::parseFloat(text);
  xmlvalues::parseColor(text);
  xmlvalues::parseFloatList(text);
  auto* values = KeyValManager::Singleton();
  values->set("fuzz", text, false);
  if (const KeyValPair* pair = values->get("fuzz")) {
    pair->intValue(0);
    pair->floatValue(0);
    pair->boolValue(false);
  }
  xmlvalues::resolveDataReference("@fuzz", "");
  xmlvalues::resolveDataReference(text, "component");
  values->reset();
  return 0;
}
