// The library's own report of misuse: a text screen naming the routine and the fault, a key, the end.
#include <string>
#include <vector>

#include "platform/errors.h"
#include "sprite/sprite.h"
#include "sprite/sprite_input.h"
#include "sprite/sprite_internal.h"

namespace sprite {

namespace detail {

// Only builds the text and shows nothing, so the wording can be had without stopping the program.
// A fixed header naming the routine comes first, then the lines chosen by the code.
std::vector<std::string> errorReportLines(std::string_view routine, int code) {
  std::vector<std::string> lines{"**", "** Sprite Library error encountered", "**", "",
                                 std::string(routine) + " has reported the following error:", ""};
  // Captures the vector by reference, so each case appends below the header in the order written;
  // the literals become strings as they are inserted.
  const auto add = [&lines](std::initializer_list<const char*> more) { lines.insert(lines.end(), more.begin(), more.end()); };
  switch (code) {
    case kNoSuchSprite:
      add({"- the specified sprite does not exist", "- it was either never created or removed with SPRITEFREE"});
      break;
    case kSpriteNotInUse:
      add({"- the specified sprite is not in use", "- it was probably removed with SPRITEFREE"});
      break;
    case kCannotHide:
      add({"- the specified sprite can't be hidden", "- change the sprite's behavior in SPRITENEW to save background"});
      break;
    case kBadZoom:
      add({"- the zoom value specified must be greater than zero"});
      break;
    case kBadAngle:
      add({"- the angle specified must be 0 to 360"});
      break;
    case kBadFlip:
      // The numbers and constant names here are plain text, so a change to the flip constants has
      // to be repeated in these lines by hand.
      add({"- invalid flipping behavior specified", "-   0 = no flipping     (constant NONE)",
           "-   1 = flip horizontal (constant HORIZONTAL)", "-   2 = flip vertical   (constant VERTICAL)",
           "-   3 = flip both       (constant BOTH)"});
      break;
    case kNoSuchSheet:
      add({"- the specified sprite sheet does not exist"});
      break;
    case kSheetNotInUse:
      add({"- the specified sprite sheet is not in use"});
      break;
    default:
      break;  // an unknown code shows the header only
  }
  return lines;
}

}  // namespace detail

using namespace detail;

// Puts the report on the screen, then ends the program. The order matters: showAndWait returns
// only after a key is pressed, which gives the player time to read the lines before endProgram
// runs.
void SPRITEERROR(std::string_view routine, int code) {
  showAndWait(errorReportLines(routine, code));
  platform::endProgram();
}

}  // namespace sprite
