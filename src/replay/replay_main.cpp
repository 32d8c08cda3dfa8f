// vorlunde_replay: the game on the headless backend, run in the current game folder from an input script.
//
//   vorlunde_replay [--script FILE] [--seed N] [--max-seconds S] [--png-at F1,F2,... DIR]
//                   [--on-error continue|end] [--wav FILE] [--video FILE [--from S] [--to S]]
//                   [--record FILE] [-- GAME ARGS...]
//   vorlunde_replay --journal FILE [--keep-folder DIR] [--png-at F1,F2,... DIR] [--wav FILE]
//                   [--video FILE [--from S] [--to S]]
//
// --record FILE keeps a scripted run's journal, as the game keeps a played one.
// A working folder without the game's data is left for the program's own folder when that holds it.
// Game time is virtual: it moves only while the game waits, so a run takes as long as its computing does.
// Script lines are stamped with a frame number or with @ms of game time (platform/input_script.h). The
// program exits with the game's exit status, or 3 when --max-seconds (default 600) of game time ran out
// first, and prints one line of JSON: the exit, frames presented, game seconds, the runtime errors
// reported, and the game's stage, scores, clock and settings. The game seeds its random numbers from the
// time of day: a fixed day, or one starting at --seed N microseconds. --png-at writes the listed presented frames
// (the screen with its hardware images, as the window would show them) as DIR/frame_<N>.png. --wav writes
// what the run heard, the whole mix on game time, as a 32-bit float stereo WAV file. --video writes the run
// as a video (.mkv: H.264 and Opus, .mp4: H.264 and AAC, .webm: VP9 and Opus) at the frame rate of the
// game's settings: at each instant, what was on screen then; --from and --to (seconds of game time) keep a
// part. A name without one of those endings is a usage error (64); a video that cannot be created ends the
// program before the run (73), one that fails while written after it (74, with the JSON line).
//
// --journal replays a run the game recorded, with the command line, start files, clock and input the
// journal holds, in a folder of its own (kept at --keep-folder DIR, else removed): the player's files are
// never touched. Its checksums of the frames are compared as the replay goes. The JSON line then adds
// "journal": "matched" (exit status: the game's), or the replay stops and says why on standard error:
// "diverged at frame F" (status 4), the journal ends before the run did, as after a crash (status 5), or
// the journal is another build's, damaged or holds absurd values (status 65).
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_display.h"
#include "replay/headless_run.h"
#include "replay/video_export.h"
#include "replay/journal_replay.h"
#include "replay/wav_file.h"
#include "shell/build_identity.h"
#include "shell/game_folder.h"

namespace {

constexpr int kUsageStatus = 64;
constexpr int kCannotCreateStatus = 73;
constexpr int kWriteFailedStatus = 74;

[[noreturn]] void usage(const char* problem) {
  std::fprintf(stderr,
               "vorlunde_replay: %s\n"
               "usage: vorlunde_replay [--script FILE] [--seed N] [--max-seconds S] [--png-at F1,F2,... DIR]\n"
               "                       [--on-error continue|end] [--wav FILE] [--video FILE [--from S] [--to S]]\n"
               "                       [--record FILE] [-- GAME ARGS...]\n"
               "       vorlunde_replay --journal FILE [--keep-folder DIR] [--png-at F1,F2,... DIR] [--wav FILE]\n"
               "                       [--video FILE [--from S] [--to S]]\n",
               problem);
  std::exit(kUsageStatus);
}

template <class T>
T parseNumber(std::string_view text, const char* what) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) usage(what);
  return value;
}

std::set<long> parseFrames(std::string_view list) {
  std::set<long> frames;
  while (!list.empty()) {
    const auto comma = list.find(',');
    const long frame = parseNumber<long>(list.substr(0, comma), "--png-at needs frame numbers from 1");
    if (frame < 1) usage("--png-at needs frame numbers from 1");
    frames.insert(frame);
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
  }
  return frames;
}

// Creates the video file before the run, so a bad name costs no run; exits when it cannot be made.
std::unique_ptr<replay::VideoExport> openVideo(replay::VideoRequest request, bool fromOrTo) {
  if (request.path.empty()) {
    if (fromOrTo) usage("--from and --to go with --video");
    return nullptr;
  }
  if (!replay::knownVideoExtension(request.path)) usage("--video needs a name ending in .mkv, .mp4 or .webm");
  if (!(request.fromSeconds >= 0) || !(request.toSeconds > request.fromSeconds)) {
    usage("--from and --to need seconds of game time, --to after --from");
  }
  request.path = std::filesystem::absolute(request.path).string();  // the game moves to its own folder
  std::string error;
  auto video = replay::VideoExport::open(request, error);
  if (!video) {
    std::fprintf(stderr, "vorlunde_replay: %s\n", error.c_str());
    std::exit(kCannotCreateStatus);
  }
  return video;
}

}  // namespace

