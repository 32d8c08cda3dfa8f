// Writing finished canvases as the PNG, JPEG and GIF files the game loads.
#pragma once

#include "canvas.h"

#include <string>

namespace pictures {

void writePng(const Canvas& canvas, const std::string& path);
// Opaque landscape pictures; alpha is dropped.
void writeJpeg(const Canvas& canvas, const std::string& path, int quality = 92);
// A single-image GIF: pixels below half coverage become the transparent colour index.
void writeGif(const Canvas& canvas, const std::string& path);

}  // namespace pictures
