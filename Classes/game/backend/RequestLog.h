#pragma once
// What the request and reply logs may show: JSON bodies with the user name, the login
// session, purchase receipts and signatures masked wherever they sit in the tree.

#include <string>
#include <string_view>

namespace engine {
class Ref;
}

namespace request_log {

inline constexpr const char* kMasked = "<masked>";

// True for the keys whose values never reach a log in the clear.
bool isSecretKey(std::string_view key);
// The JSON text of `value` with every secret masked.
std::string maskedJson(const engine::Ref* value);
// A body as the log may show it: masked when it is JSON; otherwise only its size,
// since a text that does not parse cannot be cleaned.
std::string maskedBody(std::string_view body);
// A request URL as the log may show it: each query value decoded, a secret one masked,
// a JSON one (a query's "where") masked inside.
std::string maskedUrl(std::string_view url);

}  // namespace request_log
