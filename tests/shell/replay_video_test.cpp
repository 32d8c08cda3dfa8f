// The runner's video: what the file holds (read back with ffprobe and ffmpeg), that each of its pictures
// is the frame that was on screen at its instant of game time, the part --from and --to keep, and the
// errors for names and places it cannot write.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game_scenario.h"
#include "replay/progress_bar.h"
#include "replay/video_export.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
  int status = -1;
  std::string output;  // stdout and stderr together
};

Ran run(const std::string& command) {
  Ran ran;
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return ran;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) ran.output.append(buffer, n);
  const int raw = pclose(pipe);
  ran.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return ran;
}

Ran replay(const std::string& arguments) { return run(std::string(VORLUNDE_REPLAY) + " " + arguments); }

// "key=value" lines of ffprobe's flat output for the streams and the container.
std::map<std::string, std::string> probe(const std::string& file) {
  const Ran ran = run("ffprobe -v error -show_entries stream=codec_type,codec_name,avg_frame_rate:format=duration "
                      "-of flat=s=_ " + file);
  std::map<std::string, std::string> fields;
  std::istringstream lines(ran.output);
  for (std::string line; std::getline(lines, line);) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string value = line.substr(equals + 1);
    if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
    fields[line.substr(0, equals)] = value;
  }
  return fields;
}

// Where a stream's first picture or sound starts and its last ends, in seconds, from its packets.
struct Span {
  double start = 1e9, end = 0;
};
Span streamSpan(const std::string& file, const char* stream) {
  const Ran ran = run(std::string("ffprobe -v error -select_streams ") + stream +
                      " -show_entries packet=pts_time,duration_time -of csv=p=0 " + file);
  Span span;
  std::istringstream lines(ran.output);
  for (std::string line; std::getline(lines, line);) {
    double pts = 0, duration = 0;
    if (std::sscanf(line.c_str(), "%lf,%lf", &pts, &duration) != 2) continue;
    span.start = std::min(span.start, pts);
    span.end = std::max(span.end, pts + duration);
  }
  return span;
}

// Picture `index` of a video, or a picture file, as rgb24 bytes decoded by ffmpeg.
std::string decodedPicture(const std::string& file, int index = 0) {
  return run("ffmpeg -v error -i " + file + " -vf 'select=eq(n\\," + std::to_string(index) +
             ")' -frames:v 1 -f rawvideo -pix_fmt rgb24 - 2>/dev/null")
      .output;
}

std::string rgbOf(const std::vector<std::uint32_t>& frame) {
  std::string rgb;
  for (const std::uint32_t pixel : frame) {
    for (const int shift : {16, 8, 0}) rgb += static_cast<char>((pixel >> shift) & 255);
  }
  return rgb;
}

// A video's sound as interleaved stereo floats at the mixer's rate, decoded by ffmpeg.
std::vector<float> decodedSound(const std::string& file) {
  const std::string bytes = run("ffmpeg -v error -i " + file + " -map 0:a -f f32le -ac 2 -ar 44100 - 2>/dev/null").output;
  std::vector<float> sound(bytes.size() / sizeof(float));
  std::memcpy(sound.data(), bytes.data(), sound.size() * sizeof(float));
  return sound;
}

// Peak signal to noise ratio between two pictures of the same size, in decibels (0 when the sizes differ).
double psnr(const std::string& a, const std::string& b) {
  if (a.size() != b.size() || a.empty()) return 0;
  double squares = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const double error = static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]);
    squares += error * error;
  }
  const double meanSquare = squares / static_cast<double>(a.size());
  return meanSquare == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / meanSquare);
}

