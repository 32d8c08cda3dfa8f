// Centring texts and pictures on the destination, text widths, and the in-place backdrop blur.
#include "menus/text_helpers.h"

#include <string>
#include <vector>

#include "platform/runtime.h"

using namespace platform;

// ---- Text ---------------------------------------------------------------------------------------------

float TXTWIDTH(std::string_view TEXT) {
  const FontHandle font = selectedFont(destination());
  int width = 0;  // summed in 16 bits: beyond 32767 the sum overflows
  for (char c : TEXT) {
    width += textWidth(font, std::string_view(&c, 1));
    if (width > 32767) {
      raiseError(kOverflow, "text width");
      return 0;
    }
  }
  return float(width);
}

float CENTERPRINTX(std::string_view TEXT) {
  const long double screenWidth = imageWidth(destination());
  return float(screenWidth / 2 - (long double)(TXTWIDTH(TEXT)) / 2);
}

void CENTERPRINT(std::string_view TEXT, float Y) { drawText(roundToInt(CENTERPRINTX(TEXT)), roundToInt(Y), TEXT); }

// ---- Pictures ----------------------------------------------------------------------------------------------

void CENTERIMAGE(std::int32_t IMAGE) {
  const ImageHandle target = destination();
  const double w = imageWidth(IMAGE), h = imageHeight(IMAGE);
  const double x = imageWidth(target) / 2.0 - w / 2, y = imageHeight(target) / 2.0 - h / 2;
  // Both corners belong to the rectangle, so the picture comes out one pixel larger each way.
  drawImageScaled(IMAGE, roundToInt(x), roundToInt(y), roundToInt(x + w), roundToInt(y + h));
}

void BLURIMAGE(std::int32_t IMAGE, std::uint16_t PASSES) {
  const PixelAccess access = lockPixels(IMAGE);
  if (!access.pixels) return;
  blurPixels(access.pixels, access.width, access.height, PASSES);
  unlockPixels(IMAGE);
}
