// Build tool: turns a PC screen font (PSF1 with a Unicode table, gzip-compressed) into the runtime's
// built-in 8 x 16 font, one glyph per Latin-1 character, written as a C++ source file.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> readGzip(const char* path) {
  std::vector<unsigned char> bytes;
  gzFile file = gzopen(path, "rb");
  if (!file) return bytes;
  unsigned char buffer[65536];
  int got = 0;
  while ((got = gzread(file, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  gzclose(file);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FONT.psf.gz OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  const std::vector<unsigned char> font = readGzip(argv[1]);
  // PSF1: magic 0x36 0x04, mode (1: 512 glyphs, 2: Unicode table follows), bytes per glyph.
  if (font.size() < 4 || font[0] != 0x36 || font[1] != 0x04 || font[3] != 16 || !(font[2] & 2)) {
    std::fprintf(stderr, "%s: not an 8 x 16 PSF1 font with a Unicode table\n", argv[1]);
    return 1;
  }
  const std::size_t glyphs = (font[2] & 1) ? 512 : 256;
  const std::size_t tableStart = 4 + glyphs * 16;
  // The Unicode table: per glyph, 16-bit code points up to 0xFFFF; 0xFFFE starts multi-character sequences.
  std::map<unsigned, std::size_t> glyphOf;
  std::size_t at = tableStart;
  for (std::size_t glyph = 0; glyph < glyphs && at + 1 < font.size(); ++glyph) {
    bool inSequence = false;
    while (at + 1 < font.size()) {
      const unsigned code = font[at] | (unsigned(font[at + 1]) << 8);
      at += 2;
      if (code == 0xFFFF) break;
      if (code == 0xFFFE) inSequence = true;
      if (!inSequence && !glyphOf.count(code)) glyphOf[code] = glyph;
    }
  }
  std::ofstream out(argv[2]);
  out << "// Generated at build time from " << argv[1] << " (Terminus Font, SIL Open Font License 1.1).\n"
      << "// Do not edit: the runtime's built-in 8 x 16 font, one glyph per Latin-1 character, bit 7 leftmost.\n"
      << "#include \"platform/builtin_font/builtin_font_data.h\"\n\n"
      << "namespace platform::detail {\n\nconst unsigned char kBuiltinFontBits[256][16] = {\n";
  for (unsigned code = 0; code < 256; ++code) {
    std::array<unsigned, 16> rows{};
    auto found = glyphOf.find(code);
    if (code >= 32 && (code < 127 || code >= 160)) {
      if (found == glyphOf.end()) found = glyphOf.find('?');
      if (found != glyphOf.end())
        for (int row = 0; row < 16; ++row) rows[std::size_t(row)] = font[4 + found->second * 16 + std::size_t(row)];
    }
    out << "    {";
    for (int row = 0; row < 16; ++row) out << (row ? ", " : "") << rows[std::size_t(row)];
    out << "},  // " << code << "\n";
  }
  out << "};\n\n}  // namespace platform::detail\n";
  return out ? 0 : 1;
}
