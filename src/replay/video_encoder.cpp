// The video file behind vorlunde_replay --video: libavcodec's encoders, libavformat's containers,
// libswscale for the pictures' colours and libswresample for the sound's rate.
#include "replay/video_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <system_error>

namespace replay {

const char* const kVideoExtensions = ".mkv, .mp4 or .webm";

namespace {

// What each container holds. Matroska and MP4 carry H.264, which every player and site takes; WebM
// carries VP9 with Opus, as the format requires; MP4 players expect AAC sound beside H.264.
struct Container {
  const char* extension;
  const char* muxer;
  AVCodecID video;
  const char* videoEncoder;  // the one tuned below; any encoder of the codec will do
  const char* videoName;
  AVCodecID sound;
  const char* soundEncoder;
  const char* soundName;
};

constexpr std::array kContainers = {
    Container{".mkv", "matroska", AV_CODEC_ID_H264, "libx264", "H.264", AV_CODEC_ID_OPUS, "libopus", "Opus"},
    Container{".mp4", "mp4", AV_CODEC_ID_H264, "libx264", "H.264", AV_CODEC_ID_AAC, "aac", "AAC"},
    Container{".webm", "webm", AV_CODEC_ID_VP9, "libvpx-vp9", "VP9", AV_CODEC_ID_OPUS, "libopus", "Opus"},
};

const Container* containerFor(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Container& c : kContainers) {
    if (extension == c.extension) return &c;
  }
  return nullptr;
}

const AVCodec* findEncoder(const char* name, AVCodecID codec) {
  const AVCodec* found = avcodec_find_encoder_by_name(name);
  return found ? found : avcodec_find_encoder(codec);
}

std::string describe(int averror) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(averror, text, sizeof text);
  return text;
}

}  // namespace

bool knownVideoExtension(const std::string& path) { return containerFor(path) != nullptr; }

struct VideoEncoder::Impl {
  const Container* container = nullptr;
  const AVCodec* videoCodec = nullptr;
  const AVCodec* soundCodec = nullptr;
  std::string path;      // the name the finished file gets
  std::string partPath;  // where it is written until then
  std::string error;
  bool finished = false;

  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* sound = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* soundStream = nullptr;
  SwsContext* colours = nullptr;
  SwrContext* resampler = nullptr;
  AVAudioFifo* soundQueue = nullptr;  // resampled sound waiting for a whole encoder frame
  AVFrame* picture = nullptr;
  AVFrame* soundFrame = nullptr;
  AVPacket* packet = nullptr;
  int width = 0, height = 0;
  std::int64_t picturesSent = 0;
  std::int64_t soundSent = 0;  // samples at the encoder's rate

  ~Impl() {
    avcodec_free_context(&video);
    avcodec_free_context(&sound);
    sws_freeContext(colours);
    swr_free(&resampler);
    if (soundQueue) av_audio_fifo_free(soundQueue);
    av_frame_free(&picture);
    av_frame_free(&soundFrame);
    av_packet_free(&packet);
    if (format) {
      avio_closep(&format->pb);
      avformat_free_context(format);
    }
    if (!finished && !partPath.empty()) {
      std::error_code ignored;
      std::filesystem::remove(partPath, ignored);
    }
  }

  bool fail(const std::string& what, int averror) {
    if (error.empty()) error = what + ": " + describe(averror);
    return false;
  }

  // Hands the encoder a frame (null to drain it) and writes every packet it gives back.
  bool encode(AVCodecContext* encoder, AVStream* stream, const AVFrame* frame) {
    int status = avcodec_send_frame(encoder, frame);
    if (status < 0) return fail(std::string("encoding the ") + (encoder == video ? "pictures" : "sound"), status);
    for (;;) {
      status = avcodec_receive_packet(encoder, packet);
      if (status == AVERROR(EAGAIN) || status == AVERROR_EOF) return true;
      if (status < 0) return fail("encoding", status);
      av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
      packet->stream_index = stream->index;
      status = av_interleaved_write_frame(format, packet);  // takes the packet's data
      if (status < 0) return fail("writing " + path, status);
    }
  }

