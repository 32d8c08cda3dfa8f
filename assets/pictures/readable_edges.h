// Edges that keep a figure readable on any sky: a ring just outside its silhouette and a rim just inside it,
// one dark and one light, so the figure parts from a bright day, a storm and a night alike.
#pragma once

#include "canvas.h"

namespace pictures {

struct EdgeStyle {
  Colour outer;       // the ring around the silhouette
  Colour rim;         // the band inside its edge, strongest along the top where the sky's light falls
  double outerWidth;  // pixels of the sheet
  double rimWidth;
};

// Adds both to every cell of a sheet; nothing bleeds into a neighbouring cell.
void addReadableEdges(Canvas& sheet, int cellWidth, int cellHeight, const EdgeStyle& style);

}  // namespace pictures
