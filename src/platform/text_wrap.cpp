// Breaking report lines at blanks so they stay inside their box.
#include "platform/text_wrap.h"

#include <algorithm>
#include <sstream>

namespace platform {

std::vector<std::string> wrapLines(const std::vector<std::string>& lines, std::size_t columns) {
  columns = std::max<std::size_t>(columns, 1);
  std::vector<std::string> wrapped;
  for (const std::string& line : lines) {
    std::istringstream words(line);
    std::string row, word;
    bool any = false;
    while (words >> word) {
      any = true;
      if (!row.empty() && row.size() + 1 + word.size() <= columns) {
        row += ' ' + word;
        continue;
      }
      if (!row.empty()) wrapped.push_back(row);
      row.clear();
      // A word wider than the box (a long file name) is cut into pieces that fit.
      while (word.size() > columns) {
        wrapped.push_back(word.substr(0, columns));
        word.erase(0, columns);
      }
      row = word;
    }
    if (!any || !row.empty()) wrapped.push_back(row);
  }
  return wrapped;
}

}  // namespace platform