  bool openVideo(int fps) {
    video = avcodec_alloc_context3(videoCodec);
    if (!video) return fail("the picture encoder", AVERROR(ENOMEM));
    video->width = width;
    video->height = height;
    video->time_base = AVRational{1, fps};
    video->framerate = AVRational{fps, 1};
    video->pix_fmt = AV_PIX_FMT_YUV420P;  // what every player decodes
    video->gop_size = 2 * fps;            // a key picture every two seconds, to seek in
    // The screen is sRGB; the conversion below uses the standard-definition matrix, limited range.
    video->color_range = AVCOL_RANGE_MPEG;
    video->colorspace = AVCOL_SPC_SMPTE170M;
    video->color_primaries = AVCOL_PRI_BT709;
    video->color_trc = AVCOL_TRC_IEC61966_2_1;
    if (format->oformat->flags & AVFMT_GLOBALHEADER) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    if (container->video == AV_CODEC_ID_H264) {
      // Fast enough to export a stage in well under its own length on two cores. Heavy rain is the
      // hardest picture: at this quality it still stays above 35 dB of the screen's own pixels.
      av_dict_set(&options, "preset", "veryfast", 0);
      av_dict_set(&options, "crf", "17", 0);
    } else {
      // Constant quality (no bit rate) at the encoder's quickest setting, rows encoded in parallel.
      video->bit_rate = 0;
      av_dict_set(&options, "deadline", "realtime", 0);
      av_dict_set(&options, "cpu-used", "8", 0);
      av_dict_set(&options, "row-mt", "1", 0);
      av_dict_set(&options, "crf", "32", 0);
    }
    const int status = avcodec_open2(video, videoCodec, &options);
    av_dict_free(&options);
    if (status < 0) return fail(std::string("opening the ") + container->videoName + " encoder", status);
    videoStream = avformat_new_stream(format, nullptr);
    if (!videoStream) return fail("adding the pictures", AVERROR(ENOMEM));
    videoStream->time_base = video->time_base;
    videoStream->avg_frame_rate = video->framerate;
    if (const int s = avcodec_parameters_from_context(videoStream->codecpar, video); s < 0) return fail("adding the pictures", s);

    colours = sws_getContext(width, height, AV_PIX_FMT_BGR0, width, height, AV_PIX_FMT_YUV420P,
                             SWS_BILINEAR, nullptr, nullptr, nullptr);
    picture = av_frame_alloc();
    if (!colours || !picture) return fail("converting the pictures", AVERROR(ENOMEM));
    picture->format = video->pix_fmt;
    picture->width = width;
    picture->height = height;
    if (const int s = av_frame_get_buffer(picture, 0); s < 0) return fail("converting the pictures", s);
    return true;
  }

  // The encoder's own rate when it takes the mixer's; otherwise the highest it offers.
  int soundRateFor(int rate) const {
    const int* rates = soundCodec->supported_samplerates;
    if (!rates) return rate;
    int best = 0;
    for (const int* r = rates; *r != 0; ++r) {
      if (*r == rate) return rate;
      best = std::max(best, *r);
    }
    return best;
  }

