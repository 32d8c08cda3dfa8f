// The kept pictures: one per sheet, cell, drawn size and mirroring, least recently drawn going first.
#include "sprite/sprite_picture_cache.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/image.h"

namespace sprite::detail {

namespace {

// What a picture is made from. A sheet is named by its run-wide serial, never its handle: handles are
// given out again after an image is freed, and a new run starts them anew.
struct PictureKey {
  std::uint64_t sheetSerial = 0;
  int sx = 0, sy = 0, cellWidth = 0, cellHeight = 0, width = 0, height = 0;
  bool mirrorX = false, mirrorY = false;
  bool operator==(const PictureKey&) const = default;
};

struct PictureKeyHash {
  std::size_t operator()(const PictureKey& k) const {
    std::uint64_t h = k.sheetSerial * 0x9E3779B97F4A7C15ull;
    for (const int part : {k.sx, k.sy, k.cellWidth, k.cellHeight, k.width, k.height, int(k.mirrorX) * 2 + int(k.mirrorY)}) {
      h = (h ^ static_cast<std::uint32_t>(part)) * 0x100000001B3ull;
    }
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};

struct KeptPicture {
  std::uint64_t sheetRevision = 0;  // the sheet's pixels it was made from
  std::uint64_t lastUse = 0;
  std::vector<platform::Colour> pixels;
};

// Sprites zoomed past this many pixels ask the runtime whether it would hold such an image at all.
constexpr std::int64_t kHugePicturePixels = std::int64_t{1} << 22;
// Even tiny pictures cost a map entry each.
constexpr std::size_t kMostKeptPictures = 1024;

struct Kept {
  std::unordered_map<PictureKey, KeptPicture, PictureKeyHash> pictures;
  std::size_t bytes = 0;
  std::uint64_t uses = 0;
  std::vector<platform::Colour> unkept;  // the picture of a sheet that is no live image, made every draw
};
Kept& kept() {
  static Kept instance;  // game thread only
  return instance;
}

std::size_t bytesOf(const KeptPicture& picture) { return picture.pixels.capacity() * sizeof(platform::Colour); }

// Drops the least recently drawn pictures other than `keep` until the kept ones fit.
void makeRoom(Kept& all, const PictureKey& keep) {
  while ((all.bytes > kKeptPictureBytes || all.pictures.size() > kMostKeptPictures) && all.pictures.size() > 1) {
    auto oldest = all.pictures.end();
    for (auto it = all.pictures.begin(); it != all.pictures.end(); ++it) {
      if (it->first == keep) continue;
      if (oldest == all.pictures.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    all.bytes -= bytesOf(oldest->second);
    all.pictures.erase(oldest);
  }
}

}  // namespace

PictureView keptPicture(const CellPicture& picture) {
  Kept& all = kept();
  const std::uint64_t serial = platform::imageSerial(picture.sheet);
  const std::uint64_t revision = platform::imageRevision(picture.sheet);
  const PictureKey key{serial, picture.sx, picture.sy, picture.cellWidth, picture.cellHeight,
                       picture.width, picture.height, picture.mirrorX, picture.mirrorY};
  const std::int64_t pixelCount = std::int64_t{picture.width} * picture.height;
  auto found = all.pictures.find(key);
  if (found == all.pictures.end()) {
    if (pixelCount > kHugePicturePixels) {
      // The runtime's own verdict on a picture this size: its out-of-memory error past its limit.
      const platform::ImageHandle probe = platform::createImage(picture.width, picture.height);
      if (probe == platform::kNoImage) return {};
      platform::freeImage(probe);
    }
    if (serial == 0) {  // reading the sheet reports the bad handle, every draw
      all.unkept.assign(static_cast<std::size_t>(pixelCount), 0);
      picture.fill(all.unkept.data());
      return {all.unkept.data(), picture.width, picture.height};
    }
    found = all.pictures.try_emplace(key).first;
    found->second.sheetRevision = revision + 1;  // not filled yet
  }
  KeptPicture& entry = found->second;
  entry.lastUse = ++all.uses;
  if (entry.sheetRevision != revision) {
    // Made now: new, or the sheet's pixels changed since.
    all.bytes -= bytesOf(entry);
    entry.pixels.resize(static_cast<std::size_t>(pixelCount));
    picture.fill(entry.pixels.data());
    entry.sheetRevision = revision;
    all.bytes += bytesOf(entry);
    makeRoom(all, key);
  }
  return {entry.pixels.data(), picture.width, picture.height};
}

void forgetKeptPictures() { kept() = Kept{}; }

void forgetKeptPicturesOf(std::uint64_t sheetSerial) {
  Kept& all = kept();
  std::erase_if(all.pictures, [&all, sheetSerial](const auto& item) {
    if (item.first.sheetSerial != sheetSerial) return false;
    all.bytes -= bytesOf(item.second);
    return true;
  });
}

std::size_t keptPictureCount() { return kept().pictures.size(); }
std::size_t keptPictureBytes() { return kept().bytes; }

}  // namespace sprite::detail
