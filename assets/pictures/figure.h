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

// Where a figure puts ink, in its own units: `draw` paints it at unit scale around the origin, within
// `reach` units of it on every side.
struct InkBox {
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  void include(const InkBox& other);
};
InkBox inkBox(const std::function<void(cairo_t*)>& draw, int reach);

}  // namespace pictures