  bool openSound(int inputRate) {
    sound = avcodec_alloc_context3(soundCodec);
    if (!sound) return fail("the sound encoder", AVERROR(ENOMEM));
    sound->sample_fmt = soundCodec->sample_fmts ? soundCodec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    sound->sample_rate = soundRateFor(inputRate);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;  // this libswresample takes it unqualified
    av_channel_layout_copy(&sound->ch_layout, &stereo);
    sound->bit_rate = 160'000;
    sound->time_base = AVRational{1, sound->sample_rate};
    if (format->oformat->flags & AVFMT_GLOBALHEADER) sound->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int status = avcodec_open2(sound, soundCodec, nullptr);
    if (status < 0) return fail(std::string("opening the ") + container->soundName + " encoder", status);
    soundStream = avformat_new_stream(format, nullptr);
    if (!soundStream) return fail("adding the sound", AVERROR(ENOMEM));
    soundStream->time_base = sound->time_base;
    if (const int s = avcodec_parameters_from_context(soundStream->codecpar, sound); s < 0) return fail("adding the sound", s);

    status = swr_alloc_set_opts2(&resampler, &sound->ch_layout, sound->sample_fmt, sound->sample_rate, &stereo,
                                 AV_SAMPLE_FMT_FLT, inputRate, 0, nullptr);
    if (status < 0 || (status = swr_init(resampler)) < 0) return fail("converting the sound", status);
    soundQueue = av_audio_fifo_alloc(sound->sample_fmt, 2, 4096);
    soundFrame = av_frame_alloc();
    if (!soundQueue || !soundFrame) return fail("converting the sound", AVERROR(ENOMEM));
    // Encoders that take any length get 20 ms at a time.
    const bool anyLength = soundCodec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE;
    soundFrame->nb_samples = sound->frame_size > 0 && !anyLength ? sound->frame_size : sound->sample_rate / 50;
    soundFrame->format = sound->sample_fmt;
    soundFrame->sample_rate = sound->sample_rate;
    av_channel_layout_copy(&soundFrame->ch_layout, &sound->ch_layout);
    if (const int s = av_frame_get_buffer(soundFrame, 0); s < 0) return fail("converting the sound", s);
    return true;
  }

  // Resamples `frames` stereo frames (none: what the resampler still holds) into the queue.
  bool resample(const float* mix, int frames) {
    const int room = swr_get_out_samples(resampler, frames);
    if (room < 0) return fail("converting the sound", room);
    if (room == 0) return true;
    uint8_t** out = nullptr;
    int status = av_samples_alloc_array_and_samples(&out, nullptr, 2, room, sound->sample_fmt, 0);
    if (status < 0) return fail("converting the sound", status);
    const uint8_t* in[] = {reinterpret_cast<const uint8_t*>(mix)};
    status = swr_convert(resampler, out, room, mix ? in : nullptr, frames);
    if (status > 0 && av_audio_fifo_write(soundQueue, reinterpret_cast<void**>(out), status) < status) {
      status = AVERROR(ENOMEM);
    }
    av_freep(&out[0]);
    av_freep(&out);
    return status < 0 ? fail("converting the sound", status) : true;
  }

