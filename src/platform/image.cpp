// The image table: handles, the screen, loading by content, copies, whole-image changes and pixel access.
#include "platform/image.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/errors.h"
#include "platform/draw_kernels.h"
#include "platform/files.h"
#include "platform/image_decode.h"
#include "platform/image_table.h"
#include "platform/timers.h"

namespace platform {
namespace {

// Whole run: reset when a backend is installed. Slot 0 never holds an image, so a zeroed handle
// field in a game record is an error rather than the screen.
struct ImageTable {
  // A handle is an index into this vector, and a null entry is a freed slot. The images sit behind
  // unique_ptr, so an Image pointer stays valid when the vector grows.
  std::vector<std::unique_ptr<detail::Image>> slots;
  // Kept as a heap ordered by std::greater, which puts the smallest handle at the front; change it
  // only through push_heap and pop_heap.
  std::vector<ImageHandle> freeSlots;  // freed handles, given out again lowest first
  ImageHandle screen = kNoImage;
  ImageHandle destination = kNoImage;
  ImageHandle source = kNoImage;
  // Serials start at 1, so the 0 from imageSerial means no image. Handles are reused after a free
  // but serials are not, until resetImages starts the table afresh.
  std::uint64_t nextSerial = 1;
  // The game never checks its loads: the first use of a failed picture's handle is where the player
  // hears of it, so that report names the picture that could not be loaded.
  std::string lastFailedLoad;
};
ImageTable table;

// Raises no error; it only remembers the path, which findImage adds to its report when kNoImage is
// used later.
ImageHandle failedLoad(std::string_view path) {
  table.lastFailedLoad = path;
  return kNoImage;
}

// Also the number of slots resetImages creates before storing the screen, so that the screen lands
// at exactly this index.
constexpr ImageHandle kScreenHandle = 1;

// Takes ownership and gives the image a new serial. With handles 3 and 5 free it returns 3, then
// 5, and only then extends the table.
ImageHandle store(std::unique_ptr<detail::Image> image) {
  image->serial = table.nextSerial++;
  if (!table.freeSlots.empty()) {
    // pop_heap moves the smallest handle to the back, where it can be read and removed.
    std::pop_heap(table.freeSlots.begin(), table.freeSlots.end(), std::greater<>());
    const ImageHandle handle = table.freeSlots.back();
    table.freeSlots.pop_back();
    table.slots[std::size_t(handle)] = std::move(image);
    return handle;
  }
  table.slots.push_back(std::move(image));
  return ImageHandle(table.slots.size() - 1);
}

// The largest image the runtime makes: 1 GiB of pixels, far beyond any picture of the game.
constexpr std::int64_t kMaxImagePixels = std::int64_t(1) << 28;

// The sizes are not checked here: the caller must pass positive ones within the limit. Zeroed
// pixels are black with alpha 0.
std::unique_ptr<detail::Image> blankImage(int width, int height, ImageKind kind) {
  auto image = std::make_unique<detail::Image>();
  image->width = width;
  image->height = height;
  image->kind = kind;
  image->pixels = std::make_shared<Colour[]>(std::size_t(width) * std::size_t(height));  // zeroed
  return image;
}

std::size_t pixelCount(const detail::Image& image) { return std::size_t(image.width) * std::size_t(image.height); }

}  // namespace

namespace detail {

// Raises no error: a negative handle, one past the end and a freed one all give null. The pointer
// is good only until the image is freed or the table is reset.
Image* peekImage(ImageHandle handle) {
  if (handle < 0 || std::size_t(handle) >= table.slots.size()) return nullptr;
  return table.slots[std::size_t(handle)].get();
}

std::shared_ptr<Colour[]> Image::copyOfPixels() const {
  // The memory is left uninitialised because the copy fills every element.
  auto copy = std::make_shared_for_overwrite<Colour[]>(pixelCount(*this));
  std::copy_n(pixels.get(), pixelCount(*this), copy.get());
  return copy;
}

// The error report can return to the caller, so null comes back afterwards and each caller needs
// its own fallback value.
Image* findImage(ImageHandle handle, const Here& where) {
  Image* image = peekImage(handle);
  if (image) return image;
  std::string detail = "image " + std::to_string(handle);
  if (handle == kNoImage && !table.lastFailedLoad.empty()) {
    detail += " (the last picture that failed to load: \"" + table.lastFailedLoad + "\")";
  }
  raiseError(kInvalidHandle, std::move(detail), where);
  return nullptr;
}

}  // namespace detail

// ---- Creating and freeing ----------------------------------------------------------------------

ImageHandle createImage(int width, int height, Here where) {
  checkPoint();
  // Tested before the size limit, because two negative sizes have a positive product and could
  // pass it.
  if (width < 1 || height < 1) {
    raiseError(kIllegalFunctionCall, "image size " + std::to_string(width) + " x " + std::to_string(height), where);
    return kNoImage;
  }
  // A sprite zoomed to thousands of percent asks for gigabytes: refuse it as the runtime's out-of-memory
  // error instead of letting the allocation end the program.
  if (std::int64_t(width) * height > kMaxImagePixels) {
    // The product is taken in 64 bits, so it cannot wrap. 16384 x 16384 is exactly 2^28 pixels and
    // still allowed; 16385 x 16384 is refused.
    raiseError(kOutOfMemory, "image size " + std::to_string(width) + " x " + std::to_string(height), where);
    return kNoImage;
  }
  return store(blankImage(width, height, ImageKind::Software));
}

ImageHandle loadImage(std::string_view path, ImageKind kind) {
  checkPoint();
  const auto bytes = readWholeFile(path);
  // An unreadable file and one that cannot be decoded end alike, with kNoImage and the path
  // remembered.
  if (!bytes) return failedLoad(path);
  auto picture = decodePicture(*bytes);
  if (!picture) return failedLoad(path);
  auto image = std::make_unique<detail::Image>();
  image->width = picture->width;
  image->height = picture->height;
  image->kind = kind;
  image->pixels = std::move(picture->pixels);
  return store(std::move(image));
}

ImageHandle refuseImageLoad(std::string_view path) { return failedLoad(path); }

// The copy owns separate pixels and gets its own serial. Text colours and font come along, while
// the kind is the caller's choice, so this also converts between software and hardware images.
ImageHandle copyImage(ImageHandle handle, ImageKind kind, Here where) {
  checkPoint();
  const detail::Image* original = detail::findImage(handle, where);
  if (!original) return kNoImage;
  auto image = blankImage(original->width, original->height, kind);
  std::copy_n(original->pixels.get(), pixelCount(*original), image->pixels.get());
  image->foreground = original->foreground;
  image->background = original->background;
  image->font = original->font;
  return store(std::move(image));
}

ImageHandle copyScreen(Here where) { return copyImage(table.screen, ImageKind::Software, where); }

void freeImage(ImageHandle handle, Here where) {
  checkPoint();
  detail::Image* image = detail::findImage(handle, where);
  if (!image) return;
  // The screen has to stay, since the destination and source fall back to it below.
  if (handle == table.screen) {
    raiseError(kIllegalFunctionCall, "the screen cannot be freed", where);
    return;
  }
  // Must come before the slot is reset, while the serial can still be read; the display knows the
  // image by serial, not by handle.
  if (image->kind == ImageKind::Hardware && backend().display) backend().display->forgetImage(image->serial);
  table.slots[std::size_t(handle)].reset();
  table.freeSlots.push_back(handle);
  std::push_heap(table.freeSlots.begin(), table.freeSlots.end(), std::greater<>());
  // The freed handle may be given to the next image stored, so leaving it selected would send
  // drawing to an unrelated picture.
  if (table.destination == handle) table.destination = table.screen;
  if (table.source == handle) table.source = table.screen;
}

bool isImage(ImageHandle handle) { return detail::peekImage(handle) != nullptr; }

// Counts the screen too, so the result is 1 right after resetImages.
int imageCount() {
  return int(std::count_if(table.slots.begin(), table.slots.end(), [](const auto& slot) { return slot != nullptr; }));
}

// ---- Properties ------------------------------------------------------------------------------------

int imageWidth(ImageHandle handle, Here where) {
  const detail::Image* image = detail::findImage(handle, where);
  return image ? image->width : 0;
}

int imageHeight(ImageHandle handle, Here where) {
  const detail::Image* image = detail::findImage(handle, where);
  return image ? image->height : 0;
}

ImageKind imageKind(ImageHandle handle, Here where) {
  const detail::Image* image = detail::findImage(handle, where);
  return image ? image->kind : ImageKind::Software;
}

std::uint64_t imageSerial(ImageHandle handle) {
  const detail::Image* image = detail::peekImage(handle);
  return image ? image->serial : 0;
}

std::uint64_t imageRevision(ImageHandle handle) {
  const detail::Image* image = detail::peekImage(handle);
  return image ? image->revision : 0;
}

// ---- Screen, destination, source ------------------------------------------------------------------

ImageHandle screenImage() { return table.screen; }

// A bad handle is reported and the previous destination stays selected.
void setDestination(ImageHandle handle, Here where) {
  if (detail::findImage(handle, where)) table.destination = handle;
}
ImageHandle destination() { return table.destination; }

void setSource(ImageHandle handle, Here where) {
  if (detail::findImage(handle, where)) table.source = handle;
}
ImageHandle source() { return table.source; }

// ---- Text colours -------------------------------------------------------------------------------------

void setForeground(ImageHandle handle, Colour colour, Here where) {
  if (detail::Image* image = detail::findImage(handle, where)) image->foreground = colour;
}
void setBackground(ImageHandle handle, Colour colour, Here where) {
  if (detail::Image* image = detail::findImage(handle, where)) image->background = colour;
}
Colour foreground(ImageHandle handle, Here where) {
  const detail::Image* image = detail::findImage(handle, where);
  return image ? image->foreground : 0;
}
Colour background(ImageHandle handle, Here where) {
  const detail::Image* image = detail::findImage(handle, where);
  return image ? image->background : 0;
}

// ---- Whole-image changes -------------------------------------------------------------------------------

void clearImage(ImageHandle handle, Colour colour, Here where) {
  checkPoint();
  detail::Image* image = detail::findImage(handle, where);
  if (!image) return;
  // The writers here call prepareToWrite before taking the pixel pointer and changed() after the
  // last write; keep that order in new ones.
  image->prepareToWrite();
  std::fill_n(image->pixels.get(), pixelCount(*image), colour);
  image->changed();
}

void makeColourTransparent(ImageHandle handle, Colour colour, Here where) {
  checkPoint();
  detail::Image* image = detail::findImage(handle, where);
  if (!image) return;
  // Alpha is left out of the comparison: with key 0xFFFF00FF, a pixel 0x80FF00FF also matches and
  // becomes 0x00FF00FF.
  const Colour key = colour & 0x00FFFFFFu;
  image->prepareToWrite();
  Colour* p = image->pixels.get();
  const std::size_t count = pixelCount(*image);
  for (std::size_t i = 0; i < count; ++i)
    if ((p[i] & 0x00FFFFFFu) == key) p[i] = key;
  image->changed();
}

void setImageAlpha(ImageHandle handle, int alpha, Here where) {
  checkPoint();
  detail::Image* image = detail::findImage(handle, where);
  if (!image) return;
  // Out-of-range values are clamped, so 300 acts as 255 and -5 as 0; without that, extra bits
  // would be lost in the shift.
  const Colour bits = Colour(std::clamp(alpha, 0, 255)) << 24;
  image->prepareToWrite();
  Colour* p = image->pixels.get();
  const std::size_t count = pixelCount(*image);
  // The colour bits survive, so setting 255 after makeColourTransparent makes the key colour
  // visible again.
  for (std::size_t i = 0; i < count; ++i) p[i] = (p[i] & 0x00FFFFFFu) | bits;
  image->changed();
}

void brightenImage(ImageHandle handle, int amount, Here where) {
  checkPoint();
  detail::Image* image = detail::findImage(handle, where);
  if (!image) return;
  image->prepareToWrite();
  detail::brightenPixels(image->pixels.get(), pixelCount(*image), amount);
  image->changed();
}

// ---- Pixels ----------------------------------------------------------------------------------------------

PixelAccess lockPixels(ImageHandle handle, Here where) {
  detail::Image* image = detail::findImage(handle, where);
  if (!image) return {};
  image->prepareToWrite();
  ++image->locks;
  return {image->pixels.get(), image->width, image->height};
}

void unlockPixels(ImageHandle handle, Here where) {
  detail::Image* image = detail::findImage(handle, where);
  if (!image) return;
  // The test keeps an extra unlock from taking the count below zero.
  if (image->locks > 0) --image->locks;
  image->changed();
}

std::int64_t readPixel(ImageHandle handle, int x, int y, Here where) {
  detail::Image* image = detail::findImage(handle, where);
  // The 64-bit result keeps -1 apart from every colour: opaque white reads as 4294967295. A place
  // outside the image gives -1 without an error, whereas a bad handle is also reported.
  if (!image || x < 0 || y < 0 || x >= image->width || y >= image->height) return -1;
  return image->row(y)[x];
}

void setPixel(ImageHandle handle, int x, int y, Colour colour, Here where) {
  detail::Image* image = detail::findImage(handle, where);
  // Places outside the image are ignored without an error.
  if (!image || x < 0 || y < 0 || x >= image->width || y >= image->height) return;
  image->prepareToWrite();
  image->row(y)[x] = colour;
  image->changed();
}

// ---- Run lifetime -------------------------------------------------------------------------------------------

void resetImages() {
  // Drops every image and forgets the free list and the last failed load, so handles and Image
  // pointers from before must not be used again.
  table = ImageTable{};
  table.slots.resize(kScreenHandle);  // slot 0 stays empty
  // With one empty slot and no free handles, store appends the screen at index 1.
  table.screen = store(blankImage(kScreenWidth, kScreenHeight, ImageKind::Software));
  table.destination = table.screen;
  table.source = table.screen;
}

}  // namespace platform
