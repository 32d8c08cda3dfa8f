// Drawing figures the way all our sprites look: a dark silhouette outline first, then shaded parts inside it.
#include "figure.h"

#include <algorithm>

namespace pictures {

// Paints figures from layered cairo paths and measures where a drawing leaves ink. drawFigure
// walks the parts twice: the first pass lays down the widened silhouettes, the second covers their
// inner half with shaded fills, so opaque parts show no outline where they join. A part's path
// callback runs once per pass and must build the same path both times. inkBox runs a drawing on a
// scratch canvas and grows an InkBox over the marked pixels.
void drawFigure(cairo_t* cr, const std::vector<Part>& parts, const Colour& outline, double outlineWidth) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (outlineWidth > 0) {
    cairo_set_source_rgba(cr, outline.r, outline.g, outline.b, outline.a);
    // A stroke is centred on its path, so the doubled width leaves outlineWidth visible outside
    // it.
    cairo_set_line_width(cr, outlineWidth * 2);
    for (const auto& part : parts) {
      cairo_new_path(cr);
      part.path(cr);
      cairo_stroke_preserve(cr);
      cairo_fill(cr);
    }
  }
  for (const auto& part : parts) {
    cairo_new_path(cr);
    part.path(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, part.top, 0, part.bottom);
    cairo_pattern_add_color_stop_rgba(shade, 0, part.light.r, part.light.g, part.light.b, part.light.a);
    cairo_pattern_add_color_stop_rgba(shade, 1, part.dark.r, part.dark.g, part.dark.b, part.dark.a);
    cairo_set_source(cr, shade);
    if (part.detail > 0) {
      cairo_fill_preserve(cr);
      cairo_set_source_rgba(cr, outline.r, outline.g, outline.b, 0.55);
      cairo_set_line_width(cr, part.detail);
      cairo_stroke(cr);
    } else {
      cairo_fill(cr);
    }
    cairo_pattern_destroy(shade);
  }
  cairo_restore(cr);
}

void InkBox::include(const InkBox& other) {
  left = std::min(left, other.left);
  top = std::min(top, other.top);
  right = std::max(right, other.right);
  bottom = std::max(bottom, other.bottom);
}

InkBox inkBox(const std::function<void(cairo_t*)>& draw, int reach) {
  Canvas scratch(2 * reach, 2 * reach);
  cairo_save(scratch.cr());
  cairo_translate(scratch.cr(), reach, reach);
  draw(scratch.cr());
  cairo_restore(scratch.cr());
  scratch.flush();
  // The box starts inverted, and stays so if nothing is drawn.
  InkBox box;
  for (int y = 0; y < 2 * reach; ++y)
    for (int x = 0; x < 2 * reach; ++x)
      if (scratch.get(x, y).a > 0.1) box.include({x - reach + 0.0, y - reach + 0.0, x - reach + 1.0, y - reach + 1.0});
  return box;
}

}  // namespace pictures
