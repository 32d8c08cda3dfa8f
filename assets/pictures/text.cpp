// The two type faces the pictures use (the same font files the game ships), and outlined text drawing.
#include "text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace pictures {

namespace {
FT_Library library = nullptr;
cairo_font_face_t* faces[3] = {nullptr, nullptr, nullptr};

cairo_font_face_t* load(const std::string& path) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &face)) throw std::runtime_error("cannot load font " + path);
  // The generator runs once and exits, so the faces simply live until the process ends.
  return cairo_ft_font_face_create_for_ft_face(face, 0);
}
}  // namespace

void loadFaces(const std::string& display, const std::string& sans, const std::string& sansBold) {
  if (FT_Init_FreeType(&library)) throw std::runtime_error("cannot start FreeType");
  faces[0] = load(display);
  faces[1] = load(sans);
  faces[2] = load(sansBold);
}

void selectFace(cairo_t* cr, Face face, double size) {
  cairo_set_font_face(cr, faces[static_cast<int>(face)]);
  cairo_set_font_size(cr, size);
  // Same glyph shapes on every machine: no hinting that could depend on the environment.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

double textWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

void drawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style, double anchor) {
  cairo_save(cr);
  const double left = x - textWidth(cr, text) * anchor;
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  if (style.shadow.a > 0) {
    cairo_new_path(cr);
    cairo_move_to(cr, left + style.shadowOffset, y + style.shadowOffset);
    cairo_text_path(cr, text.c_str());
    cairo_set_source_rgba(cr, style.shadow.r, style.shadow.g, style.shadow.b, style.shadow.a);
    if (style.outlineWidth > 0) {
      cairo_set_line_width(cr, style.outlineWidth * 2);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, left, y);
  cairo_text_path(cr, text.c_str());
  if (style.outlineWidth > 0) {
    // The outline is stroked first at twice the width, so the fill keeps the letters' full shape.
    cairo_set_source_rgba(cr, style.outline.r, style.outline.g, style.outline.b, style.outline.a);
    cairo_set_line_width(cr, style.outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y - font.ascent * 0.8, 0, y);
  cairo_pattern_add_color_stop_rgba(gradient, 0, style.fill.r, style.fill.g, style.fill.b, style.fill.a);
  cairo_pattern_add_color_stop_rgba(gradient, 1, style.fillBottom.r, style.fillBottom.g, style.fillBottom.b,
                                    style.fillBottom.a);
  cairo_set_source(cr, gradient);
  cairo_fill(cr);
  cairo_pattern_destroy(gradient);
  cairo_restore(cr);
}

}  // namespace pictures
