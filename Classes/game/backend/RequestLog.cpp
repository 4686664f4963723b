#include "game/backend/RequestLog.h"

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Value.h"
#include "game/backend/cBackend.h"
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

std::string maskedUrl(std::string_view url) {
  const std::size_t question = url.find('?');
  if (question == std::string_view::npos) return std::string(url);
  std::string text(url.substr(0, question + 1));
  std::string_view query = url.substr(question + 1);
  for (bool first = true; !query.empty(); first = false) {
    const std::size_t ampersand = query.find('&');
    const std::string_view pair = query.substr(0, ampersand);
    query = ampersand == std::string_view::npos ? std::string_view() : query.substr(ampersand + 1);
    if (!first) text += '&';
    const std::size_t equals = pair.find('=');
    const std::string key = cBackend::urlDecode(pair.substr(0, equals));
    text += key;
    if (equals == std::string_view::npos) continue;
    const std::string value = cBackend::urlDecode(pair.substr(equals + 1));
    text += '=';
    if (isSecretKey(key)) {
      text += kMasked;
    } else if (engine::JsonResult parsed = engine::parseJson(value); parsed.ok()) {
      text += maskedJson(parsed.value.get());
    } else {
      text += value;
    }
  }
  return text;
}

}  // namespace request_log
