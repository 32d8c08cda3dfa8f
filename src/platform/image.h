// The image table: integer handles naming software and hardware images, the screen, and the current destination and source.
#pragma once

#include <cstdint>
#include <source_location>
#include <string_view>

namespace platform {

// ---- Types and colours ------------------------------------------------------------------------

using ImageHandle = std::int32_t;  // index into the image table; -1 names no image (a failed load)
using FontHandle = std::int32_t;   // index into the font table (font.h); 0 is the built-in 8 x 16 font
using Colour = std::uint32_t;      // alpha·2^24 + red·2^16 + green·2^8 + blue; in memory: blue, green, red, alpha
using Here = std::source_location; // the game line a failing runtime call reports

inline constexpr ImageHandle kNoImage = -1;
inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

constexpr Colour rgba(int red, int green, int blue, int alpha) {
  return (Colour(alpha & 255) << 24) | (Colour(red & 255) << 16) | (Colour(green & 255) << 8) | Colour(blue & 255);
}
constexpr Colour rgb(int red, int green, int blue) { return rgba(red, green, blue, 255); }  // opaque
constexpr int alphaOf(Colour c) { return int(c >> 24); }
constexpr int redOf(Colour c) { return int((c >> 16) & 255); }
constexpr int greenOf(Colour c) { return int((c >> 8) & 255); }
constexpr int blueOf(Colour c) { return int(c & 255); }

// Software images live in memory and can be drawn into, read and copied; hardware images can only be
// placed over the screen for the next presented frame (present.h). Both keep their pixels in memory.
// A placement shares the hardware image's pixels until the window has uploaded them; changing the
// image meanwhile (drawing into it, clearing, setting pixels or alpha, locked access) gives the image
// a copy of its own first (copy on write), so each frame shows the pixels as they were when placed.
enum class ImageKind { Software, Hardware };

// ---- Creating and freeing images (a bad handle raises error kInvalidHandle; a bad size error 5) --------

// A new software image, all pixels transparent black; foreground opaque white, background opaque
// black, the built-in font. A width or height below 1 raises error 5 and gives -1.
ImageHandle createImage(int width, int height, Here where = Here::current());
// Loads PNG, JPEG, GIF (first frame) or BMP, recognised by content, as 32-bit pixels; "\" in the path
// is read as "/". A missing or undecodable file gives -1 without an error; the error at the first use
// of that -1 names the last picture that failed to load.
ImageHandle loadImage(std::string_view path, ImageKind kind = ImageKind::Software);
// A picture the game refused to open (a name from a data file that leaves the game folder) counts as a
// failed load for that report. Gives -1.
ImageHandle refuseImageLoad(std::string_view path);
// A new image with the same pixels, colours and font, of the kind asked for.
ImageHandle copyImage(ImageHandle image, ImageKind kind = ImageKind::Software, Here where = Here::current());
// A new software copy of the screen image.
ImageHandle copyScreen(Here where = Here::current());
// Releases an image; its handle may be given out again later. Freeing the destination (or the source)
// makes the screen the destination (or the source) again. The screen itself cannot be freed (error 5).
void freeImage(ImageHandle image, Here where = Here::current());
// True when the handle names a live image (no error either way).
bool isImage(ImageHandle image);
// Number of live images, the screen included (tests look for leaks with it).
int imageCount();

// ---- Properties ----------------------------------------------------------------------------------

int imageWidth(ImageHandle image, Here where = Here::current());
int imageHeight(ImageHandle image, Here where = Here::current());
ImageKind imageKind(ImageHandle image, Here where = Here::current());
// The run-wide identity of a live image: never given to another image, even when its handle is reused;
// 0 for a handle that names no image (no error).
std::uint64_t imageSerial(ImageHandle image);
// Grows at every change of the image's pixels (caches of what an image shows compare it); 0 for none.
std::uint64_t imageRevision(ImageHandle image);

// ---- The screen, the destination and the source --------------------------------------------------

// The 800 x 600 software screen image that presentation shows; it lives for the whole run.
ImageHandle screenImage();
// The image that drawing, text and boxes go to; the screen at the start of a run.
void setDestination(ImageHandle image, Here where = Here::current());
ImageHandle destination();
// The current source image, kept for callers that work from one (every read here takes a handle);
// the screen at the start of a run.
void setSource(ImageHandle image, Here where = Here::current());
ImageHandle source();

// ---- Text colours of an image (font selection is in font.h) -------------------------------------

void setForeground(ImageHandle image, Colour colour, Here where = Here::current());
void setBackground(ImageHandle image, Colour colour, Here where = Here::current());
Colour foreground(ImageHandle image, Here where = Here::current());
Colour background(ImageHandle image, Here where = Here::current());

// ---- Whole-image changes (no blending) -------------------------------------------------------------

// Every pixel becomes `colour`.
void clearImage(ImageHandle image, Colour colour, Here where = Here::current());
// Every pixel whose red, green and blue equal those of `colour` (whatever its alpha) gets alpha 0.
void makeColourTransparent(ImageHandle image, Colour colour, Here where = Here::current());
// The alpha of every pixel becomes `alpha` (clamped to 0 … 255); red, green and blue stay.
void setImageAlpha(ImageHandle image, int alpha, Here where = Here::current());
// Adds `amount` to red, green and blue of every pixel, each clamped to 0 … 255; alpha stays.
void brightenImage(ImageHandle image, int amount, Here where = Here::current());

// ---- Pixels ---------------------------------------------------------------------------------------

// Direct access to the pixel memory: rows top to bottom, each left to right, no padding.
struct PixelAccess {
  Colour* pixels = nullptr;  // null on a bad handle
  int width = 0;
  int height = 0;
};
// Holds access until unlockPixels; the memory stays put until then (a hardware image that is placed
// meanwhile gives its placement a copy).
PixelAccess lockPixels(ImageHandle image, Here where = Here::current());
// Ends access and records that the pixels changed (a hardware image is sent to the window again).
void unlockPixels(ImageHandle image, Here where = Here::current());
// The pixel at (x, y) as 0 … 2^32 − 1, or -1 outside the image.
std::int64_t readPixel(ImageHandle image, int x, int y, Here where = Here::current());
// Sets one pixel, no blending; a position outside the image changes nothing.
void setPixel(ImageHandle image, int x, int y, Colour colour, Here where = Here::current());

}  // namespace platform
