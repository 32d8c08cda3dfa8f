// The sprite library's declarations: its constants, the sheet and sprite records, and the two tables.
#pragma once

#include <cstdint>
#include <vector>

namespace sprite {

// ---- Constants ---------------------------------------------------------------------------------

// Sheet transparency (SPRITESHEETLOAD).
inline constexpr std::int32_t NOTRANSPARENCY = -1;
inline constexpr std::int32_t AUTOTRANSPARENCY = -2;
// Sprite behaviour (SPRITENEW): SAVE keeps the picture under the sprite so it can be put back.
inline constexpr std::int16_t SAVE = -1;
inline constexpr std::int16_t DONTSAVE = 0;
// Mirroring (SPRITEFLIP).
inline constexpr std::int16_t NONE = 0;
inline constexpr std::int16_t HORIZONTAL = 1;
inline constexpr std::int16_t VERTICAL = 2;
inline constexpr std::int16_t BOTH = 3;
// Animation modes and switch (SPRITEANIMATION).
inline constexpr std::int16_t FORWARDLOOP = 0;
inline constexpr std::int16_t BACKWARDLOOP = 1;
inline constexpr std::int16_t BACKFORTHLOOP = 2;
inline constexpr std::int16_t ANIMATE = -1;
inline constexpr std::int16_t NOANIMATE = 0;
// Self-motion switch (SPRITEMOTION).
inline constexpr std::int16_t MOVE = -1;
inline constexpr std::int16_t DONTMOVE = 0;
// Collision types (SPRITECOLLIDETYPE) and the "every sprite" partner (SPRITECOLLIDE).
inline constexpr std::int16_t NODETECT = 0;
inline constexpr std::int16_t BOXDETECT = 1;
inline constexpr std::int16_t PIXELDETECT = 2;
inline constexpr std::int16_t ALLSPRITES = -1;
// SPRITEMOUSE results.
inline constexpr std::int16_t MOUSELEFTBUTTON = 1;
inline constexpr std::int16_t MOUSERIGHTBUTTON = 2;
inline constexpr std::int16_t MOUSEHOVER = 3;

// A mouse position field holding this value records no position.
inline constexpr std::int16_t NOMOUSEPOSITION = -32767;
// An image field holding this value holds no image (a failed load is -1 too, so no image has it).
inline constexpr double NOIMAGE = -1;

// ---- Records -----------------------------------------------------------------------------------

// One loaded sheet picture cut into equal cells, COLUMNS cells per row.
struct SheetRecord {
  std::int16_t INUSE = 0;        // -1 while the slot holds a sheet
  double IMAGE = 0;              // image handle of the sheet picture
  std::int16_t SHEETWIDTH = 0;   // picture size in pixels
  std::int16_t SHEETHEIGHT = 0;
  std::int16_t CELLWIDTH = 0;    // cell size as given at load
  std::int16_t CELLHEIGHT = 0;
  double TRANSPARENT = 0;        // transparent colour chosen at load, -1 for none (recorded, never applied)
  std::int16_t COLUMNS = 0;      // cells per row
};

// One movable figure showing one cell of one sheet.
struct SpriteRecord {
  std::int16_t INUSE = 0;          // -1 while the slot holds a sprite
  std::int16_t SHEET = 0;          // sheet handle of its cells
  std::int16_t DRAWN = 0;          // -1 once drawn while visible; for SAVE sprites: BACKGROUND is held
  std::int16_t VISIBLE = 0;        // -1 shown, 0 hidden
  std::int16_t CURRENTWIDTH = 0;   // size as last drawn, after zoom and rotation
  std::int16_t CURRENTHEIGHT = 0;
  std::int16_t BEHAVIOUR = 0;      // SAVE or DONTSAVE
  double MASK = 0;                 // image of the picture as last drawn, for pixel collision
  double BACKGROUND = 0;           // image of the picture under the sprite, for SAVE sprites
  std::int16_t CELL = 0;           // current cell, from 1
  std::int16_t FLIP = 0;           // NONE, HORIZONTAL, VERTICAL, BOTH
  std::int16_t AUTOANIMATE = 0;    // non-zero: every visible draw steps the animation first
  std::int16_t ANIMODE = 0;        // FORWARDLOOP, BACKWARDLOOP, BACKFORTHLOOP
  std::int16_t ANIDIR = 0;         // +1 or -1, the back-and-forth step
  std::int16_t ANISTART = 0;       // animation range, first and last cell
  std::int16_t ANIEND = 0;
  double TRANSPARENT = 0;          // copy of the sheet's transparent colour
  std::int16_t ZOOM = 0;           // percent of the cell size
  float ROTATION = 0;              // degrees, clockwise on the screen
  std::int16_t MOTION = 0;         // non-zero: each draw moves by (XDIR, YDIR) and spins
  float SPEED = 0;                 // pixels per draw
  float DIRECTION = 0;             // heading in degrees, 0 up, 90 right
  float XDIR = 0;                  // motion step per draw
  float YDIR = 0;
  float SPIN = 0;                  // degrees added to ROTATION per moving draw
  float AX = 0;                    // exact centre
  float AY = 0;
  std::int16_t X = 0;              // centre in whole pixels
  std::int16_t Y = 0;
  std::int16_t BACKX = 0;          // where BACKGROUND goes back
  std::int16_t BACKY = 0;
  std::int16_t X1 = 0;             // box last drawn, both edges included
  std::int16_t Y1 = 0;
  std::int16_t X2 = 0;
  std::int16_t Y2 = 0;
  std::int16_t LAYER = 0;          // collision layer
  std::int16_t COLLIDED = 0;       // -1 after a box hit
  std::int16_t COLLIDETYPE = 0;    // NODETECT, BOXDETECT, PIXELDETECT
  std::int16_t CX1 = 0;            // overlap of the last pixel test, in the sprite's mask pixels
  std::int16_t CY1 = 0;
  std::int16_t CX2 = 0;
  std::int16_t CY2 = 0;
  std::int16_t COLLIDEWITH = 0;    // partner of the last box hit
  std::int16_t MOUSESTATE = 0;     // last SPRITEMOUSE result
  std::int16_t MOUSEAX = 0;        // pointer on the screen at the last mouse hit
  std::int16_t MOUSEAY = 0;
  std::int16_t MOUSEX = 0;         // pointer relative to (X1, Y1) at the last mouse hit
  std::int16_t MOUSEY = 0;
  float SCORE = 0;                 // the caller's own number
};

// ---- Tables ------------------------------------------------------------------------------------

// A table of records indexed from 0 whose slot 0 is never handed out. It starts with slots 0 and 1,
// grows one zeroed slot at a time and (for sprites) shrinks when its top record is freed.
template <typename Record>
class Table {
 public:
  Table() { reset(); }

  // The highest valid index.
  int top() const { return static_cast<int>(records_.size()) - 1; }
  bool contains(int index) const { return index >= 0 && index <= top(); }
  Record& operator[](int index) { return records_[static_cast<std::size_t>(index)]; }
  const Record& operator[](int index) const { return records_[static_cast<std::size_t>(index)]; }

  // The slot for a new record: the lowest free slot from 1 up, or a new zeroed slot past the top
  // when every slot up to the top is in use.
  int findSlot() {
    int index = 1;
    while (index < top() && records_[static_cast<std::size_t>(index)].INUSE == -1) ++index;
    if (records_[static_cast<std::size_t>(index)].INUSE == -1) {
      records_.emplace_back();
      ++index;
    }
    return index;
  }
  // Drops the top record.
  void shrink() { records_.pop_back(); }
  // Back to the program-start state: slots 0 and 1, both free.
  void reset() { records_.assign(2, Record{}); }

 private:
  std::vector<Record> records_;
};

// Whole run: the library's sheets (never freed) and sprites. Callers hold handles, never records.
inline Table<SheetRecord> SHEET;
inline Table<SpriteRecord> SPRITE;

}  // namespace sprite