  // Encodes whole frames from the queue; at the end also the rest, as a shorter last frame or padded
  // with silence for encoders that take only whole ones.
  bool encodeQueuedSound(bool last) {
    const int whole = soundFrame->nb_samples;
    while (av_audio_fifo_size(soundQueue) >= whole || (last && av_audio_fifo_size(soundQueue) > 0)) {
      if (const int s = av_frame_make_writable(soundFrame); s < 0) return fail("encoding the sound", s);
      const int n = std::min(whole, av_audio_fifo_size(soundQueue));
      if (av_audio_fifo_read(soundQueue, reinterpret_cast<void**>(soundFrame->data), n) < n) {
        return fail("encoding the sound", AVERROR(EIO));
      }
      const bool shortAllowed = soundCodec->capabilities &
                                (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
      if (n < whole && !shortAllowed) {
        av_samples_set_silence(soundFrame->data, n, whole - n, 2, sound->sample_fmt);
      }
      soundFrame->nb_samples = n < whole && shortAllowed ? n : whole;
      soundFrame->pts = soundSent;
      soundSent += soundFrame->nb_samples;
      const bool ok = encode(sound, soundStream, soundFrame);
      soundFrame->nb_samples = whole;
      if (!ok) return false;
    }
    return true;
  }
};

VideoEncoder::VideoEncoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoEncoder::~VideoEncoder() = default;

std::unique_ptr<VideoEncoder> VideoEncoder::create(const std::string& path, std::string& error) {
  av_log_set_level(AV_LOG_ERROR);  // the libraries' own reports only when something goes wrong
  auto impl = std::make_unique<Impl>();
  impl->container = containerFor(path);
  if (!impl->container) {
    error = "a video's name ends in " + std::string(kVideoExtensions) + ": " + path;
    return nullptr;
  }
  const Container& c = *impl->container;
  impl->videoCodec = findEncoder(c.videoEncoder, c.video);
  impl->soundCodec = findEncoder(c.soundEncoder, c.sound);
  if (!impl->videoCodec || !impl->soundCodec) {
    error = std::string("this system's libavcodec cannot encode ") + (impl->videoCodec ? c.soundName : c.videoName) +
            " for " + c.extension + " files";
    return nullptr;
  }
  std::error_code code;
  if (std::filesystem::is_directory(path, code)) {
    error = "cannot write the video " + path + ": it is a folder";
    return nullptr;
  }
  impl->path = path;
  impl->partPath = path + ".part";
  // "file:" keeps a name with a colon in it from being taken for a network address. The container
  // keeps the name too: an MP4 reopens its file to move its index to the front.
  const std::string url = "file:" + impl->partPath;
  int status = avformat_alloc_output_context2(&impl->format, nullptr, c.muxer, url.c_str());
  if (status < 0) {
    error = "cannot make a " + std::string(c.extension) + " file: " + describe(status);
    return nullptr;
  }
  status = avio_open(&impl->format->pb, url.c_str(), AVIO_FLAG_WRITE);
  if (status < 0) {
    impl->partPath.clear();  // nothing was created, and whatever is there is not ours to remove
    error = "cannot write the video " + path + ": " + describe(status);
    return nullptr;
  }
  return std::unique_ptr<VideoEncoder>(new VideoEncoder(std::move(impl)));
}

bool VideoEncoder::start(int width, int height, int fps, int soundRate) {
  Impl& m = *impl_;
  if (!m.error.empty() || m.video) return m.error.empty();
  m.width = width;
  m.height = height;
  m.packet = av_packet_alloc();
  if (!m.packet) return m.fail("starting the video", AVERROR(ENOMEM));
  if (!m.openVideo(fps) || !m.openSound(soundRate)) return false;
  AVDictionary* options = nullptr;
  // An MP4's index goes in front once it is complete, so a player can start before the whole file came.
  if (m.container->video == AV_CODEC_ID_H264 && std::string_view(m.container->muxer) == "mp4") {
    av_dict_set(&options, "movflags", "+faststart", 0);
  }
  const int status = avformat_write_header(m.format, &options);
  av_dict_free(&options);
  return status < 0 ? m.fail("writing " + m.path, status) : true;
}

bool VideoEncoder::started() const { return impl_->video != nullptr; }

bool VideoEncoder::addPicture(const std::uint32_t* pixels) {
  Impl& m = *impl_;
  if (!m.error.empty()) return false;
  if (const int s = av_frame_make_writable(m.picture); s < 0) return m.fail("encoding the pictures", s);
  const uint8_t* rows[] = {reinterpret_cast<const uint8_t*>(pixels)};
  const int stride[] = {m.width * 4};
  sws_scale(m.colours, rows, stride, 0, m.height, m.picture->data, m.picture->linesize);
  m.picture->pts = m.picturesSent++;
  return m.encode(m.video, m.videoStream, m.picture);
}

bool VideoEncoder::addSound(std::span<const float> mix) {
  Impl& m = *impl_;
  if (!m.error.empty()) return false;
  const auto frames = static_cast<int>(mix.size() / 2);
  if (frames == 0) return true;
  return m.resample(mix.data(), frames) && m.encodeQueuedSound(false);
}

bool VideoEncoder::finish() {
  Impl& m = *impl_;
  if (!m.error.empty()) return false;
  if (!m.resample(nullptr, 0) || !m.encodeQueuedSound(true)) return false;
  if (!m.encode(m.video, m.videoStream, nullptr) || !m.encode(m.sound, m.soundStream, nullptr)) return false;
  int status = av_write_trailer(m.format);
  if (status < 0) return m.fail("writing " + m.path, status);
  status = avio_closep(&m.format->pb);
  if (status < 0) return m.fail("writing " + m.path, status);
  std::error_code code;
  std::filesystem::rename(m.partPath, m.path, code);
  if (code) {
    m.error = "cannot name the video " + m.path + ": " + code.message();
    return false;
  }
  m.finished = true;
  return true;
}

const std::string& VideoEncoder::error() const { return impl_->error; }

}  // namespace replay
