// BMP pictures: uncompressed palette, 16-, 24- and 32-bit files with any of the usual headers.
#include <algorithm>
#include <array>
#include <bit>

#include "platform/image_formats.h"

namespace platform::detail {
namespace {

// Turns the bytes of a BMP into a DecodedPicture in two stages. readHeader reduces the header
// layouts to one Header, refusing what the pixel loop could not handle; decodeBmp then checks the
// size limits and the file length, builds the palette and channels, and fills the picture row by
// row. That order matters, because the pixel loop does no bounds checks of its own and relies on
// the earlier ones. A refusal at any stage gives nothing.
constexpr std::size_t kFileHeaderBytes = 14;

// Built byte by byte, so p needs no alignment; the caller must have checked that four bytes are
// there.
std::uint32_t le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

// One channel under a bit mask, widened to 8 bits by repeating its bits (5 bits abcde give abcdeabc).
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;  // moves the mask's top bit to bit 7
  int bits = 0;

  // The shift is negative for masks low in the pixel: 31 << 10 has top bit 14 and gives 7, while
  // 31 has top bit 4 and gives -3, a left shift. A zero mask gets 0 bits and extracts as 0.
  explicit Channel(std::uint32_t m) : mask(m), shift(m ? 31 - std::countl_zero(m) - 7 : 0), bits(std::popcount(m)) {}
  int extract(std::uint32_t value) const {
    static constexpr unsigned kRepeat[9] = {0, 0xff, 0x55, 0x49, 0x11, 0x21, 0x41, 0x81, 0x01};
    static constexpr int kDrop[9] = {0, 0, 0, 1, 0, 2, 4, 6, 0};
    std::uint32_t v = value & mask;
    v = shift < 0 ? v << -shift : v >> shift;
    v = (v & 0xff) >> (8 - bits);
    // The multiplication lays copies of the value side by side and the drop trims them to 8 bits.
    // With 5 bits, 16 * 0x21 = 528, and 528 >> 2 = 132; 31 gives 255. Both tables end at 8 bits,
    // so wider masks must be refused beforehand.
    return int((v * kRepeat[bits]) >> kDrop[bits]);
  }
};

struct Header {
  std::int64_t width = 0, height = 0;
  bool topDown = false;
  int bitsPerPixel = 0;
  std::uint32_t compression = 0;
  std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;  // masks of 16- and 32-bit pixels
  bool alphaMayBeUnused = false;  // a plain 32-bit file whose fourth byte is all zero is opaque
  std::size_t paletteAt = 0, paletteEntryBytes = 4, paletteSize = 0;
  std::size_t pixelsAt = 0;
};

std::optional<Header> readHeader(std::span<const std::uint8_t> b) {
  // Covers the pixel offset at byte 10 and the header size at byte 14, both read before the full
  // header length is known.
  if (b.size() < kFileHeaderBytes + 4) return std::nullopt;
  Header h;
  h.pixelsAt = le32(&b[10]);
  const std::uint32_t size = le32(&b[14]);
  if (size != 12 && size != 40 && size != 56 && size != 108 && size != 124) return std::nullopt;
  std::size_t end = kFileHeaderBytes + size;
  if (b.size() < end) return std::nullopt;
  if (size == 12) {
    h.width = le16(&b[18]);
    h.height = le16(&b[20]);
    if (le16(&b[22]) != 1) return std::nullopt;
    h.bitsPerPixel = le16(&b[24]);
    h.paletteEntryBytes = 3;
  } else {
    // Signed, unlike the 12-byte header's 16-bit sizes: a negative height marks rows stored top to
    // bottom. Held in 64 bits, so negating even -2^31 cannot overflow.
    h.width = std::int32_t(le32(&b[18]));
    h.height = std::int32_t(le32(&b[22]));
    if (le16(&b[26]) != 1) return std::nullopt;
    h.bitsPerPixel = le16(&b[28]);
    h.compression = le32(&b[30]);
  }
  if (h.height < 0) {
    h.topDown = true;
    h.height = -h.height;
  }
  // Run-length, JPEG and PNG payloads are not read; masks only make sense for 16- and 32-bit pixels.
  const bool masked = h.compression == 3;
  if (h.compression != 0 && !masked) return std::nullopt;
  if (masked && h.bitsPerPixel != 16 && h.bitsPerPixel != 32) return std::nullopt;
  if (h.bitsPerPixel == 16) {
    h.red = 31u << 10, h.green = 31u << 5, h.blue = 31u;
  } else if (h.bitsPerPixel == 32) {
    h.red = 0xffu << 16, h.green = 0xffu << 8, h.blue = 0xffu, h.alpha = 0xffu << 24;
    h.alphaMayBeUnused = true;
  }
  if (masked) {
    if (size == 40) {  // the masks follow the header
      if (b.size() < end + 12) return std::nullopt;
      h.red = le32(&b[end]), h.green = le32(&b[end + 4]), h.blue = le32(&b[end + 8]), h.alpha = 0;
      end += 12;
      if (h.red == h.green && h.green == h.blue) return std::nullopt;
    } else {
      // These headers are at least 56 bytes long, so they end at byte 70 or later and the four
      // masks lie inside the length already checked.
      h.red = le32(&b[54]), h.green = le32(&b[58]), h.blue = le32(&b[62]), h.alpha = le32(&b[66]);
    }
    h.alphaMayBeUnused = false;
    if (!h.red || !h.green || !h.blue) return std::nullopt;
    for (const std::uint32_t mask : {h.red, h.green, h.blue, h.alpha})
      if (std::popcount(mask) > 8) return std::nullopt;
  }
  if (h.bitsPerPixel == 1 || h.bitsPerPixel == 4 || h.bitsPerPixel == 8) {
    h.paletteAt = end;
    // Must precede the subtraction below, which is unsigned and would wrap to a huge palette.
    if (h.pixelsAt < end) return std::nullopt;
    // The size comes from the gap before the pixels, not from a count in the header: pixels at
    // 1078 after a 40-byte header give (1078 - 54) / 4 = 256 entries.
    h.paletteSize = std::min<std::size_t>(256, (h.pixelsAt - end) / h.paletteEntryBytes);
    if (h.paletteSize == 0) return std::nullopt;
  } else if (h.bitsPerPixel != 16 && h.bitsPerPixel != 24 && h.bitsPerPixel != 32) {
    return std::nullopt;
  }
  if (h.pixelsAt < end) return std::nullopt;
  return h;
}

}  // namespace

