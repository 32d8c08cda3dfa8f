// The menu snapshot, click polling and picture loading shared by the options, help and credits screens.
#include "menus/overlay_screens.h"

#include <string>

#include "platform/runtime.h"
#include "world/game_state.h"
#include "world/pointer_input.h"

using namespace platform;

namespace menus {

void composeMenuTexts() {
  for (int i = 0; i <= 4; ++i) {
    const MenuItem& item = GAMEMENUS[std::size_t(i)];
    if (isImage(item.SOFTIMAGE)) drawImage(item.SOFTIMAGE, 200, item.Y);
  }
}

void pollClicks() {
  world::pollPointer();
  // The screen stands still while a button is held: the click counts on release, at the position read above.
  MOUSE.LEFTCLICK = world::clickedOnRelease(1) ? -1 : 0;
  MOUSE.RIGHTCLICK = world::clickedOnRelease(2) ? -1 : 0;
}

void letGoOfTheMenusPress() {
  world::pollPointer();
  world::clickedOnRelease(1);
  world::clickedOnRelease(2);
}

ImageHandle loadScreenPicture(std::string_view path, ImageKind kind, std::source_location where) {
  const ImageHandle image = loadImage(path, kind);
  if (image == kNoImage) raiseError(kFileNotFound, std::string(path), where);
  return image;
}

void freeScreenImage(std::int32_t& image) {
  if (image > 0 && image != screenImage() && isImage(image)) freeImage(image);
  image = 0;
}

}  // namespace menus
