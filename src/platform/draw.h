// Drawing onto the current destination image: copies, boxes, lines, circles, textured triangles.
//
// Rules shared by every operation here and by both backends:
//  * Rectangles are two corner pixels, both included: (x1, y1)–(x2, y2) covers |x2 − x1| + 1 columns
//    and |y2 − y1| + 1 rows. Source corners given right to left (bottom to top) mirror the picture.
//  * Scaling takes the nearest source pixel: with the source columns s1 ≤ s2 and W destination
//    columns, column i (0 … W − 1) takes s1 + round(−0.499999 + i·(s2 − s1 + 0.999998) / (W − 1)),
//    halves to even (column s1 when W = 1); rows likewise; mirroring then reverses the order.
//  * Blending by source alpha a over a destination of alpha b (straight, not premultiplied, colours):
//    a = 0 leaves the destination, a = 255 replaces it. Otherwise alpha becomes a + b·(255 − a) / 255,
//    rounded to nearest, and each of red, green, blue becomes the average of source and destination
//    weighted by how much of each shows, s·255·a and d·b·(255 − a), divided by the sum of the weights
//    and rounded to nearest (halves up). Over an opaque destination (b = 255) that is
//    (s·a + d·(255 − a)) / 255 and the result stays opaque; over a transparent one (b = 0) the source
//    is kept exactly, so white text with smooth edges on a cleared picture stays white at its edges.
//  * Everything is clipped to the destination; source pixels outside the source image are skipped.
//  * Drawing a hardware image does not touch the destination: it queues a placement over the screen
//    for the next presented frame (present.h), at the same screen coordinates.
#pragma once

#include "platform/image.h"

namespace platform {

// ---- Image copies (blended) -------------------------------------------------------------------------

// The whole image, unscaled, with its top-left corner at (x, y).
void drawImage(ImageHandle image, int x, int y, Here where = Here::current());
// The whole image scaled into the destination rectangle (x1, y1)–(x2, y2); reversed corners mirror.
void drawImageScaled(ImageHandle image, int x1, int y1, int x2, int y2, Here where = Here::current());
// The whole image scaled over the whole destination.
void drawImageFull(ImageHandle image, Here where = Here::current());
// The source rectangle (sx1, sy1)–(sx2, sy2), unscaled, with its top-left corner at (x, y).
void drawRegion(ImageHandle image, int sx1, int sy1, int sx2, int sy2, int x, int y, Here where = Here::current());
// The source rectangle scaled into the destination rectangle (x1, y1)–(x2, y2).
void drawRegionScaled(ImageHandle image, int sx1, int sy1, int sx2, int sy2, int x1, int y1, int x2, int y2,
                      Here where = Here::current());
// The source rectangle scaled over the whole destination (the sprite library's cell copy).
void drawRegionFull(ImageHandle image, int sx1, int sy1, int sx2, int sy2, Here where = Here::current());

// ---- Textured triangles (blended) ----------------------------------------------------------------------

// Maps the source triangle (u, v in source pixels, sampled at pixel centres) onto the destination
// triangle (x, y, rounded to whole pixels): each covered destination pixel takes the nearest source
// pixel of the affine map. A pixel belongs to the triangle when its centre lies inside or on any of
// its edges, corners included, so a triangle drawn alone shows its whole outline. Two triangles drawn
// by separate calls therefore both cover the pixels of an edge they share (blended twice where the
// picture is partly transparent): draw a quadrilateral with drawQuad, which covers its shared edge once.
struct TexturedVertex {
  float x, y;  // destination position
  float u, v;  // source pixel
};
void drawTriangle(ImageHandle image, const TexturedVertex& a, const TexturedVertex& b, const TexturedVertex& c,
                  Here where = Here::current());
// The two triangles of a quadrilateral (a, b, c) and (a, d, c), their shared edge a–c covered once.
void drawQuad(ImageHandle image, const TexturedVertex& a, const TexturedVertex& b, const TexturedVertex& c,
              const TexturedVertex& d, Here where = Here::current());

// ---- Shapes in a colour (blended) --------------------------------------------------------------------

// Filled rectangle, both corners included.
void fillBox(int x1, int y1, int x2, int y2, Colour colour);
// One-pixel outline of the rectangle, both corners included; each pixel blended once.
void drawBox(int x1, int y1, int x2, int y2, Colour colour);
// Straight line from (x1, y1) to (x2, y2), both ends included; each pixel blended once.
void drawLine(int x1, int y1, int x2, int y2, Colour colour);
// Circle outline of radius r around (cx, cy); each pixel blended once.
void drawCircle(int cx, int cy, int radius, Colour colour);
// Arc of the circle from angle `from` to `to` in radians, counter-clockwise from the positive x axis
// (screen y points down, so 0 … π is the upper half).
void drawArc(int cx, int cy, int radius, double from, double to, Colour colour);

// ---- Pixel memory (locked pixels, image.h) --------------------------------------------------------------

// The nearest-pixel scaling rule above, for code that scales pixels of its own (the sprite library):
// the source column (or row) that destination index i of `count` takes, before mirroring.
int nearestSourceIndex(int first, int last, int i, int count);
// Blurs in place, `passes` times: pixels in memory order, each replaced at once by the average of its
// four neighbours (up and left already replaced, right and down not yet; a missing neighbour counts as
// 0), each channel rounded to nearest with halves to even.
void blurPixels(Colour* pixels, int width, int height, int passes);

// ---- Plain reference kernels (tests compare the fast paths with them) -------------------------------

namespace reference {
// The blend rule above, one pixel at a time.
Colour blendPixel(Colour source, Colour destination);
}  // namespace reference

}  // namespace platform
