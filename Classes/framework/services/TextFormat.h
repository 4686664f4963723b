#pragma once
// Formats a text that came from content (a localized format, a layout pattern) without
// handing it to printf: only %s, %@, %d, %i and %u (with an optional "N$" position, a
// '0' or '-' flag and a width) take an argument, "%%" is a percent sign, and anything
// else is copied as written. Arguments are texts; a missing one reads as empty.

#include <string>
#include <string_view>
#include <vector>

std::string formatText(std::string_view format, const std::vector<std::string>& arguments);
