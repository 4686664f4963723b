// Property lists (sprite sheets, particle and animation files).
#include "FuzzSupport.h"
#include "engine/render/PlistReader.h"

namespace {

void readAll(const engine::PlistValue& value, int depth) {
  if (depth > 64) return;
  // The value is read as text, integer, double and boolean whatever its kind, so conversions that
  // do not match it run too; rejected input never gets here.
  value.asString();
  value.asInt();
  value.asDouble();
  value.asBool();
  value.find("frames");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  const engine::PlistParseResult parsed = engine::parsePlist(fuzz::text(data, size));
  if (parsed.ok()) readAll(parsed.root, 0);
  return 0;
}
