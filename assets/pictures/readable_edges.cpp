// Edges that keep a figure readable on any sky: a ring outside the silhouette, a rim inside it.
#include "readable_edges.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pictures {

void addReadableEdges(Canvas& sheet, int cellWidth, int cellHeight, const EdgeStyle& style) {
  sheet.flush();
  const int w = sheet.width(), h = sheet.height();
  std::vector<double> alpha(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) alpha[static_cast<size_t>(y) * w + x] = sheet.get(x, y).a;
  const int reach = static_cast<int>(std::ceil(std::max(style.outerWidth, style.rimWidth))) + 1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int cx = x / cellWidth * cellWidth, cy = y / cellHeight * cellHeight;
      const auto solidAt = [&](int px, int py) {
        if (px < cx || py < cy || px >= cx + cellWidth || py >= cy + cellHeight) return false;
        return alpha[static_cast<size_t>(py) * w + px] >= 0.5;
      };
      const bool inside = solidAt(x, y);
      // The nearest pixel of the other kind (figure for a pixel outside it, sky for one inside), and
      // whether that nearest sky lies above.
      double nearest = reach + 1.0;
      double fromAbove = 0;
      for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
          const double d = std::hypot(dx, dy);
          if (d >= nearest) continue;
          // A pixel outside the cell counts as sky, so figures touching the cell's edge get their rim there.
          const int px = x + dx, py = y + dy;
          const bool inCell = px >= cx && py >= cy && px < cx + cellWidth && py < cy + cellHeight;
          if (inside ? (!inCell || !solidAt(px, py)) : solidAt(px, py)) {
            nearest = d;
            fromAbove = dy < 0 ? 1 : 0;
          }
        }
      if (inside) {
        const double strength = clamp01(style.rimWidth + 0.5 - nearest) * (0.6 + 0.4 * fromAbove);
        if (strength > 0) sheet.blend(x, y, {style.rim.r, style.rim.g, style.rim.b, 0.9 * strength});
      } else {
        const double cover = clamp01(style.outerWidth + 0.5 - nearest);
        if (cover <= 0) continue;
        // The ring goes under what anti-aliased edge the figure already has there.
        const Colour under = sheet.get(x, y);
        const double a = under.a + cover * (1 - under.a);
        const Colour c = mix(style.outer, under, under.a / std::max(a, 1e-6));
        sheet.set(x, y, {c.r, c.g, c.b, a});
      }
    }
  sheet.markDirty();
}

}  // namespace pictures
