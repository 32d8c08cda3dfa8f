// Pixel loops of the draw: the working picture straight from the sheet, and the background save.
// They follow the runtime's copy rules pixel for pixel (its scaling map and blend), so reading the
// sheet once per draw gives the same picture as building and copying a working image.
#include "sprite/sprite_pixels.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>

#include "platform/draw.h"
#include "platform/draw_kernels.h"
#include "platform/rounding.h"
#include "platform/timers.h"

namespace sprite::detail {

namespace {

using platform::Colour;

// A pixel as it lands when blended over transparent black: a clear one leaves the black, any other
// is kept as it is (nothing underneath shows through).
inline Colour overClear(Colour p) { return p < 0x01000000u ? 0 : p; }

// The same for a row: most rows of a screen are opaque, and opaque pixels only need copying.
void copyOverClear(Colour* out, const Colour* in, int count) {
  // Copy four pixels a step while gathering whether any of them is not opaque.
  __m128i all = _mm_set1_epi32(-1);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four);
    all = _mm_and_si128(all, four);
  }
  Colour rest = 0xFFFFFFFFu;
  for (; i < count; ++i) rest &= out[i] = in[i];
  alignas(16) Colour lanes[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), all);
  if (((lanes[0] & lanes[1] & lanes[2] & lanes[3] & rest) >> 24) == 255) return;
  for (int k = 0; k < count; ++k) {
    if (out[k] < 0xFF000000u) out[k] = overClear(out[k]);
  }
}

// Scaling maps by (span of source indices, drawn count, whether the first index is odd): the game draws
// a handful of sizes again and again, so each map is worked out once. Indices are relative to the first
// source index; the first index's parity matters because a value exactly half-way between two source
// indices goes to the even one.
struct ScaleMap {
  int span = -1;
  int count = -1;
  int parity = -1;
  unsigned lastUse = 0;
  std::vector<int> offsets;
};
std::array<ScaleMap, 32> scaleMaps;
unsigned mapUses = 0;

const std::vector<int>& scaleOffsets(int span, int count, int parity) {
  ++mapUses;
  ScaleMap* oldest = &scaleMaps[0];
  for (ScaleMap& map : scaleMaps) {
    if (map.span == span && map.count == count && map.parity == parity) {
      map.lastUse = mapUses;
      return map.offsets;
    }
    if (map.lastUse < oldest->lastUse) oldest = &map;
  }
  oldest->span = span;
  oldest->count = count;
  oldest->parity = parity;
  oldest->lastUse = mapUses;
  oldest->offsets.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    oldest->offsets[static_cast<std::size_t>(i)] = platform::nearestSourceIndex(parity, parity + span, i, count) - parity;
  }
  return oldest->offsets;
}

// Sheet index of each picture index: the scaling map from `first` to `last`, reversed when mirrored,
// -1 where it falls off the sheet.
void mapIndices(std::vector<int>& out, int first, int last, int count, bool mirror, int limit) {
  const std::vector<int>& offsets = scaleOffsets(last - first, count, first & 1);
  out.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int index = first + offsets[static_cast<std::size_t>(mirror ? count - 1 - i : i)];
    out[static_cast<std::size_t>(i)] = index >= 0 && index < limit ? index : -1;
  }
}

// Scratch reused by every draw (game thread only), so a draw allocates nothing once warmed up.
struct Scratch {
  std::vector<int> columns;
  std::vector<int> rows;
};
Scratch& scratch() {
  static Scratch instance;
  return instance;
}

}  // namespace

void keepAsDrawn(platform::ImageHandle sheetImage) {
  const platform::PixelAccess access = platform::lockPixels(sheetImage);
  if (access.pixels == nullptr) return;
  for (int y = 0; y < access.height; ++y) {
    Colour* row = access.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(access.width);
    copyOverClear(row, row, access.width);
  }
  platform::unlockPixels(sheetImage);
}

