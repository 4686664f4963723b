#include "game/backend/RequestLog.h"

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Value.h"

namespace request_log {

namespace {

// A copy of the tree with secret values replaced; the original is left alone.
engine::RefPtr<engine::Ref> masked(const engine::Ref* value) {
  if (const auto* dictionary = dynamic_cast<const engine::Dictionary*>(value)) {
    auto copy = engine::makeRef<engine::Dictionary>();
    for (const auto& entry : *dictionary) {
      if (entry.key.isText() && isSecretKey(entry.key.text()))
        copy->setString(entry.key, kMasked);
      else
        copy->setObject(masked(entry.value.get()).get(), entry.key);
    }
    return copy;
  }
  if (const auto* array = dynamic_cast<const engine::Array*>(value)) {
    auto copy = engine::makeRef<engine::Array>();
    for (const auto& item : *array) copy->addObject(masked(item.get()).get());
    return copy;
  }
  return engine::RefPtr<engine::Ref>(const_cast<engine::Ref*>(value));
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