std::optional<DecodedPicture> decodeBmp(std::span<const std::uint8_t> bytes) {
  const auto header = readHeader(bytes);
  if (!header) return std::nullopt;
  const Header& h = *header;
  if (!withinPictureLimits(h.width, h.height)) return std::nullopt;
  // Rows are padded to four bytes. A file too short for all of them is damaged: refused before allocating.
  const std::size_t rowBytes = (std::size_t(h.width) * std::size_t(h.bitsPerPixel) + 31) / 32 * 4;
  if (h.pixelsAt > bytes.size() || (bytes.size() - h.pixelsAt) / rowBytes < std::size_t(h.height)) return std::nullopt;

  std::array<Colour, 256> palette;
  palette.fill(rgb(0, 0, 0));  // indexes past a short palette
  for (std::size_t i = 0; i < h.paletteSize; ++i) {
    const std::size_t at = h.paletteAt + i * h.paletteEntryBytes;
    // Entries are stored blue, green, red; a fourth byte, where present, is ignored and the colour
    // is opaque.
    palette[i] = rgb(bytes[at + 2], bytes[at + 1], bytes[at]);
  }
  const Channel red(h.red), green(h.green), blue(h.blue), alpha(h.alpha);

  auto picture = newPicture(h.width, h.height);
  if (!picture) return std::nullopt;
  const std::size_t width = std::size_t(h.width);
  bool anyAlpha = false;
  for (std::size_t row = 0; row < std::size_t(h.height); ++row) {
    const std::uint8_t* in = bytes.data() + h.pixelsAt + row * rowBytes;
    // Files normally store the bottom row first: with height 3, stored row 0 lands at y = 2.
    const std::size_t y = h.topDown ? row : std::size_t(h.height) - 1 - row;
    Colour* out = picture->pixels.get() + y * width;
    for (std::size_t x = 0; x < width; ++x) {
      switch (h.bitsPerPixel) {
        // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
        case 1: out[x] = palette[(in[x / 8] >> (7 - x % 8)) & 1]; break;
        case 4: out[x] = palette[(in[x / 2] >> (x % 2 ? 0 : 4)) & 15]; break;
        case 8: out[x] = palette[in[x]]; break;
        case 24: out[x] = rgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]); break;
        default: {
          const std::uint32_t v = h.bitsPerPixel == 16 ? le16(in + 2 * x) : le32(in + 4 * x);
          // Without an alpha mask the channel would extract 0 and make the pixel invisible, so 255
          // stands in.
          const int a = h.alpha ? alpha.extract(v) : 255;
          anyAlpha |= a != 0;
          out[x] = rgba(red.extract(v), green.extract(v), blue.extract(v), a);
        }
      }
    }
  }
  // Known only after the last row, hence a second pass; the OR raises alpha to 255 and leaves the
  // colours alone.
  if (h.alphaMayBeUnused && !anyAlpha) {
    Colour* p = picture->pixels.get();
    for (std::size_t i = 0, n = width * std::size_t(h.height); i < n; ++i) p[i] |= rgba(0, 0, 0, 255);
  }
  return picture;
}

}  // namespace platform::detail