CellPicture::CellPicture(const SheetRecord& record, int cell, int flip, int drawnWidth, int drawnHeight)
    : sheet(platform::roundToInt(record.IMAGE)),
      cellWidth(record.CELLWIDTH),
      cellHeight(record.CELLHEIGHT),
      width(drawnWidth),
      height(drawnHeight),
      mirrorX(flip == HORIZONTAL || flip == BOTH),
      mirrorY(flip == VERTICAL || flip == BOTH) {
  // Cells count from 1, row by row; the last cell of a row is worked out apart (as c mod n = 0).
  const int columns = std::max<int>(record.COLUMNS, 1);  // narrower than half a cell: still one column
  if (cell % columns == 0) {
    sx = (columns - 1) * cellWidth;
    sy = cellHeight * (cell / columns - 1);
  } else {
    sx = cellWidth * (cell % columns - 1);
    sy = cellHeight * (cell / columns);
  }
}

void CellPicture::fill(Colour* out) const {
  // The sheet is only read: locking without unlocking leaves its revision alone, so the pictures kept
  // from it stay valid.
  const platform::PixelAccess from = platform::lockPixels(sheet);
  Scratch& work = scratch();
  mapIndices(work.columns, sx, sx + cellWidth - 1, width, mirrorX, from.width);
  mapIndices(work.rows, sy, sy + cellHeight - 1, height, mirrorY, from.height);
  for (int y = 0; y < height; ++y, out += width) {
    const int sourceRow = work.rows[static_cast<std::size_t>(y)];
    if (sourceRow < 0 || from.pixels == nullptr) {
      std::fill_n(out, width, Colour{0});
      continue;
    }
    const Colour* in = from.pixels + static_cast<std::size_t>(sourceRow) * static_cast<std::size_t>(from.width);
    const int* columns = work.columns.data();
    for (int x = 0; x < width; ++x) out[x] = columns[x] < 0 ? 0 : in[columns[x]];
  }
}

void blendOntoDestination(PictureView picture, int x, int y) {
  platform::checkPoint();  // a draw is a step of the game, as every runtime copy is
  if (picture.pixels == nullptr) return;
  const platform::ImageHandle target = platform::destination();
  const platform::PixelAccess to = platform::lockPixels(target);
  if (to.pixels == nullptr) return;
  const long long left = std::max<long long>(x, 0), right = std::min<long long>(static_cast<long long>(x) + picture.width, to.width);
  const long long top = std::max<long long>(y, 0), bottom = std::min<long long>(static_cast<long long>(y) + picture.height, to.height);
  if (left < right) {
    for (long long row = top; row < bottom; ++row) {
      platform::detail::blendSpan(to.pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(to.width) + left,
                                  picture.pixels + static_cast<std::size_t>(row - y) * static_cast<std::size_t>(picture.width) + (left - x),
                                  static_cast<int>(right - left));
    }
  }
  platform::unlockPixels(target);
}

void copyFromDestination(platform::ImageHandle image, int x, int y) {
  const platform::PixelAccess to = platform::lockPixels(image);
  const platform::PixelAccess from = platform::lockPixels(platform::destination());
  if (to.pixels == nullptr || from.pixels == nullptr) return;
  const int left = std::clamp(-x, 0, to.width);               // first column inside the destination
  const int right = std::clamp(from.width - x, left, to.width);  // one past the last
  for (int row = 0; row < to.height; ++row) {
    Colour* out = to.pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(to.width);
    const int sourceRow = y + row;
    if (sourceRow < 0 || sourceRow >= from.height) {
      std::fill_n(out, to.width, Colour{0});
      continue;
    }
    const Colour* in = from.pixels + static_cast<std::size_t>(sourceRow) * static_cast<std::size_t>(from.width);
    std::fill_n(out, left, Colour{0});
    copyOverClear(out + left, in + x + left, right - left);
    std::fill_n(out + right, to.width - right, Colour{0});
  }
  platform::unlockPixels(image);
}

}  // namespace sprite::detail
