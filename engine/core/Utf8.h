#pragma once
// UTF-8 text by characters: what typing into a text field and writing JSON need.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// Reads the code point that starts at byte `i`; returns how many bytes it takes, or 0
// when the text is malformed there.
std::size_t readCodePoint(std::string_view text, std::size_t i, char32_t& out);
// Appends the UTF-8 bytes of one code point.
void append(std::string& out, char32_t codePoint);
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
