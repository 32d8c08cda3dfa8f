// Paints the game's desktop icon (a bird under the crosshair against a dusk sky) at the sizes asked for.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void tilePath(cairo_t* cr) {
  const double r = 44;
  cairo_new_sub_path(cr);
  cairo_arc(cr, 256 - r - 8, r + 8, r, -M_PI / 2, 0);
  cairo_arc(cr, 256 - r - 8, 256 - r - 8, r, 0, M_PI / 2);
  cairo_arc(cr, r + 8, 256 - r - 8, r, M_PI / 2, M_PI);
  cairo_arc(cr, r + 8, r + 8, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Everything is drawn in a 256-unit square and scaled, so every size is the same picture.
void paintIcon(cairo_t* cr, int size) {
  const double unit = size / 256.0;
  cairo_scale(cr, unit, unit);

  // The tile: rounded, a dusk sky from deep blue to warm orange near the horizon.
  tilePath(cr);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 8, 0, 248);
  cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.10, 0.14, 0.32);
  cairo_pattern_add_color_stop_rgb(sky, 0.62, 0.55, 0.36, 0.42);
  cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.98, 0.62, 0.30);
  cairo_set_source(cr, sky);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(sky);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);

  // Hills along the bottom of the tile.
  cairo_save(cr);
  tilePath(cr);
  cairo_clip(cr);
  cairo_move_to(cr, 0, 206);
  cairo_curve_to(cr, 60, 176, 110, 196, 150, 188);
  cairo_curve_to(cr, 196, 178, 226, 170, 256, 182);
  cairo_line_to(cr, 256, 256);
  cairo_line_to(cr, 0, 256);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.12, 0.20, 0.16);
  cairo_fill(cr);
  cairo_restore(cr);

  // A bird with its wings raised, dark against the sky.
  cairo_move_to(cr, 128, 134);
  cairo_curve_to(cr, 106, 92, 70, 70, 26, 78);
  cairo_curve_to(cr, 70, 92, 96, 120, 110, 146);
  cairo_curve_to(cr, 118, 158, 138, 158, 146, 146);
  cairo_curve_to(cr, 160, 120, 186, 92, 230, 78);
  cairo_curve_to(cr, 186, 70, 150, 92, 128, 134);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.07, 0.06, 0.08);
  cairo_fill(cr);

  // The crosshair: a ring and four ticks in the game's pointer red, with a dark edge to read at 32 px.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 0) {
      cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
      cairo_set_line_width(cr, 11);
    } else {
      cairo_set_source_rgb(cr, 0.92, 0.16, 0.12);
      cairo_set_line_width(cr, 6);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 128, 128, 74, 0, 2 * M_PI);
    cairo_stroke(cr);
    const double ticks[4][4] = {{128, 28, 128, 70}, {128, 186, 128, 228}, {28, 128, 70, 128}, {186, 128, 228, 128}};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& t : ticks) {
      cairo_move_to(cr, t[0], t[1]);
      cairo_line_to(cr, t[2], t[3]);
    }
    cairo_stroke(cr);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER SIZE...\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "icon_painter: size %s is outside 16-1024\n", argv[i]);
      return 2;
    }
    const auto folder = out / (std::to_string(size) + "x" + std::to_string(size));
    std::filesystem::create_directories(folder);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    paintIcon(cr, size);
    cairo_destroy(cr);
    const auto file = (folder / "vorlunde.png").string();
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "icon_painter: cannot write %s: %s\n", file.c_str(), cairo_status_to_string(status));
      return 1;
    }
  }
  return 0;
}
