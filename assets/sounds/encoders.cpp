// Writing finished sounds in the two formats the game opens: Ogg Vorbis and MP3.
#include "encoders.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace soundgen {
namespace {

// Runs on each way out of a writer, exceptions included. The result of fclose is dropped here, so
// the writers call fflush themselves first to notice a failed last write.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File openForWriting(const std::string& path, const char* mode) {
  File f(std::fopen(path.c_str(), mode));
  if (!f) throw std::runtime_error("cannot write " + path);
  return f;
}

// A size of zero is accepted and writes nothing: LAME may return 0 bytes while it is still
// gathering samples for a frame.
void writeAll(std::FILE* f, const unsigned char* data, std::size_t size, const std::string& path) {
  if (size != 0 && std::fwrite(data, 1, size, f) != size) throw std::runtime_error("short write to " + path);
}

}  // namespace

// Samples pass through four stages: the dsp state cuts them into overlapping blocks, each block is
// analysed into packets, the stream packs packets into pages, and flushPages writes the pages to
// the file.
void writeOgg(const std::string& path, const Stereo& sound, float quality, int serial) {
  File f = openForWriting(path, "wb");

  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 2, kRate, quality) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("Vorbis encoder refused its settings");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ARTIST", "Vorlunde");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);

  ogg_page page;
  ogg_packet packet;
  // With `all` set, even a partly filled page is forced out; otherwise a page leaves only once
  // libogg considers it full enough, which keeps the page overhead low.
  auto flushPages = [&](bool all) {
    while (all ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
      writeAll(f.get(), page.header, static_cast<std::size_t>(page.header_len), path);
      writeAll(f.get(), page.body, static_cast<std::size_t>(page.body_len), path);
    }
  };

  // A Vorbis stream must open with these three packets in this order: identification, comments,
  // codebooks.
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  flushPages(true);  // audio starts on a fresh page, as decoders expect

  const std::size_t chunk = 4096;
  std::size_t done = 0;
  bool finished = false;
  while (!finished) {
    // 10000 frames go in as 4096, 4096 and 1808; the fourth pass gets n == 0 and closes the
    // stream. An empty sound goes straight to that pass.
    std::size_t n = std::min(chunk, sound.frames() - done);
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);  // end of stream
      finished = true;
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      std::copy_n(sound.left.data() + done, n, buffer[0]);
      std::copy_n(sound.right.data() + done, n, buffer[1]);
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      done += n;
    }
    // Submitted samples may complete no block or several, so this drains whatever is ready. It
    // also runs after the end-of-stream mark, which releases the last blocks.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        flushPages(false);
      }
    }
  }
  flushPages(true);

  // Torn down in reverse order of setup: the block and dsp state refer to `info`, so it is cleared
  // last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  if (std::fflush(f.get()) != 0) throw std::runtime_error("cannot finish " + path);
}

void writeMp3(const std::string& path, const Stereo& sound, int vbrQuality) {
  // "w+b": the length header is written into the first frame after the whole stream, so the file is reread.
  File f = openForWriting(path, "w+b");

  std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
  if (!lame) throw std::runtime_error("MP3 encoder failed to start");
  lame_set_in_samplerate(lame.get(), kRate);
  lame_set_out_samplerate(lame.get(), kRate);
  lame_set_num_channels(lame.get(), 2);
  lame_set_mode(lame.get(), JOINT_STEREO);
  lame_set_VBR(lame.get(), vbr_mtrh);
  lame_set_VBR_quality(lame.get(), static_cast<float>(vbrQuality));
  // The quick analysis: at these bit rates it is transparent for our material and halves the encoding time.
  lame_set_quality(lame.get(), 7);
  lame_set_bWriteVbrTag(lame.get(), 1);
  // Settings take effect here, so they all have to be made before this call and the first samples.
  if (lame_init_params(lame.get()) < 0) throw std::runtime_error("MP3 encoder refused its settings");

  const std::size_t chunk = 8192;
  // LAME's worst case for one call, 1.25 bytes per sample frame plus 7200: 17440 bytes for a chunk
  // of 8192.
  std::vector<unsigned char> out(chunk * 5 / 4 + 7200);
  for (std::size_t done = 0; done < sound.frames(); done += chunk) {
    int n = static_cast<int>(std::min(chunk, sound.frames() - done));
    int bytes = lame_encode_buffer_ieee_float(lame.get(), sound.left.data() + done, sound.right.data() + done, n,
                                              out.data(), static_cast<int>(out.size()));
    if (bytes < 0) throw std::runtime_error("MP3 encoding failed for " + path);
    writeAll(f.get(), out.data(), static_cast<std::size_t>(bytes), path);
  }
  // Pushes out the frames LAME still holds, padding the last one; without it the end of the sound
  // would be lost.
  int bytes = lame_encode_flush(lame.get(), out.data(), static_cast<int>(out.size()));
  if (bytes < 0) throw std::runtime_error("MP3 encoding failed for " + path);
  writeAll(f.get(), out.data(), static_cast<std::size_t>(bytes), path);
  // Seeks back to fill in the frame reserved at the start, so it has to follow the flushed bytes,
  // when the totals are final.
  lame_mp3_tags_fid(lame.get(), f.get());
  if (std::fflush(f.get()) != 0) throw std::runtime_error("cannot finish " + path);
}

}  // namespace soundgen
