// The sound generator run by the build: renders, masters and encodes every effect and music track of the game.
//   vorlunde_soundgen <SFX folder> <Musics folder> [file name ...]
// Names after the folders render only those files, for working on a few sounds at a time.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "effects.h"
#include "encoders.h"
#include "mastering.h"
#include "music.h"

namespace soundgen {
namespace {

enum class Format { kOgg, kMp3 };

struct Job {
  const char* file;
  bool music;
  Format format;
  std::function<Stereo()> render;
  MasterTarget target;
  bool loop;
};

// The mix, as heard (EBU R 128). Short effects are judged by their loudest 400 ms, the rain loop and the music by
// their integrated loudness. A stage plays no music: its shots, calls, blasts and rain together must sit at the
// menu music's -16 LUFS, so going from the menu into a stage is no jump, with their overlapping peaks well
// under full scale. Four shots a second over calls, rain and the blasts sum to 2 to 4 LU above one shot alone,
// so each sound sits well below -16 on its own. The player's shots lead: they answer every click and must cut
// through anything else on screen, so they sit 6 LU above the animal calls, and an exploding jet is as loud
// as a shot. Calls and the jet's fly-by sit under the shots; the rain is a bed 9 LU under the calls, heard but
// never covering a shot.
constexpr double kShotLufs = -19.0;
constexpr double kCallLufs = kShotLufs - 6.0;
constexpr double kJetLufs = kCallLufs;
constexpr double kRainLufs = kCallLufs - 9.0;
constexpr double kMusicLufs = -16.0;

// A shot's crack and a blast's first crest are held well under full scale: the killing shot and the blast
// it sets off start together, with calls and rain under them, and the sum must keep clear of full scale.
constexpr MasterTarget kShot{Loudness::kMomentaryMax, kShotLufs, -8.0, 0.0005, 0.05};
constexpr MasterTarget kBlast{Loudness::kMomentaryMax, kShotLufs, -12.0, 0.0005, 0.1};
constexpr MasterTarget kCall{Loudness::kMomentaryMax, kCallLufs, -1.5, 0.002, 0.05};
constexpr MasterTarget kFlyBy{Loudness::kMomentaryMax, kJetLufs, -1.5, 0.002, 0.1};
constexpr MasterTarget kRain{Loudness::kIntegrated, kRainLufs, -1.5, 0.0, 0.0};
constexpr MasterTarget kMusic{Loudness::kIntegrated, kMusicLufs, -2.0, 0.01, 0.5};

std::vector<Job> jobs() {
  // Longest first, so the two workers finish together.
  return {
      {"Vorlunde-Against_Evil.mp3", true, Format::kMp3, [] { return composeAgainstEvil(0x5EED0001); }, kMusic, false},
      {"Vorlunde-End_Of_Game.mp3", true, Format::kMp3, [] { return composeEndOfGame(0x5EED0002); }, kMusic, false},
      {"Vorlunde-Who's_Next.mp3", true, Format::kMp3, [] { return composeWhosNext(0x5EED0003); }, kMusic, false},
      {"Rain.mp3", false, Format::kMp3, [] { return renderRain(0xA1); }, kRain, true},
      {"Explosion.mp3", false, Format::kMp3, [] { return renderExplosion(0xA2); }, kBlast, false},
      {"Jet.ogg", false, Format::kOgg, [] { return renderJet(0xA3); }, kFlyBy, false},
      {"Crow.ogg", false, Format::kOgg, [] { return renderCrow(0xA4); }, kCall, false},
      {"Eagle.ogg", false, Format::kOgg, [] { return renderEagle(0xA5); }, kCall, false},
      {"bird.ogg", false, Format::kOgg, [] { return renderBird(0xA6); }, kCall, false},
      {"Gun1.ogg", false, Format::kOgg, [] { return renderShotGun(0xA7); }, kShot, false},
      {"Gun2.ogg", false, Format::kOgg, [] { return renderRifle(0xA8); }, kShot, false},
  };
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int run(const std::string& sfxDir, const std::string& musicDir, const std::vector<std::string>& only) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<Job> list = jobs();
  if (!only.empty()) {
    std::erase_if(list, [&](const Job& job) { return std::find(only.begin(), only.end(), job.file) == only.end(); });
    if (list.size() != only.size()) {
      std::fprintf(stderr, "soundgen: no such sound among the names given\n");
      return 2;
    }
  }
  std::atomic<std::size_t> nextJob{0};
  std::atomic<bool> failed{false};
  std::mutex printing;

  auto worker = [&] {
    for (std::size_t j; (j = nextJob++) < list.size() && !failed;) {
      const Job& job = list[j];
      try {
        auto t0 = std::chrono::steady_clock::now();
        Stereo sound = job.render();
        if (job.loop) makeLoop(sound, kRainLoopOverlap);
        master(sound, job.target);
        double rendered = secondsSince(t0);
        std::string path = (job.music ? musicDir : sfxDir) + "/" + job.file;
        auto t1 = std::chrono::steady_clock::now();
        if (job.format == Format::kOgg) {
          writeOgg(path, sound, 0.5f, 0x566F726C + static_cast<int>(j));
        } else {
          writeMp3(path, sound, job.music ? 2 : 3);
        }
        std::lock_guard lock(printing);
        std::printf("soundgen: %-28s %6.2f s  peak %6.2f dBFS  %s %6.2f LUFS  render %.2f s  encode %.2f s\n",
                    job.file, double(sound.frames()) / kRate, peakDb(sound),
                    job.target.measure == Loudness::kIntegrated ? "integrated   " : "momentary max",
                    loudnessOf(sound, job.target.measure), rendered, secondsSince(t1));
      } catch (const std::exception& e) {
        std::lock_guard lock(printing);
        std::fprintf(stderr, "soundgen: %s: %s\n", job.file, e.what());
        failed = true;
      }
    }
  };
  // Two workers: the build machine has two cores and is shared with other builds.
  std::thread second(worker);
  worker();
  second.join();
  std::printf("soundgen: all sounds in %.2f s\n", secondsSince(start));
  return failed ? 1 : 0;
}

}  // namespace
}  // namespace soundgen

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <SFX folder> <Musics folder> [file name ...]\n", argv[0]);
    return 2;
  }
  return soundgen::run(argv[1], argv[2], std::vector<std::string>(argv + 3, argv + argc));
}