int main(int argc, char** argv) {
  replay::RunOptions options;
  std::string pngFolder;
  std::string wavPath;
  replay::VideoRequest video;
  bool fromOrTo = false;
  std::string journalPath;
  std::string keepFolder;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    const bool hasValue = i + 1 < argc;
    if (word == "--") {
      options.arguments.assign(argv + i + 1, argv + argc);
      break;
    } else if (word == "--script" && hasValue) {
      std::ifstream in(argv[++i], std::ios::binary);
      if (!in) usage("cannot read the script");
      std::ostringstream text;
      text << in.rdbuf();
      options.script = text.str();
    } else if (word == "--seed" && hasValue) {
      options.seed = parseNumber<std::uint64_t>(argv[++i], "--seed needs a whole number");
    } else if (word == "--max-seconds" && hasValue) {
      options.maxSeconds = parseNumber<double>(argv[++i], "--max-seconds needs a number of seconds");
      if (!(options.maxSeconds > 0)) usage("--max-seconds needs a positive number of seconds");
      video.expectedEndSeconds = options.maxSeconds;  // where the video's progress bar ends
    } else if (word == "--png-at" && i + 2 < argc) {
      options.keepFrames = parseFrames(argv[++i]);
      pngFolder = argv[++i];
    } else if (word == "--wav" && hasValue) {
      wavPath = argv[++i];
      options.captureSound = true;
    } else if (word == "--video" && hasValue) {
      video.path = argv[++i];
    } else if ((word == "--from" || word == "--to") && hasValue) {
      (word == "--from" ? video.fromSeconds : video.toSeconds) = parseNumber<double>(argv[++i], "--from and --to need seconds");
      fromOrTo = true;
    } else if (word == "--journal" && hasValue) {
      journalPath = std::filesystem::absolute(argv[++i]).string();
    } else if (word == "--record" && hasValue) {
      options.recordJournal = std::filesystem::absolute(argv[++i]).string();
      options.buildIdentity = shell::buildIdentity();
    } else if (word == "--keep-folder" && hasValue) {
      keepFolder = std::filesystem::absolute(argv[++i]).string();
    } else if (word == "--on-error" && hasValue) {
      const std::string_view decision = argv[++i];
      if (decision != "continue" && decision != "end") usage("--on-error takes continue or end");
      options.endOnError = decision == "end";
    } else {
      usage("unknown or incomplete option");
    }
  }

  // The frames go where the caller meant, even when the game moves to its own folder.
  if (!pngFolder.empty()) pngFolder = std::filesystem::absolute(pngFolder).string();
  if (!journalPath.empty() && (!options.script.empty() || !options.arguments.empty())) {
    usage("--journal plays the journal's own input and command line");
  }
  if (!wavPath.empty()) wavPath = std::filesystem::absolute(wavPath).string();
  const auto videoExport = openVideo(video, fromOrTo);
  options.video = videoExport.get();
  if (!shell::enterGameFolder("vorlunde_replay")) return 1;
  std::unique_ptr<replay::ReplayFolder> journalFolder;
  if (!journalPath.empty()) {
    journalFolder = replay::prepareJournalReplay(journalPath, keepFolder, options);
    if (!journalFolder) return platform::journal::kExitBadJournal;
  }
  const replay::RunResult result = replay::runHeadless(options);
  if (result.badScript) {
    std::fprintf(stderr, "vorlunde_replay: the script's line %d is not an input event\n", result.badScriptLine);
    return kUsageStatus;
  }
  if (!result.keptFrames.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(pngFolder, ignored);
  }
  for (const auto& [frame, pixels] : result.keptFrames) {
    const std::string path = pngFolder + "/frame_" + std::to_string(frame) + ".png";
    if (!platform::headless::writePng(path, pixels.data(), 800, 600, false)) {
      std::fprintf(stderr, "vorlunde_replay: cannot write %s\n", path.c_str());
    }
  }
  if (!wavPath.empty() && !replay::writeWav(wavPath, result.sound, platform::kMixerRate)) {
    std::fprintf(stderr, "vorlunde_replay: cannot write %s\n", wavPath.c_str());
  }
  std::puts(replay::stateJson(result).c_str());
  if (videoExport && !videoExport->error().empty()) {
    std::fprintf(stderr, "vorlunde_replay: no video: %s\n", videoExport->error().c_str());
    return kWriteFailedStatus;
  }
  return result.replay ? replay::journalReplayStatus(journalPath, result) : result.exitStatus;
}
