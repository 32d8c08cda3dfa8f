// The sprite library's one reader of mouse input.
#include "sprite/sprite_input.h"

#include <utility>

#include "platform/backend.h"
#include "platform/image.h"

namespace sprite::detail {

namespace {
std::function<Pointer()>& pointerSource() {
  static std::function<Pointer()> source = [] { return Pointer{}; };
  return source;
}
}  // namespace

Pointer latestPointer() { return pointerSource()(); }

void setPointerSource(std::function<Pointer()> source) { pointerSource() = std::move(source); }

}  // namespace sprite::detail

namespace sprite::detail {

namespace {
std::vector<std::string>& shownLines() {
  static std::vector<std::string> lines;
  return lines;
}
}  // namespace

void showOnTextScreen(const std::vector<std::string>& lines) {
  platform::clearImage(platform::screenImage(), platform::rgb(0, 0, 0));
  shownLines() = lines;
}

const std::vector<std::string>& textScreenLines() { return shownLines(); }

void waitForKeyPress() {
  if (platform::Keyboard* keyboard = platform::backend().keyboard) keyboard->waitKey();
}

}  // namespace sprite::detail
