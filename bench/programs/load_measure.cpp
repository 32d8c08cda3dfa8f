// Loading the game folder's real pictures, effect sounds and music through the runtime, and the same files
// through plain decoders (stb_image for pictures; libvorbisfile and libmpg123 into a vector for sounds), in
// the same run (a whole-program measurement, not a test): wall and CPU time and resident memory per family.
// Every load runs in a fresh process of its own, so no run inherits another's heap or warm caches of the
// decoders' own tables; the file contents are in the page cache for all of them alike.
//
//   load_measure [GAME FOLDER] [RUNS]   (default: the build's game folder, 7 runs)
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <mpg123.h>
#include <stb_image.h>
#include <vorbis/vorbisfile.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/image.h"
#include "platform/openal/sound_system.h"

extern char** environ;

namespace {

using Wall = std::chrono::steady_clock;

double secondsSince(Wall::time_point from) { return std::chrono::duration<double>(Wall::now() - from).count(); }

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

long residentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

std::string loadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// The files of one game folder family, in name order, as the game names them; "Sounds" is every effect
// sound and music track together, as the game holds them from the menu on.
std::vector<std::string> familyFiles(const std::string& family) {
  if (family == "Sounds") {
    std::vector<std::string> files = familyFiles("SFX");
    for (std::string& track : familyFiles("Musics")) files.push_back(std::move(track));
    return files;
  }
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(family)) {
    if (entry.is_regular_file()) files.push_back(family + "/" + entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// What one load in a child process reports.
struct Sample {
  double wall = 0;      // until every file is loaded (for the runtime's music: until every track is ready)
  double opened = 0;    // until the last open returned (the runtime's sounds; the same as wall otherwise)
  double cpu = 0;       // the whole process, every thread
  double residentMiB = 0;
  double payloadMiB = 0;  // decoded pixels or samples (the reference's count for sounds)
};

class QuietErrors final : public platform::ErrorReport {
 public:
  platform::ErrorDecision report(const platform::RuntimeError& error) override {
    std::fprintf(stderr, "load_measure: runtime error %d\n", error.code);
    return platform::ErrorDecision::Continue;
  }
  void waitForEndKey() override {}
};

// ---- One side of one family, in this process ----------------------------------------------------------

Sample picturesThroughRuntime(const std::vector<std::string>& files) {
  platform::RealClock clock;
  QuietErrors errors;
  platform::installBackend({&clock, &errors});
  const long before = residentKiB();
  const double cpu = cpuSeconds();
  const Wall::time_point start = Wall::now();
  double pixels = 0;
  for (const std::string& file : files) {
    const platform::ImageHandle image = platform::loadImage(file);
    if (image == platform::kNoImage) std::fprintf(stderr, "load_measure: %s did not load\n", file.c_str()), std::exit(1);
    pixels += double(platform::imageWidth(image)) * platform::imageHeight(image);
  }
  Sample s;
  s.wall = s.opened = secondsSince(start);
  s.cpu = cpuSeconds() - cpu;
  s.residentMiB = (residentKiB() - before) / 1024.0;
  s.payloadMiB = pixels * 4 / (1024 * 1024);
  return s;
}

Sample picturesThroughReference(const std::vector<std::string>& files) {
  const long before = residentKiB();
  const double cpu = cpuSeconds();
  const Wall::time_point start = Wall::now();
  std::vector<stbi_uc*> kept;
  double pixels = 0;
  for (const std::string& file : files) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!data) std::fprintf(stderr, "load_measure: stb_image refused %s\n", file.c_str()), std::exit(1);
    kept.push_back(data);
    pixels += double(width) * height;
  }
  Sample s;
  s.wall = s.opened = secondsSince(start);
  s.cpu = cpuSeconds() - cpu;
  s.residentMiB = (residentKiB() - before) / 1024.0;
  s.payloadMiB = pixels * 4 / (1024 * 1024);
  return s;
}

// The runtime's own mixer in loopback (the headless runner's; the same decoding and buffers as on a device).
Sample soundsThroughRuntime(const std::vector<std::string>& files) {
  platform::RealClock clock;
  QuietErrors errors;
  auto mixer = platform::SoundSystem::openLoopback(platform::kMixerRate);
  if (!mixer) std::fprintf(stderr, "load_measure: no loopback mixer\n"), std::exit(1);
  platform::installBackend({&clock, &errors, mixer.get()});
  const long before = residentKiB();
  const double cpu = cpuSeconds();
  const Wall::time_point start = Wall::now();
  std::vector<int> handles;
  for (const std::string& file : files) {
    const int sound = mixer->open(file, "sync,vol,pause");
    if (sound == 0) std::fprintf(stderr, "load_measure: %s did not open\n", file.c_str()), std::exit(1);
    handles.push_back(sound);
  }
  Sample s;
  s.opened = secondsSince(start);
  // Playing a sound needs its samples: a track still decoding is waited for here.
  for (const int sound : handles) {
    mixer->play(sound);
    mixer->stop(sound);
  }
  s.wall = secondsSince(start);
  s.cpu = cpuSeconds() - cpu;
  s.residentMiB = (residentKiB() - before) / 1024.0;
  return s;
}

std::vector<std::int16_t> vorbisSamples(const std::string& file) {
  OggVorbis_File vf;
  if (ov_fopen(file.c_str(), &vf) != 0) return {};
  std::vector<std::int16_t> samples;
  const ogg_int64_t total = ov_pcm_total(&vf, -1);
  if (total > 0) samples.reserve(std::size_t(total) * std::size_t(ov_info(&vf, -1)->channels));
  char chunk[16384];
  int stream = 0;
  for (long got; (got = ov_read(&vf, chunk, sizeof chunk, 0, 2, 1, &stream)) != 0;) {
    if (got < 0) continue;
    const auto* p = reinterpret_cast<const std::int16_t*>(chunk);
    samples.insert(samples.end(), p, p + got / 2);
  }
  ov_clear(&vf);
  return samples;
}

std::vector<std::int16_t> mp3Samples(const std::string& file) {
  mpg123_handle* mh = mpg123_new(nullptr, nullptr);
  std::vector<std::int16_t> samples;
  if (!mh) return samples;
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
  long rate = 0;
  int channels = 0, encoding = 0;
  if (mpg123_open(mh, file.c_str()) == MPG123_OK && mpg123_getformat(mh, &rate, &channels, &encoding) == MPG123_OK) {
    mpg123_format_none(mh);
    mpg123_format(mh, rate, channels, MPG123_ENC_SIGNED_16);
    mpg123_scan(mh);
    const off_t length = mpg123_length(mh);
    if (length > 0) samples.reserve(std::size_t(length) * std::size_t(channels));
    std::vector<unsigned char> chunk(64 * 1024);
    for (;;) {
      size_t done = 0;
      const int err = mpg123_read(mh, chunk.data(), chunk.size(), &done);
      const auto* p = reinterpret_cast<const std::int16_t*>(chunk.data());
      samples.insert(samples.end(), p, p + done / 2);
      if (err != MPG123_OK && err != MPG123_NEW_FORMAT) break;
    }
  }
  mpg123_close(mh);
  mpg123_delete(mh);
  return samples;
}

Sample soundsThroughReference(const std::vector<std::string>& files) {
  mpg123_init();
  const long before = residentKiB();
  const double cpu = cpuSeconds();
  const Wall::time_point start = Wall::now();
  std::vector<std::vector<std::int16_t>> kept;
  double bytes = 0;
  for (const std::string& file : files) {
    kept.push_back(file.ends_with(".ogg") ? vorbisSamples(file) : mp3Samples(file));
    if (kept.back().empty()) std::fprintf(stderr, "load_measure: %s did not decode\n", file.c_str()), std::exit(1);
    bytes += double(kept.back().size()) * 2;
  }
  Sample s;
  s.wall = s.opened = secondsSince(start);
  s.cpu = cpuSeconds() - cpu;
  s.residentMiB = (residentKiB() - before) / 1024.0;
  s.payloadMiB = bytes / (1024 * 1024);
  return s;
}

int runOne(const std::string& family, const std::string& side) {
  const auto files = familyFiles(family);
  const bool ours = side == "ours";
  const Sample s = family == "Images" ? (ours ? picturesThroughRuntime(files) : picturesThroughReference(files))
                                      : (ours ? soundsThroughRuntime(files) : soundsThroughReference(files));
  std::printf("%.6f %.6f %.6f %.3f %.3f\n", s.wall, s.opened, s.cpu, s.residentMiB, s.payloadMiB);
  return 0;
}

// ---- The parent: fresh processes side by side, then medians ------------------------------------------

Sample runChild(const std::string& self, const std::string& folder, const std::string& family, const std::string& side) {
  int out[2];
  if (pipe(out) != 0) std::perror("pipe"), std::exit(1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> words{self, "--one", folder, family, side};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), environ) != 0) std::perror("spawn"), std::exit(1);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  Sample s;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(text.c_str(), "%lf %lf %lf %lf %lf", &s.wall, &s.opened, &s.cpu, &s.residentMiB, &s.payloadMiB) != 5) {
    std::fprintf(stderr, "load_measure: the %s %s run failed\n", family.c_str(), side.c_str());
    std::exit(1);
  }
  return s;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
