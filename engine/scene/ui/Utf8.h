#pragma once
// UTF-8 text by characters: what typing into a text field needs.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// The code points of the text; malformed bytes (stray continuations, overlong or cut
// sequences, surrogates) are skipped.
std::vector<char32_t> decode(std::string_view text);
std::string encode(const std::vector<char32_t>& codePoints);
// The text without its malformed bytes.
std::string sanitize(std::string_view text);
// Characters in well-formed text.
std::size_t length(std::string_view text);
// The first `count` characters.
std::string truncate(std::string_view text, std::size_t count);
// Removes the last character; false when the text is empty.
bool popBack(std::string& text);

}  // namespace engine::utf8
