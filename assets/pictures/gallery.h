// The set of pictures one generator run paints, kept in memory until they are written and shown on the contact sheet.
#pragma once

#include "canvas.h"

#include <memory>
#include <string>
#include <vector>

namespace pictures {

struct Picture {
  std::string name;  // file name inside Images, with its extension (which picks the file format)
  std::unique_ptr<Canvas> canvas;
  int cellWidth = 0;  // sprite sheets: the cell grid the game cuts the picture into
  int cellHeight = 0;
  int cells = 0;
};

class Gallery {
 public:
  Canvas& add(const std::string& name, int width, int height, int cellWidth = 0, int cellHeight = 0, int cells = 0);
  const Canvas& get(const std::string& name) const;
  const std::vector<Picture>& pictures() const { return pictures_; }

 private:
  std::vector<Picture> pictures_;
};

// Painters, one per family of pictures. Later families may reuse earlier pictures (help shows the enemies).
void paintScenery(Gallery& gallery);
void paintLaterScenery(Gallery& gallery);  // part of the scenery: the later stages' own landscapes
void paintCreatures(Gallery& gallery);
void paintAircraft(Gallery& gallery);
void paintEffects(Gallery& gallery);
void paintWeather(Gallery& gallery);
void paintInterface(Gallery& gallery);
void paintScreens(Gallery& gallery);

// Every picture and every sheet cell on light and dark grounds, for reviewing the set at a glance.
void writeContactSheet(const Gallery& gallery, const std::string& path);

}  // namespace pictures
