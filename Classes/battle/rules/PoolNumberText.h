#pragma once
// The random pool's numbers as text: six significant digits ("%g"), and the float that text
// reads back as. For numbers between 0.0001 and 1, the pool's own range, both are worked
// out exactly in integers (the float is a 24-bit integer over a power of two); others go
// through std::to_chars and std::from_chars, which give the very same text and number.

#include <cstddef>

// Writes the text into the buffer and returns its length; `back` gets the number it reads
// back as.
std::size_t poolNumberText(float value, char (&buffer)[32], float& back);
// The same through std::to_chars and std::from_chars alone.
std::size_t poolNumberTextByLibrary(float value, char (&buffer)[32], float& back);
