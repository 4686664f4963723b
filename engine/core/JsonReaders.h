#pragma once
// The two readers behind parseJson, exposed so that tests can check they agree. The fast
// one (simdjson) reads well-formed text; whatever it refuses goes to the full one
// (nlohmann), whose errors and leniencies are the ones parseJson reports.

#include <string_view>

#include "engine/core/Json.h"

namespace engine::json_readers {

// Null when the text is not plain, well-formed JSON within the limits.
RefPtr<Ref> readFast(std::string_view text, JsonLimits limits);
JsonResult readFull(std::string_view text, JsonLimits limits);

}  // namespace engine::json_readers