// Three seconds of the splash at the settings' 90 frames a second. Opus streams start a few milliseconds
// late in their containers (the encoder's priming), so each stream's length is measured from its own start.
TEST(ReplayVideo, EachContainerHoldsPicturesAndSoundForTheRunsWholeLengthAsTheRunnerSawIt) {
  scenario::GameFolder folder;
  const std::string plain = replay("--max-seconds 3").output;
  const auto framesAt = plain.find("\"frames\":");
  ASSERT_NE(framesAt, std::string::npos) << plain;
  const long lastFrame = std::stol(plain.substr(framesAt + 9));
  struct Case {
    const char* name;
    const char* video;
    const char* sound;
  };
  for (const Case& c : {Case{"run.mkv", "h264", "opus"}, Case{"run.mp4", "h264", "aac"}, Case{"run.webm", "vp9", "opus"}}) {
    const Ran ran = replay("--max-seconds 3 --video " + std::string(c.name) + " --png-at " + std::to_string(lastFrame) + " frames");
    EXPECT_EQ(ran.status, 3) << c.name << ": " << ran.output;
    EXPECT_NE(ran.output.find("\"game_seconds\":3.001,"), std::string::npos) << ran.output;
    auto fields = probe(c.name);
    EXPECT_EQ(fields["streams_stream_0_codec_type"], "video") << c.name;
    EXPECT_EQ(fields["streams_stream_0_codec_name"], c.video) << c.name;
    EXPECT_EQ(fields["streams_stream_0_avg_frame_rate"], "90/1") << c.name << ": the settings' frame rate";
    EXPECT_EQ(fields["streams_stream_1_codec_type"], "audio") << c.name;
    EXPECT_EQ(fields["streams_stream_1_codec_name"], c.sound) << c.name;
    EXPECT_NEAR(std::atof(fields["format_duration"].c_str()), 3.001, 0.03) << c.name;
    const Span pictures = streamSpan(c.name, "v");
    EXPECT_NEAR(pictures.start, 0, 0.01) << c.name;
    EXPECT_NEAR(pictures.end - pictures.start, 271 / 90.0, 0.002) << c.name << ": every instant up to 3.001 s";
    EXPECT_NEAR(double(decodedSound(c.name).size()) / 2 / 44100, 3.001, 0.025) << c.name;
    // The last picture (3.000 s) shows the last frame presented, as the runner wrote it.
    const std::string png = decodedPicture("frames/frame_" + std::to_string(lastFrame) + ".png");
    EXPECT_GE(psnr(decodedPicture(c.name, 270), png), 35) << c.name;
    EXPECT_FALSE(fs::exists(std::string(c.name) + ".part"));
  }
}

