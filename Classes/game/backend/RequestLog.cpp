#include "game/backend/RequestLog.h"

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Value.h"
#include "game/util/ValueTree.h"

namespace request_log {

namespace {

// A copy of the tree with secret values replaced; the original is left alone.
engine::RefPtr<engine::Ref> masked(const engine::Ref* value) {
  return copyValueTree(const_cast<engine::Ref*>(value), [](const engine::DictKey* key, engine::Ref*) {
    if (key && key->isText() && isSecretKey(key->text()))
      return engine::RefPtr<engine::Ref>(engine::String::create(kMasked));
    return engine::RefPtr<engine::Ref>();
  });
}

}  // namespace

bool isSecretKey(std::string_view key) {
  return key == "username" || key == "loginSession" || key == "receipt" || key == "signature";
}

std::string maskedJson(const engine::Ref* value) { return engine::toJson(masked(value).get()); }

std::string maskedBody(std::string_view body) {
  engine::JsonResult parsed = engine::parseJson(body);
  if (!parsed.ok()) return engine::stringFormat("<%zu bytes that are not JSON>", body.size());
  return maskedJson(parsed.value.get());
}

}  // namespace request_log
