// Writing finished canvases as the PNG, JPEG and GIF files the game loads.
#include "files.h"

#include <gif_lib.h>
#include <stb_image_write.h>

#include <stdexcept>
#include <vector>

namespace pictures {

// Turns a canvas into 8-bit pixel rows and hands them to the encoder for the chosen format,
// throwing std::runtime_error when that fails. PNG keeps the four channels, JPEG gets them
// repacked as three, and GIF goes through a palette in which one index stands for transparency.
void writePng(const Canvas& canvas, const std::string& path) {
  const auto pixels = canvas.rgba();
  if (!stbi_write_png(path.c_str(), canvas.width(), canvas.height(), 4, pixels.data(), canvas.width() * 4))
    throw std::runtime_error("cannot write " + path);
}

void writeJpeg(const Canvas& canvas, const std::string& path, int quality) {
  const auto pixels = canvas.rgba();
  // The cast comes before the multiplication, so the size is computed in size_t and not in int.
  std::vector<unsigned char> opaque(static_cast<size_t>(canvas.width()) * canvas.height() * 3);
  for (size_t i = 0, n = opaque.size() / 3; i < n; ++i)
    for (int c = 0; c < 3; ++c) opaque[i * 3 + c] = pixels[i * 4 + c];
  if (!stbi_write_jpg(path.c_str(), canvas.width(), canvas.height(), 3, opaque.data(), quality))
    throw std::runtime_error("cannot write " + path);
}

void writeGif(const Canvas& canvas, const std::string& path) {
  const int w = canvas.width(), h = canvas.height();
  const auto pixels = canvas.rgba();
  const size_t n = static_cast<size_t>(w) * h;
  std::vector<GifByteType> red(n), green(n), blue(n), indices(n);
  for (size_t i = 0; i < n; ++i) {
    red[i] = pixels[i * 4];
    green[i] = pixels[i * 4 + 1];
    blue[i] = pixels[i * 4 + 2];
  }
  // 255 colours for the picture; the last index is kept for "see-through".
  int colours = 255;
  // The colour map made below reads 256 entries, one more than the quantizer may fill.
  std::vector<GifColorType> palette(256);
  if (GifQuantizeBuffer(static_cast<unsigned>(w), static_cast<unsigned>(h), &colours, red.data(), green.data(),
                        blue.data(), indices.data(), palette.data()) == GIF_ERROR)
    throw std::runtime_error("cannot quantize " + path);
  const int transparent = 255;
  // This has to follow quantizing, which writes an index for see-through pixels too. Alpha 127
  // becomes index 255, while 128 keeps its colour.
  for (size_t i = 0; i < n; ++i)
    if (pixels[i * 4 + 3] < 128) indices[i] = static_cast<GifByteType>(transparent);

  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (!gif) throw std::runtime_error("cannot open " + path);
  ColorMapObject* map = GifMakeMapObject(256, palette.data());
  map->Colors[transparent] = GifColorType{0, 0, 0};
  gif->SWidth = w;
  gif->SHeight = h;
  gif->SColorResolution = 8;
  gif->SBackGroundColor = transparent;
  gif->SColorMap = map;
  SavedImage* image = GifMakeSavedImage(gif, nullptr);
  image->ImageDesc = GifImageDesc{0, 0, w, h, false, nullptr};
  image->RasterBits = static_cast<GifByteType*>(malloc(n));
  std::copy(indices.begin(), indices.end(), image->RasterBits);
  // The last field names the see-through index. The block is attached to image 0, so
  // GifMakeSavedImage must have run first.
  GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, transparent};
  EGifGCBToSavedExtension(&control, gif, 0);
  if (EGifSpew(gif) == GIF_ERROR) throw std::runtime_error("cannot write " + path);
}

}  // namespace pictures
