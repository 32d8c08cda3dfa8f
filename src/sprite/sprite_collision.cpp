// Collision between sprites where they were last drawn: boxes first, then opaque pixels of both masks.
#include "platform/image.h"
#include "sprite/sprite.h"
#include "sprite/sprite_internal.h"

namespace sprite {

using namespace detail;

namespace {

// The overlap of h and o along one axis, in each sprite's own mask pixels, from their left (top)
// edges and widths (heights). The sprite further right (lower) starts one pixel early, so each of its
// pixels meets the other sprite's pixel one column left (one row up).
void overlap(int startH, int sizeH, int startO, int sizeO, std::int16_t& fromH, std::int16_t& toH,
             std::int16_t& fromO, std::int16_t& toO) {
  if (startH < startO) {
    fromO = 0;
    fromH = fit16(startO - startH - 1, fromH);
    if (sizeO + fromH < sizeH) {
      toO = fit16(sizeO - 1, toO);
      toH = fit16(fromH + sizeO - 1, toH);
    } else {
      toH = fit16(sizeH - 1, toH);
      toO = fit16(startH + sizeH - startO - 1, toO);
    }
  } else if (startH > startO) {
    fromH = 0;
    fromO = fit16(startH - startO - 1, fromO);
    if (sizeO - fromO < sizeH) {
      toH = fit16(fromH + sizeO - fromO - 1, toH);
      toO = fit16(sizeO - 1, toO);
    } else {
      toH = fit16(sizeH - 1, toH);
      toO = fit16(fromO + sizeH - 1, toO);
    }
  } else {
    // Equal edges: the plain common part, from the shared edge to the nearer far edge.
    fromH = fromO = 0;
    toH = toO = fit16((sizeH < sizeO ? sizeH : sizeO) - 1, toH);
  }
}

constexpr bool opaque(std::int64_t pixel) { return (static_cast<std::uint32_t>(pixel) >> 24) != 0; }

// True when an opaque pixel of h's mask meets an opaque pixel of o's mask in the overlap. A read
// outside a mask answers -1, which counts as opaque.
bool pixelsMeet(SpriteRecord& h, SpriteRecord& o) {
  overlap(h.X1, h.CURRENTWIDTH, o.X1, o.CURRENTWIDTH, h.CX1, h.CX2, o.CX1, o.CX2);
  overlap(h.Y1, h.CURRENTHEIGHT, o.Y1, o.CURRENTHEIGHT, h.CY1, h.CY2, o.CY1, o.CY2);
  const platform::ImageHandle maskH = imageIn(h.MASK);
  const platform::ImageHandle maskO = imageIn(o.MASK);
  const int xmax = h.CX2 - h.CX1;
  const int ymax = h.CY2 - h.CY1;
  bool meet = false;
  for (int y = 0; y <= ymax && !meet; ++y) {
    for (int x = 0; x <= xmax; ++x) {
      platform::setSource(maskH);
      const std::int64_t pixelH = platform::readPixel(maskH, h.CX1 + x, h.CY1 + y);
      platform::setSource(maskO);
      const std::int64_t pixelO = platform::readPixel(maskO, o.CX1 + x, o.CY1 + y);
      if (opaque(pixelH) && opaque(pixelO)) {
        meet = true;
        break;
      }
    }
  }
  platform::setSource(platform::screenImage());
  return meet;
}

bool boxesApart(const SpriteRecord& a, const SpriteRecord& b) {
  return a.X1 + a.CURRENTWIDTH < b.X1 || b.X1 + b.CURRENTWIDTH < a.X1 || a.Y1 + a.CURRENTHEIGHT < b.Y1 ||
         b.Y1 + b.CURRENTHEIGHT < a.Y1;
}

}  // namespace

void SPRITECOLLIDETYPE(std::int16_t handle, std::int16_t type) {
  SpriteRecord* s = checkedSprite("SPRITECOLLIDETYPE", handle);
  if (s == nullptr) return;
  if (type == PIXELDETECT) {
    // A placeholder until the next draw puts the real picture in; an earlier mask is let go.
    releaseHeld(s->MASK);
    s->MASK = platform::createImage(1, 1);
  }
  s->COLLIDETYPE = type;
}

float SPRITECOLLIDE(std::int16_t handle, std::int16_t other) {
  SpriteRecord* h = checkedSprite("SPRITECOLLIDE", handle);
  if (h == nullptr || h->COLLIDETYPE == 0) return 0;
  h->COLLIDED = 0;
  int first = 1;
  int last = SPRITE.top();
  if (other != ALLSPRITES) {
    if (checkedSprite("SPRITECOLLIDE", other) == nullptr) return 0;
    first = last = other;
  }
  for (int i = first; i <= last; ++i) {
    SpriteRecord& candidate = SPRITE[i];
    if (i == handle || candidate.INUSE != -1 || candidate.VISIBLE == 0 || candidate.COLLIDETYPE == 0 ||
        candidate.LAYER != h->LAYER || boxesApart(candidate, *h)) {
      continue;
    }
    h->COLLIDED = candidate.COLLIDED = -1;
    h->COLLIDEWITH = static_cast<std::int16_t>(i);
    candidate.COLLIDEWITH = handle;
    break;
  }
  if (h->COLLIDED == 0) return 0;
  SpriteRecord& o = SPRITE[h->COLLIDEWITH];
  if (h->COLLIDETYPE == PIXELDETECT && o.COLLIDETYPE == PIXELDETECT && !pixelsMeet(*h, o)) return 0;
  return h->COLLIDEWITH;
}

float SPRITECOLLIDEWITH(std::int16_t handle) {
  const SpriteRecord* s = checkedSprite("SPRITECOLLIDEWITH", handle);
  return s == nullptr ? 0.0f : s->COLLIDEWITH;
}

}  // namespace sprite