double best(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

template <typename Field>
std::vector<double> column(const std::vector<Sample>& samples, Field field) {
  std::vector<double> v;
  for (const Sample& s : samples) v.push_back(s.*field);
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--one") {
    if (chdir(argv[2]) != 0) std::perror("load_measure: game folder"), std::exit(1);
    return runOne(argv[3], argv[4]);
  }
  const std::string folder = std::filesystem::absolute(argc > 1 ? argv[1] : VORLUNDE_GAME_DIR).string();
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string loadBefore = loadAverage();

  const std::vector<std::string> families{"Images", "SFX", "Musics", "Sounds"};
  std::map<std::string, std::vector<Sample>> results;  // "family side"
  for (int run = 0; run < runs; ++run) {
    for (const std::string& family : families) {
      // Alternating which side goes first evens out whatever the machine's other work does.
      const bool oursFirst = run % 2 == 0;
      for (const char* side : {oursFirst ? "ours" : "reference", oursFirst ? "reference" : "ours"}) {
        results[family + " " + side].push_back(runChild(self, folder, family, side));
      }
    }
  }

  std::printf("%d runs each, every one a fresh process; load average %s before, %s after\n", runs, loadBefore.c_str(),
              loadAverage().c_str());
  std::printf("%-7s %-9s %9s %9s %9s %9s %9s %10s %8s\n", "family", "side", "best s", "median s", "opened s", "CPU s",
              "RSS MiB", "data MiB", "RSS/data");
  for (const std::string& family : families) {
    const auto& ours = results[family + " ours"];
    const auto& reference = results[family + " reference"];
    const double data = median(column(reference, &Sample::payloadMiB));
    for (const auto* side : {&ours, &reference}) {
      const double rss = median(column(*side, &Sample::residentMiB));
      std::printf("%-7s %-9s %9.3f %9.3f %9.3f %9.3f %9.1f %10.1f %8.2f\n", family.c_str(),
                  side == &ours ? "ours" : "reference", best(column(*side, &Sample::wall)),
                  median(column(*side, &Sample::wall)), median(column(*side, &Sample::opened)),
                  median(column(*side, &Sample::cpu)), rss, data, rss / data);
    }
    std::printf("%-7s ours/reference: median time %.2f, best time %.2f, CPU %.2f, resident %.2f\n", family.c_str(),
                median(column(ours, &Sample::wall)) / median(column(reference, &Sample::wall)),
                best(column(ours, &Sample::wall)) / best(column(reference, &Sample::wall)),
                median(column(ours, &Sample::cpu)) / median(column(reference, &Sample::cpu)),
                median(column(ours, &Sample::residentMiB)) / median(column(reference, &Sample::residentMiB)));
  }
  return 0;
}
