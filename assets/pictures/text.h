// The two type faces the pictures use (the same font files the game ships), and outlined text drawing.
#pragma once

#include "canvas.h"

#include <string>

namespace pictures {

enum class Face { Display, Sans, SansBold };

// Font file paths come from the build (the Debian font packages), so the pictures match the game's own fonts.
void loadFaces(const std::string& display, const std::string& sans, const std::string& sansBold);
void selectFace(cairo_t* cr, Face face, double size);

struct TextStyle {
  Colour fill = rgb(255, 255, 255);
  Colour fillBottom = rgb(255, 255, 255);  // vertical gradient from fill to fillBottom
  Colour outline = rgb(0, 0, 0, 0);
  double outlineWidth = 0;
  Colour shadow = rgb(0, 0, 0, 0);
  double shadowOffset = 0;
};

double textWidth(cairo_t* cr, const std::string& text);
// Draws text with its baseline at y; anchor 0 = left edge at x, 0.5 = centred on x, 1 = right edge at x.
void drawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style, double anchor = 0);

}  // namespace pictures
