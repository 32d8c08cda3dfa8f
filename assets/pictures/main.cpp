// The picture generator: paints every picture of the game from fixed seeds and writes them into the game's Images.
//   vorlunde_picture_generator <Images folder> <contact sheet file, or - for none> <display font> <sans font> <sans bold font>
#include "files.h"
#include "gallery.h"
#include "text.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace pictures {

// The canvas lives on the heap behind its own pointer, so the reference handed back stays good
// while later pictures are added and the list grows. Painters such as paintScenery rely on this:
// they paint through it after the entry is stored.
Canvas& Gallery::add(const std::string& name, int width, int height, int cellWidth, int cellHeight, int cells) {
  pictures_.push_back(Picture{name, std::make_unique<Canvas>(width, height), cellWidth, cellHeight, cells});
  return *pictures_.back().canvas;
}

// Searches in the order of adding, so if two pictures share a name the first one is returned.
const Canvas& Gallery::get(const std::string& name) const {
  for (const auto& p : pictures_)
    if (p.name == name) return *p.canvas;
  throw std::logic_error("picture painted out of order: " + name);
}

}  // namespace pictures

int main(int argc, char** argv) {
  using namespace pictures;
  // Six counts the program's own name plus five arguments; any beyond those are ignored.
  if (argc < 6) {
    std::fprintf(stderr, "usage: %s IMAGES_DIR CONTACT_SHEET DISPLAY_FONT SANS_FONT SANS_BOLD_FONT\n", argv[0]);
    return 2;
  }
  try {
    const auto start = std::chrono::steady_clock::now();
    const std::filesystem::path images = argv[1];
    std::filesystem::create_directories(images);
    // Must come before the painting, since pictures such as the menu's title draw text with these
    // faces.
    loadFaces(argv[3], argv[4], argv[5]);

    Gallery gallery;
    // The order matters: a painter can fetch with Gallery::get only what has been added before it
    // asks, otherwise the throw there ends the run with status 1.
    const struct {
      const char* name;
      void (*paint)(Gallery&);
    } families[] = {{"scenery", paintScenery},   {"creatures", paintCreatures}, {"aircraft", paintAircraft},
                    {"effects", paintEffects},   {"weather", paintWeather},     {"interface", paintInterface},
                    {"screens", paintScreens}};
    for (const auto& family : families) {
      const auto begun = std::chrono::steady_clock::now();
      family.paint(gallery);
      std::printf("  %-10s %.2f s\n", family.name,
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
    }

    // Writing starts only once every family has painted, so an exception while painting leaves the
    // existing picture files untouched.
    for (const auto& picture : gallery.pictures()) {
      const std::string path = (images / picture.name).string();
      // The extension keeps its dot and its case: "farm1.jpg" gives ".jpg" and becomes a JPEG,
      // while ".JPG" or no extension would fall through to PNG.
      const std::string ext = std::filesystem::path(picture.name).extension().string();
      if (ext == ".jpg")
        writeJpeg(*picture.canvas, path);
      else if (ext == ".gif")
        writeGif(*picture.canvas, path);
      else
        writePng(*picture.canvas, path);
    }
    const auto written = std::chrono::steady_clock::now();
    if (std::string(argv[2]) != "-") writeContactSheet(gallery, argv[2]);
    std::printf("  %-10s %.2f s (files and contact sheet)\n", "writing",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - written).count());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("painted %zu pictures in %.1f s\n", gallery.pictures().size(), seconds);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "picture generator: %s\n", e.what());
    return 1;
  }
  return 0;
}
