// Drawing figures the way all our sprites look: a dark silhouette outline first, then shaded parts inside it.
#pragma once

#include "canvas.h"

#include <functional>
#include <vector>

namespace pictures {

struct Part {
  std::function<void(cairo_t*)> path;  // builds the part's path
  Colour light, dark;                  // vertical shading from top (light) to bottom (dark)
  double top = 0, bottom = 0;          // rows the shading spans
  double detail = 0;                   // width of thin inner contour lines (0: none)
};

// Strokes every part's path with the outline colour at twice `outline`, then fills the parts in order.
void drawFigure(cairo_t* cr, const std::vector<Part>& parts, const Colour& outline, double outlineWidth);

}  // namespace pictures
