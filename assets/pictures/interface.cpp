// Interface pictures: the two pointers, the score values, the option switches, the head-up panel, the weapons
// and the loading spinner.
#include "figure.h"
#include "gallery.h"
#include "text.h"

#include <cmath>

namespace pictures {

namespace {

// The pointer is also the window icon, where pure white becomes see-through: its light parts are off-white.
void paintCursor(Canvas& c, bool onTarget) {
  cairo_t* cr = c.cr();
  // The centre and the lengths below are fixed for the 32 x 32 canvas that paintInterface
  // supplies.
  const double cx = 16, cy = 16;
  const Colour body = onTarget ? rgb(236, 40, 32) : rgb(236, 240, 228);
  const Colour edge = onTarget ? rgb(60, 0, 0) : rgb(20, 24, 20);
  const double ring = onTarget ? 8.5 : 11.5;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The whole dark shape goes down before the light one, so no dark edge cuts across the light
  // lines where the ticks meet the ring. Widths of 4.2 and 2.0 leave a rim of 1.1 on both sides of
  // a line.
  for (int pass = 0; pass < 2; ++pass) {
    const Colour& col = pass == 0 ? edge : body;
    cairo_set_source_rgba(cr, col.r, col.g, col.b, pass == 0 ? 0.9 : 1);
    const double w = pass == 0 ? 4.2 : 2.0;
    cairo_set_line_width(cr, w);
    cairo_arc(cr, cx, cy, ring, 0, 2 * M_PI);
    cairo_stroke(cr);
    // Ticks: outward from the ring normally, inward toward the centre when locked on.
    for (int k = 0; k < 4; ++k) {
      const double a = k * M_PI / 2;
      // Locked on, the ticks run from radius 3.5 to 13 through the ring at 8.5. Otherwise they run
      // from 8.5 to 15 through the ring at 11.5.
      const double r0 = onTarget ? 3.5 : ring - 3, r1 = onTarget ? ring + 4.5 : 15;
      cairo_move_to(cr, cx + std::cos(a) * r0, cy + std::sin(a) * r0);
      cairo_line_to(cr, cx + std::cos(a) * r1, cy + std::sin(a) * r1);
      cairo_stroke(cr);
    }
    cairo_arc(cr, cx, cy, pass == 0 ? 2.2 : 1.2, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// The x position follows the canvas width, so one face size and style serve both the 66 and the 92
// pixel wide pictures. The 50 for y is fixed and suits the height of 60.
void paintScore(Canvas& c, const std::string& value) {
  cairo_t* cr = c.cr();
  selectFace(cr, Face::Display, 52);
  TextStyle style;
  style.fill = rgb(255, 246, 170);
  style.fillBottom = rgb(250, 150, 30);
  style.outline = rgb(60, 20, 6);
  style.outlineWidth = 3.2;
  style.shadow = rgb(0, 0, 0, 0.45);
  style.shadowOffset = 2.5;
  drawText(cr, value, c.width() / 2.0, 50, style, 0.5);
}

// Paints track, mark and knob in that order. The state picks the track colours, the mark and the
// knob's side, and the mark sits at the end the knob leaves free.
void paintSwitch(Canvas& c, bool on) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  // The corner radius is half the track's height, which gives round ends: on a 48 x 28 canvas the
  // track is 45 x 23 with radius 11.5. The inset leaves room for the outer half of the border
  // stroke.
  roundedRect(cr, 1.5, 2.5, w - 3, h - 5, (h - 5) / 2);
  cairo_pattern_t* track = cairo_pattern_create_linear(0, 2, 0, h - 2);
  if (on) {
    cairo_pattern_add_color_stop_rgb(track, 0, 0.2, 0.55, 0.2);
    cairo_pattern_add_color_stop_rgb(track, 1, 0.4, 0.85, 0.35);
  } else {
    cairo_pattern_add_color_stop_rgb(track, 0, 0.18, 0.18, 0.2);
    cairo_pattern_add_color_stop_rgb(track, 1, 0.34, 0.34, 0.38);
  }
  cairo_set_source(cr, track);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so ours can be dropped while it is still
  // the source. The path was preserved for the border stroke that follows.
  cairo_pattern_destroy(track);
  cairo_set_source_rgb(cr, 0.05, 0.05, 0.06);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // A small mark on the track: a bar for on, a ring for off.
  cairo_set_source_rgba(cr, 1, 1, 1, on ? 0.85 : 0.45);
  cairo_set_line_width(cr, 2);
  if (on) {
    cairo_move_to(cr, 13, h / 2 - 5);
    cairo_line_to(cr, 13, h / 2 + 5);
  } else {
    cairo_arc(cr, w - 14, h / 2, 4.5, 0, 2 * M_PI);
  }
  cairo_stroke(cr);
  // The knob's centre lies half a height from its end. At 48 x 28 that is x = 34 for on and 14 for
  // off, with radius 9.5, two pixels less than the track's rounding.
  const double kx = on ? w - h / 2 : h / 2, ky = h / 2, kr = h / 2 - 4.5;
  // The small inner circle is shifted up and to the left of the knob's centre, which places the
  // highlight there.
  cairo_pattern_t* knob = cairo_pattern_create_radial(kx - 3, ky - 4, 1, kx, ky, kr);
  cairo_pattern_add_color_stop_rgb(knob, 0, 0.99, 0.97, 0.92);
  cairo_pattern_add_color_stop_rgb(knob, 1, 0.72, 0.7, 0.66);
  cairo_arc(cr, kx, ky, kr, 0, 2 * M_PI);
  cairo_set_source(cr, knob);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(knob);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// The head-up panel along the bottom of the screen: a weapon bay at the left, a readout at the right, and a
// plaque in the middle for the stage title.
void paintScoreBoard(Canvas& c) {
  // The order matters: the grain rescales whatever pixels it finds, so it has to come after the
  // body and before the rail, bays and rivets. The bays and rivets have fixed positions for an 800
  // pixel wide panel, while the body and rail follow the canvas width.
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(body, 0, 0.2, 0.16, 0.12);
  cairo_pattern_add_color_stop_rgb(body, 0.15, 0.14, 0.11, 0.09);
  cairo_pattern_add_color_stop_rgb(body, 1, 0.06, 0.05, 0.05);
  // The body starts at row 8 and the rail later covers rows 4 to 12, so the rail hides the body's
  // top edge.
  cairo_rectangle(cr, 0, 8, w, h - 8);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  // Wood grain.
  c.flush();
  for (int y = 9; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The noise changes thirty times faster down the picture than across it, which draws it out
      // into horizontal grain. A value of 0.4 brightens a pixel by a tenth.
      const double n = fbm(x * 0.004, y * 0.12, 1.3, 4, 61);
      Colour p = c.get(x, y);
      c.set(x, y, scaled(p, 1 + 0.25 * n));
    }
  // The loop wrote pixels behind cairo's back. Cairo has to be told before it draws on this
  // surface again, just as its pending drawing had to be flushed before the loop.
  c.markDirty();
  // Brass rail along the top edge, with a soft shadow below it.
  cairo_pattern_t* rail = cairo_pattern_create_linear(0, 4, 0, 12);
  cairo_pattern_add_color_stop_rgb(rail, 0, 0.98, 0.86, 0.5);
  cairo_pattern_add_color_stop_rgb(rail, 0.5, 0.75, 0.55, 0.22);
  cairo_pattern_add_color_stop_rgb(rail, 1, 0.4, 0.26, 0.1);
  cairo_rectangle(cr, 0, 4, w, 8);
  cairo_set_source(cr, rail);
  cairo_fill(cr);
  cairo_pattern_destroy(rail);
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, 4);
  // This gradient covers rows 0 to 4, above the rail, and goes from clear to half-opaque black as
  // it nears the brass.
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0.5);
  cairo_rectangle(cr, 0, 0, w, 4);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
  // Recessed bays: weapon (left), stage plaque (middle), score and time (right).
  const struct {
    double x, y, w, h;
  } bays[] = {{30, 20, 160, 56}, {290, 22, 220, 44}, {588, 20, 200, 56}};
  for (const auto& b : bays) {
    roundedRect(cr, b.x, b.y, b.w, b.h, 6);
    cairo_set_source_rgba(cr, 0.02, 0.02, 0.03, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.85, 0.66, 0.32, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    roundedRect(cr, b.x + 3, b.y + 3, b.w - 6, 8, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.05);
    cairo_fill(cr);
  }
  // Rivets.
  for (double x : {10.0, 210.0, 270.0, 530.0, 570.0, 790.0}) {
    // The first four rivets stand 20 pixels outside the two left bays, which span 30 to 190 and
    // 290 to 510. Moving a bay means moving its rivets too.
    cairo_arc(cr, x, 44, 3, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.7, 0.55, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, x - 0.8, 43.2, 1.2, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 0.92, 0.7);
    cairo_fill(cr);
  }
}

// Weapons, side view, muzzle to the right, filling a 121 x 41 box.
void paintShotGun(Canvas& c) {
  cairo_t* cr = c.cr();
  // List order is paint order, so later parts cover earlier ones: the pump comes last and wraps
  // the tube beneath it. The two numbers after a part's colours are the rows its shading spans,
  // and they should follow the shape if it moves.
  std::vector<Part> parts;
  const Colour steel = rgb(120, 126, 134), steelDark = rgb(50, 54, 60);
  const Colour wood = rgb(176, 110, 56), woodDark = rgb(100, 56, 26);
  parts.push_back({[](cairo_t* k) {  // stock
                     cairo_move_to(k, 3, 22);
                     cairo_line_to(k, 40, 15);
                     cairo_line_to(k, 44, 22);
                     cairo_line_to(k, 36, 27);
                     cairo_line_to(k, 5, 36);
                     cairo_curve_to(k, 1, 36, 1, 24, 3, 22);
                     cairo_close_path(k);
                   },
                   wood, woodDark, 15, 36, 0});
  parts.push_back({[](cairo_t* k) { roundedRect(k, 40, 13, 24, 12, 2); }, steel, steelDark, 13, 25, 0});  // receiver
  parts.push_back({[](cairo_t* k) {  // trigger guard
                     // With y growing downwards, the arc from 0 to pi passes through the bottom.
                     // The inner arc then returns the opposite way, closing a band 2.2 thick that
                     // can be filled like the other parts.
                     cairo_arc(k, 52, 26, 5, 0, M_PI);
                     cairo_line_to(k, 49, 26);
                     cairo_arc_negative(k, 52, 26, 2.8, M_PI, 0);
                     cairo_close_path(k);
                   },
                   steelDark, steelDark, 22, 31, 0});
  parts.push_back({[](cairo_t* k) { roundedRect(k, 60, 12, 58, 5, 2); }, rgb(150, 156, 164), steelDark, 12, 17, 0});
  parts.push_back({[](cairo_t* k) { roundedRect(k, 60, 17.5, 52, 4.5, 2); }, steel, steelDark, 17, 22, 0});
  parts.push_back({[](cairo_t* k) { roundedRect(k, 68, 17, 26, 9, 3); }, wood, woodDark, 17, 26, 0});  // pump
  // The barrel ends at x = 118 and the outline adds 1.4, which stays inside the 121 pixel width.
  drawFigure(cr, parts, rgb(14, 12, 10), 1.4);
  cairo_set_source_rgba(cr, 0.1, 0.06, 0.03, 0.6);
  cairo_set_line_width(cr, 0.8);
  // Four grooves at x = 71, 77, 83 and 89, inside the pump's span of 68 to 94. They are drawn
  // after drawFigure, whose fills would otherwise cover them.
  for (int k = 0; k < 4; ++k) {
    cairo_move_to(cr, 71 + k * 6, 18.5);
    cairo_line_to(cr, 71 + k * 6, 24.5);
  }
  cairo_stroke(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 62, 13.4);
  cairo_line_to(cr, 116, 13.4);
  cairo_stroke(cr);
}

void paintRifle(Canvas& c) {
  cairo_t* cr = c.cr();
  // The receiver follows the stock and magazine and hides their inner ends: the stock reaches x =
  // 36 and the receiver starts at 32. The pistol grip comes after the receiver and overlaps its
  // lowest two rows.
  std::vector<Part> parts;
  const Colour steel = rgb(88, 92, 98), steelDark = rgb(34, 36, 40);
  const Colour wood = rgb(170, 84, 40), woodDark = rgb(96, 42, 18);
  parts.push_back({[](cairo_t* k) {  // stock
                     cairo_move_to(k, 2, 14);
                     cairo_line_to(k, 34, 13);
                     cairo_line_to(k, 36, 20);
                     cairo_line_to(k, 4, 29);
                     cairo_close_path(k);
                   },
                   wood, woodDark, 13, 29, 0});
  parts.push_back({[](cairo_t* k) {  // curved magazine
                     cairo_move_to(k, 56, 20);
                     cairo_line_to(k, 66, 20);
                     cairo_curve_to(k, 66, 28, 70, 34, 74, 38);
                     cairo_line_to(k, 64, 40);
                     cairo_curve_to(k, 59, 34, 56, 28, 56, 20);
                     cairo_close_path(k);
                   },
                   steel, steelDark, 20, 40, 0});
  parts.push_back({[](cairo_t* k) { roundedRect(k, 32, 11, 40, 11, 2); }, steel, steelDark, 11, 22, 0});  // receiver
  parts.push_back({[](cairo_t* k) {  // pistol grip
                     cairo_move_to(k, 40, 20);
                     cairo_line_to(k, 48, 20);
                     cairo_line_to(k, 44, 33);
                     cairo_line_to(k, 37, 32);
                     cairo_close_path(k);
                   },
                   wood, woodDark, 20, 33, 0});
  parts.push_back({[](cairo_t* k) { roundedRect(k, 70, 13, 20, 8, 2); }, wood, woodDark, 13, 21, 0});  // handguard
  parts.push_back({[](cairo_t* k) { roundedRect(k, 70, 10, 44, 3.5, 1.5); }, steel, steelDark, 10, 14, 0});  // gas tube
  parts.push_back({[](cairo_t* k) { roundedRect(k, 88, 14.5, 31, 3.5, 1.5); }, steel, steelDark, 14, 18, 0});  // barrel
  parts.push_back({[](cairo_t* k) {  // front sight
                     cairo_move_to(k, 104, 14);
                     cairo_line_to(k, 106, 6);
                     cairo_line_to(k, 109, 6);
                     cairo_line_to(k, 110, 14);
                     cairo_close_path(k);
                   },
                   steel, steelDark, 6, 14, 0});
  // The barrel reaches x = 119, so the outline of 1.3 ends at 120.3, just inside the canvas.
  drawFigure(cr, parts, rgb(12, 10, 8), 1.3);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 34, 11.6);
  cairo_line_to(cr, 70, 11.6);
  cairo_stroke(cr);
}

// Loading spinner: twelve dots, one bright head and a fading tail, turning one eighth per frame.
void paintLoader(Canvas& c) {
  cairo_t* cr = c.cr();
  for (int frame = 0; frame < 8; ++frame) {
    // The frames lie side by side in 48 pixel cells, so frame 3 is centred at x = 168.
    const double cx = frame * 48 + 24, cy = 24;
    for (int k = 0; k < 12; ++k) {
      // Dots stand 30 degrees apart and a frame adds 45, so eight frames make a full turn and the
      // loop closes without a jump. The quarter turn taken off puts dot 0 of frame 0 at the top.
      const double a = (k / 12.0 + frame / 8.0) * 2 * M_PI - M_PI / 2;
      const double age = static_cast<double>(11 - k) / 11;  // 0 at the head
      const double r = 5.2 - age * 2.4;
      const double x = cx + std::cos(a) * 15.5, y = cy + std::sin(a) * 15.5;
      // A larger dark disc under the dot leaves a rim of 1.5. The head reaches 15.5 + 5.2 + 1.5 =
      // 22.2 from the centre, less than the 24 available, so it can't spill into the next cell.
      cairo_arc(cr, x, y, r + 1.5, 0, 2 * M_PI);
      cairo_set_source_rgb(cr, 0.1, 0.06, 0.02);
      cairo_fill(cr);
      const Colour col = mix(rgb(255, 214, 90), rgb(150, 70, 20), age);
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      cairo_set_source_rgb(cr, col.r, col.g, col.b);
      cairo_fill(cr);
    }
  }
}

}  // namespace

// The canvas sizes given here belong with the coordinates fixed inside the painters, so change
// them together.
void paintInterface(Gallery& gallery) {
  paintCursor(gallery.add("cursor.png", 32, 32), false);
  paintCursor(gallery.add("cursor2.png", 32, 32), true);
  for (const char* value : {"10", "20", "35", "50", "75", "100"})
    paintScore(gallery.add(std::string(value) + ".png", std::string(value).size() > 2 ? 92 : 66, 60), value);
  paintSwitch(gallery.add("on.png", 48, 28), true);
  paintSwitch(gallery.add("off.png", 48, 28), false);
  paintScoreBoard(gallery.add("score_board.png", 800, 80));
  paintShotGun(gallery.add("gun_shot.png", 121, 41));
  paintRifle(gallery.add("Gun_ak-47.png", 121, 41));
  paintLoader(gallery.add("loader.gif", 384, 48));
}

}  // namespace pictures