// How alike two stretches of sound are: 1 for the same shape, near 0 for unrelated ones.
double likeness(const float* a, const float* b, std::size_t n) {
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < n; ++i) {
    ab += double(a[i]) * b[i];
    aa += double(a[i]) * a[i];
    bb += double(b[i]) * b[i];
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// The credits: chosen from the menu at 8 s, their picture scrolls a row a frame from about 9 s on.
replay::RunOptions creditsRun(double seconds) {
  replay::RunOptions run;
  run.script = "@8000 move 400 345\n@8000 press 1\n@8200 release 1\n";
  run.maxSeconds = seconds;
  return run;
}

// A part of the scrolling credits at the game's 90 frames a second: the picture at each instant is the
// frame presented last at or before it, within the codec's loss, and clearly not its neighbour.
TEST(ReplayVideo, EachPictureIsTheFrameOnScreenAtItsInstantOfThePart) {
  scenario::GameFolder folder;
  constexpr double kFrom = 12.5, kTo = 13.5;
  std::vector<std::int64_t> presentedAt{0};  // [n]: game time of frame n's present
  {
    replay::RunOptions first = creditsRun(kTo + 0.5);
    first.onPresent = [&](replay::Session& s) { presentedAt.push_back(s.elapsedMs()); };
    replay::runHeadless(first);
  }
  // Frame shown at a time: the last presented at or before it.
  const auto shownAt = [&](double ms) {
    long frame = 0;
    while (frame + 1 < long(presentedAt.size()) && double(presentedAt[std::size_t(frame + 1)]) <= ms) ++frame;
    return frame;
  };
  const std::vector<int> chosen = {0, 37, 89};
  replay::RunOptions second = creditsRun(kTo + 0.5);
  for (int p : chosen) {
    const long frame = shownAt(kFrom * 1000 + p * 1000.0 / 90);
    second.keepFrames.insert({frame, frame - 1, frame + 1});
  }
  std::string error;
  const auto video = replay::VideoExport::open({"part.mkv", kFrom, kTo}, error);
  ASSERT_TRUE(video) << error;
  second.video = video.get();
  second.captureSound = true;
  const replay::RunResult result = replay::runHeadless(second);
  ASSERT_TRUE(video->error().empty()) << video->error();
  EXPECT_EQ(video->rate(), 90);

  const Span pictures = streamSpan("part.mkv", "v");
  EXPECT_NEAR(pictures.end - pictures.start, kTo - kFrom, 0.001);
  // The part's sound is the run's mix from --from on (half a second of the credits' music compared).
  const std::vector<float> sound = decodedSound("part.mkv");
  EXPECT_NEAR(double(sound.size()) / 2 / 44100, kTo - kFrom, 0.025);
  const std::size_t half = 44100, from = std::size_t(kFrom * 44100) * 2;
  ASSERT_GE(sound.size(), half);
  ASSERT_GE(result.sound.size(), from + half);
  EXPECT_GT(likeness(sound.data(), result.sound.data() + from, half), 0.9);
  EXPECT_LT(likeness(sound.data(), result.sound.data() + from - 44100, half), 0.5) << "a second earlier";
  for (int p : chosen) {
    const long frame = shownAt(kFrom * 1000 + p * 1000.0 / 90);
    const std::string decoded = decodedPicture("part.mkv", p);
    const double same = psnr(decoded, rgbOf(result.keptFrames.at(frame)));
    EXPECT_GE(same, 35) << "picture " << p << " is frame " << frame;
    for (long neighbour : {frame - 1, frame + 1}) {
      EXPECT_LT(psnr(decoded, rgbOf(result.keptFrames.at(neighbour))), same - 6)
          << "picture " << p << " is frame " << frame << ", not " << neighbour;
    }
  }
}

TEST(ReplayVideo, NamesAndPlacesItCannotWriteAreRefusedBeforeTheRun) {
  scenario::GameFolder folder;
  fs::create_directory("taken.mp4");
  struct Case {
    const char* arguments;
    int status;
    const char* says;
  };
  for (const Case& c : {Case{"--video run.avi", 64, ".mkv, .mp4 or .webm"},
                        Case{"--video run", 64, ".mkv, .mp4 or .webm"},
                        Case{"--video no/such/folder/run.mp4", 73, "cannot write the video"},
                        Case{"--video taken.mp4", 73, "it is a folder"},
                        Case{"--from 2 --to 3", 64, "--from and --to go with --video"},
                        Case{"--video run.mkv --from 3 --to 2", 64, "--to after --from"},
                        Case{"--video run.mkv --from -1", 64, "--to after --from"}}) {
    const Ran ran = replay(std::string("--max-seconds 1 ") + c.arguments);
    EXPECT_EQ(ran.status, c.status) << c.arguments << ": " << ran.output;
    EXPECT_NE(ran.output.find(c.says), std::string::npos) << c.arguments << ": " << ran.output;
    EXPECT_EQ(ran.output.find("\"exit\""), std::string::npos) << c.arguments << ": no run";
  }
  EXPECT_FALSE(fs::exists("run.mkv.part"));
}

// A part that starts after the run ended is an error after the run, and leaves no file behind.
TEST(ReplayVideo, APartAfterTheRunsEndFailsAndLeavesNoFile) {
  scenario::GameFolder folder;
  const Ran ran = replay("--max-seconds 2 --video late.webm --from 5");
  EXPECT_EQ(ran.status, 74) << ran.output;
  EXPECT_NE(ran.output.find("the run ended at 2.001 s of game time, before the video's start at 5.000 s"),
            std::string::npos) << ran.output;
  EXPECT_NE(ran.output.find("\"exit\":3,"), std::string::npos) << ran.output;
  EXPECT_FALSE(fs::exists("late.webm"));
  EXPECT_FALSE(fs::exists("late.webm.part"));
}

TEST(ReplayVideo, TheProgressLineShowsTheShareDoneOrTheTimeAlone) {
  EXPECT_EQ(replay::progressLine("video", 24, 96), "video [#######-----------------------]  25%  0:24 / 1:36");
  EXPECT_EQ(replay::progressLine("video", 200, 96), "video [##############################] 100%  3:20 / 1:36");
  EXPECT_EQ(replay::progressLine("video", 65.4, 0), "video  1:05");
}

}  // namespace
