// Fitting lines of text into a box a fixed number of characters wide, for reports shown in a box.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// Each line broken at blanks into lines of at most `columns` characters (at least 1); a word longer than
// that is cut. Empty lines stay, so the caller's spacing survives.
std::vector<std::string> wrapLines(const std::vector<std::string>& lines, std::size_t columns);

}  // namespace platform
