// The sprite library's one reader of the mouse, and the screen and key of its error report.
#include "sprite/sprite_input.h"

#include "platform/input.h"
#include "platform/text_screen.h"
#include "platform/window.h"

namespace sprite::detail {

Pointer latestPointer() {
  platform::drainMouseEvents();
  return {platform::mouseX(), platform::mouseY(), platform::mouseButton(1), platform::mouseButton(2)};
}

void showAndWait(const std::vector<std::string>& lines) {
  platform::setScreenMode(platform::ScreenMode::Windowed);
  platform::beginTextScreen();  // automatic presentation on, so each line shows as it is printed
  for (const std::string& line : lines) platform::printLine(line);
  platform::waitKey();
}

}  // namespace sprite::detail
