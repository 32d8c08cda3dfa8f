// The mixer on OpenAL Soft: devices, the sound table, and every sound operation.
#define AL_ALEXT_PROTOTYPES
#include "platform/openal/sound_system.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/openal/sound_decode.h"

namespace platform {
namespace {

// Enemy sounds are copies, one voice each, two sources per stereo voice: leave plenty of room.
constexpr int kWantedSources = 1024;

// Decoded data of one sound file, one mono buffer per channel, shared by the sound and its copies.
struct Clip {
  std::vector<ALuint> buffers;
  ~Clip() {
    if (!buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
  }
};

using Position = std::array<float, 3>;

// One playable voice over a clip: a source per channel, each placed around the listener on its own so
// that the second channel of a stereo sound can be moved without the first.
struct Voice {
  std::shared_ptr<const Clip> clip;
  std::vector<ALuint> sources;  // empty when the mixer ran out of sources: the voice stays silent
  float volume = 1.0f;
  float share = 1.0f;  // of its loudness, while copies of the same sound started with it (see Unison)
  std::array<Position, 2> positions{};

  Voice(std::shared_ptr<const Clip> c, float vol, const std::array<Position, 2>& where)
      : Voice(c, vol, where, c->buffers.size()) {}
  // With a source per channel of a clip still to come (attach() gives them its buffers later).
  Voice(std::shared_ptr<const Clip> c, float vol, const std::array<Position, 2>& where, std::size_t channels)
      : clip(std::move(c)), volume(vol), positions(where) {
    const auto n = static_cast<ALsizei>(channels);
    sources.resize(channels);
    // Judged by the names made rather than the context's error flag, which the decoding workers share:
    // a worker's failure read here would throw away sources that were made (and leak them).
    alGenSources(n, sources.data());
    if (!std::all_of(sources.begin(), sources.end(), [](ALuint s) { return s != 0 && alIsSource(s); })) {
      sources.clear();  // a failed request makes none
      return;
    }
    attach(sources, *clip);
    for (std::size_t i = 0; i < sources.size(); ++i) {
      const ALuint s = sources[i];
      alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
      alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);  // placement sets the direction only, never the loudness
      alSourcefv(s, AL_POSITION, positions[i].data());
      alSourcef(s, AL_GAIN, volume);
    }
  }
  ~Voice() {
    if (sources.empty()) return;
    alSourceStopv(static_cast<ALsizei>(sources.size()), sources.data());
    alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
  }
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  // Gives each source its channel's buffer; false (nothing changed) when the counts differ.
  static bool attach(const std::vector<ALuint>& sources, const Clip& clip) {
    if (sources.empty() || sources.size() != clip.buffers.size()) return false;
    for (std::size_t i = 0; i < sources.size(); ++i) alSourcei(sources[i], AL_BUFFER, static_cast<ALint>(clip.buffers[i]));
    return true;
  }

  ALsizei count() const { return static_cast<ALsizei>(sources.size()); }
  ALint state() const {
    ALint s = AL_STOPPED;
    if (!sources.empty()) alGetSourcei(sources[0], AL_SOURCE_STATE, &s);
    return s;
  }
  void play() {
    if (!sources.empty()) alSourcePlayv(count(), sources.data());  // both channels start on the same sample
  }
  void stop() {
    if (!sources.empty()) alSourceStopv(count(), sources.data());
  }
  void pause() {
    if (state() == AL_PLAYING) alSourcePausev(count(), sources.data());
  }
  void setVolume(float v) {
    volume = v;
    applyGain();
  }
  void setShare(float s) {
    share = s;
    applyGain();
  }
  void applyGain() {
    for (ALuint s : sources) alSourcef(s, AL_GAIN, volume * share);
  }
  void place(std::size_t channel, const Position& p) {
    positions[channel] = p;
    if (channel < sources.size()) alSourcefv(sources[channel], AL_POSITION, p.data());
  }
};

// Copies of one sound started at the same instant (a row of birds entering together, every held call
// restarted as the pause menu closes) play the same samples in step, so they add up in phase: ten of them
// would peak ten times (20 dB) above one and drive the mix far past full scale. Real birds never call in
// step; ten calling independently sum to about sqrt(10) times one. So copies started together share that
// loudness: each plays at 1/sqrt(n) of its volume, and the group sounds like n callers, not one caller
// amplified. A copy started later than this after the group's first is independent again.
constexpr std::int64_t kUnisonMs = 12;

struct Unison {
  std::int64_t startedMs = 0;
  std::vector<int> handles;  // the copies started together (each still open when checked)
};

// Where each channel sits before any placement: a one-channel sound in the middle; the two channels of a
// stereo sound hard left and hard right, which mixes them exactly as the stereo file sounds.
std::array<Position, 2> defaultPositions(std::size_t channels) {
  if (channels == 1) return {Position{0, 0, 0}, Position{0, 0, 0}};
  return {Position{-1, 0, 0}, Position{1, 0, 0}};
}

// Long compressed files (the music) decode on a worker thread while the game goes on, and the worker
// hands the samples to the mixer itself. The sound's sources exist from the start and take what the game
// sets (volume, placement). On a device (or the silent mixer) playing it before its samples are in never
// waits: the sound counts as playing, stop and pause act on that request, and the worker starts it (or
// leaves it paused at its start) the moment its buffers are attached. A loopback mixer that tests render
// waits for the worker instead, so what they hear never depends on the worker's timing. Copying waits
// for the worker everywhere. Shorter files decode at once.
constexpr std::size_t kDecodeInBackgroundFrom = 256 * 1024;
// A background file must first decode this much at once, so a file that is no sound still fails to open.
constexpr std::size_t kCheckedPrefix = 64 * 1024;

// The checked start of a background file: past an ID3v2 tag, which a cover picture can make larger than
// the checked part itself, to that much of the sound. A tag's claimed size only makes the check longer.
std::span<const std::uint8_t> checkedPrefix(std::span<const std::uint8_t> bytes) {
  std::size_t tag = 0;
  if (bytes.size() >= 10 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3' &&
      ((bytes[6] | bytes[7] | bytes[8] | bytes[9]) & 0x80) == 0) {
    const std::size_t size = std::size_t(bytes[6]) << 21 | std::size_t(bytes[7]) << 14 | std::size_t(bytes[8]) << 7 | bytes[9];
    const bool footer = (bytes[5] & 0x10) != 0;
    tag = 10 + size + (footer ? 10 : 0);
  }
  return bytes.first(std::min(bytes.size(), tag + kCheckedPrefix));
}

// The mixer's buffers for a decoded sound, one mono buffer per channel; nothing when the mixer refuses.
// Checked by the buffers' sizes rather than the context's error flag, which a worker would share with
// the game thread.
std::shared_ptr<Clip> makeClip(const DecodedSound& sound, int rate) {
  auto clip = std::make_shared<Clip>();
  const auto channels = static_cast<std::size_t>(sound.channels);
  const std::size_t frames = sound.frames();
  // One channel's buffer is handed to the mixer with a 32-bit byte count.
  if (frames == 0 || frames > static_cast<std::size_t>(std::numeric_limits<ALsizei>::max()) / sizeof(std::int16_t)) {
    return nullptr;
  }
  clip->buffers.resize(channels);  // 0: no buffer (deleting it changes nothing)
  alGenBuffers(static_cast<ALsizei>(channels), clip->buffers.data());
  // The mixer keeps its own copy of each channel: the decoded samples are not needed after this.
  const auto bytes = static_cast<ALsizei>(frames * sizeof(std::int16_t));
  for (std::size_t c = 0; c < channels; ++c) {
    const ALuint buffer = clip->buffers[c];
    if (buffer == 0 || !alIsBuffer(buffer)) return nullptr;
    alBufferData(buffer, AL_FORMAT_MONO16, sound.planes[c].data(), bytes, rate);
    ALint size = 0;
    alGetBufferi(buffer, AL_SIZE, &size);
    if (size != bytes) return nullptr;
  }
  return clip;
}

// What the game asked of a sound still decoding, shared with its worker under the lock.
struct PendingStart {
  enum class Wanted { Stopped, Playing, Paused };
  std::mutex lock;
  std::vector<ALuint> sources;  // the sound's own, made when it opened
  Wanted wanted = Wanted::Stopped;
  bool attached = false;  // the buffers are on the sources: the sources answer for themselves from now on
};

// On the worker: the decoded sound's buffers go onto the waiting sources, started as the game asked.
void attachWhenDone(PendingStart& start, const Clip& clip) {
  const std::lock_guard hold(start.lock);
  if (!Voice::attach(start.sources, clip)) return;
  start.attached = true;
  const auto n = static_cast<ALsizei>(start.sources.size());
  if (start.wanted != PendingStart::Wanted::Stopped) alSourcePlayv(n, start.sources.data());
  if (start.wanted == PendingStart::Wanted::Paused) alSourcePausev(n, start.sources.data());
}

// A worker's sound: decoded, at the mixer's rate, in the mixer's buffers (made on the worker with the
// mixer's context as its own). Nothing when the file's end turned out damaged or the mixer refused.
std::shared_ptr<Clip> decodeIntoMixer(std::vector<std::uint8_t> file, int rate, ALCcontext* context,
                                      std::shared_ptr<PendingStart> start) {
  auto decoded = decodeSound(file);
  file = {};  // the compressed file goes now, not when the sound is settled
  if (decoded) decoded = resampleSound(std::move(*decoded), rate);  // most files are at the mixer's rate: no copy
  if (!decoded || !alcSetThreadContext(context)) return nullptr;
  std::shared_ptr<Clip> clip = makeClip(*decoded, rate);
  decoded.reset();
  if (clip) attachWhenDone(*start, *clip);
  alcSetThreadContext(nullptr);
  return clip;
}

struct PendingDecode {
  std::future<std::shared_ptr<Clip>> clip;
  std::shared_ptr<PendingStart> start;
};

// Sends standard error to /dev/null for its lifetime.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

}  // namespace

struct SoundSystem::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  bool silent = false;
  int rate = 0;
  std::jthread pacer;  // the silent mixer's real-time clock; empty otherwise

  std::unordered_map<int, std::unique_ptr<Voice>> sounds;  // whole run: handle → sound
  int nextHandle = 1;
  std::vector<std::unique_ptr<Voice>> transients;  // throw-away copies, freed once played out
  std::unordered_map<int, PendingDecode> decoding;  // sounds whose data is still being decoded
  std::unordered_map<const Clip*, Unison> unisons;  // per sound's data: the copies last started together

  // Following a clock (loopback only): frames mixed since `clockStartMs`, and what capture kept.
  Clock* clock = nullptr;
  std::int64_t clockStartMs = 0;
  std::int64_t framesMixed = 0;
  bool capturing = false;
  std::vector<float> captured;
  std::vector<float> mixBuffer;
  std::int64_t framesEverMixed = 0;  // by a loopback mixer, on demand or following the clock

  ~Impl() {
    pacer = {};  // stop rendering before anything goes away
    if (context) {
      alcMakeContextCurrent(context);
      decoding.clear();  // waits for the workers, which use the context
      transients.clear();
      sounds.clear();
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  // Several mixers can exist one after another (one per test); every operation works on its own.
  void makeCurrent() {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  bool createContext(const ALCint* extra) {
    std::vector<ALCint> attributes;
    for (const ALCint* a = extra; a && *a; a += 2) attributes.insert(attributes.end(), {a[0], a[1]});
    attributes.insert(attributes.end(), {ALC_MONO_SOURCES, kWantedSources});
    // The mixer's own output limiter, on every device alike: shots, calls and a blast that happen to peak
    // together are held under full scale instead of clipping in the sound card, and the loopback mixer
    // the tests and the stage checker measure sounds exactly as the player's device does. Left to itself
    // the mixer limits only devices that take whole-number samples.
    attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0});
    context = alcCreateContext(device, attributes.data());
    if (!context) return false;
    alcMakeContextCurrent(context);
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    return rate > 0;
  }

  bool openLoopback(int wantedRate) {
    device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device) return false;
    loopback = true;
    const ALCint format[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                             ALC_FREQUENCY, wantedRate, 0};
    return createContext(format);
  }

  void startSilentPacer() {
    silent = true;
    pacer = std::jthread([this](std::stop_token stop) {
      using Steady = std::chrono::steady_clock;
      constexpr auto kSlice = std::chrono::milliseconds(10);
      std::vector<float> scratch(static_cast<std::size_t>(rate / 100) * 2);
      auto next = Steady::now();
      while (!stop.stop_requested()) {
        alcRenderSamplesSOFT(device, scratch.data(), rate / 100);
        next += kSlice;
        const auto now = Steady::now();
        if (now - next > std::chrono::milliseconds(200)) next = now;  // after a stall, do not race to catch up
        std::this_thread::sleep_until(next);
      }
    });
  }

  // Mixes the frames between the last catch-up and the clock's time now.
  void catchUp() {
    if (!clock || !loopback || silent) return;
    const std::int64_t due = (clock->nowMs() - clockStartMs) * rate / 1000;
    constexpr std::int64_t kChunk = 4096;
    while (framesMixed < due) {
      const auto n = static_cast<int>(std::min(kChunk, due - framesMixed));
      mixBuffer.resize(static_cast<std::size_t>(n) * 2);
      alcRenderSamplesSOFT(device, mixBuffer.data(), n);
      if (capturing) captured.insert(captured.end(), mixBuffer.begin(), mixBuffer.end());
      framesMixed += n;
      framesEverMixed += n;
    }
  }

  // Frees throw-away copies that have played out.
  void reap() {
    std::erase_if(transients, [](const std::unique_ptr<Voice>& v) { return v->state() != AL_PLAYING; });
  }

  // The sound behind a handle; nothing for 0 (silently) and for an unknown handle (a runtime error).
  Voice* find(int handle, std::source_location where) {
    makeCurrent();
    catchUp();
    reap();
    settleFinished();
    if (handle == 0) return nullptr;
    const auto it = sounds.find(handle);
    if (it == sounds.end()) {
      raiseError(kInvalidHandle, "sound " + std::to_string(handle), where);
      return nullptr;
    }
    return it->second.get();
  }

  // Ends a background decode (waiting for the worker if it is not done): the sound's voice keeps its
  // buffers from now on. A file whose end turned out damaged stays a silent sound.
  void settle(int handle) {
    const auto pending = decoding.find(handle);
    if (pending == decoding.end()) return;
    std::shared_ptr<Clip> clip = pending->second.clip.get();
    decoding.erase(pending);
    Voice& voice = *sounds.at(handle);
    if (clip) voice.clip = std::move(clip);
  }

  // The request of a sound still decoding whose buffers are not attached yet; null otherwise. The
  // caller holds `hold` while it reads or changes the request.
  PendingStart* waitingStart(int handle, std::unique_lock<std::mutex>& hold) {
    const auto pending = decoding.find(handle);
    if (pending == decoding.end()) return nullptr;
    PendingStart* start = pending->second.start.get();
    hold = std::unique_lock(start->lock);
    if (start->attached) {
      hold.unlock();
      return nullptr;
    }
    return start;
  }

  // Settles the sounds whose workers are done (cheap: their buffers are filled already).
  void settleFinished() {
    for (auto it = decoding.begin(); it != decoding.end();) {
      const int handle = it->first;
      const bool done = it->second.clip.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
      ++it;
      if (done) settle(handle);
    }
  }

  // The time starts are grouped by: a loopback mixer's own, the sound it has mixed so far (copies started
  // with nothing mixed between them start on the same sample); a device's, the real clock.
  std::int64_t nowMs() const {
    if (loopback && !silent) return framesEverMixed * 1000 / rate;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  // Starts a sound's voice and gives it, and every copy of the same data started with it, its share.
  void start(int handle, Voice& voice) {
    voice.share = 1.0f;
    Unison& group = unisons[voice.clip.get()];
    const std::int64_t now = nowMs();
    std::erase_if(group.handles, [&](int h) {
      const auto it = sounds.find(h);
      return h == handle || it == sounds.end() || it->second->clip != voice.clip;
    });
    if (group.handles.empty() || now - group.startedMs > kUnisonMs) {
      group.handles.clear();
      group.startedMs = now;
    }
    group.handles.push_back(handle);
    const float share = 1.0f / std::sqrt(static_cast<float>(group.handles.size()));
    for (const int h : group.handles) sounds.at(h)->setShare(share);
    voice.play();
  }

  int add(std::unique_ptr<Voice> voice) {
    const int handle = nextHandle++;
    sounds.emplace(handle, std::move(voice));
    return handle;
  }
};

SoundSystem::SoundSystem(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SoundSystem::~SoundSystem() = default;

std::unique_ptr<SoundSystem> SoundSystem::openPlayback() {
  auto impl = std::make_unique<Impl>();
  {
    // Looking for a device, the sound libraries write a page of complaints to the terminal when there
    // is none; the player gets our one line below instead.
    QuietStandardError quiet;
    impl->device = alcOpenDevice(nullptr);
  }
  const ALCint wanted[] = {ALC_FREQUENCY, kMixerRate, 0};
  if (impl->device && impl->createContext(wanted)) return std::unique_ptr<SoundSystem>(new SoundSystem(std::move(impl)));
  impl = std::make_unique<Impl>();  // no device: the same mixer, heard by nobody
  if (impl->openLoopback(kMixerRate)) {
    std::fputs("vorlunde: no sound device found; playing without sound\n", stderr);
    impl->startSilentPacer();
    return std::unique_ptr<SoundSystem>(new SoundSystem(std::move(impl)));
  }
  return nullptr;
}

std::unique_ptr<SoundSystem> SoundSystem::openLoopback(int rate) {
  auto impl = std::make_unique<Impl>();
  if (!impl->openLoopback(rate)) return nullptr;
  return std::unique_ptr<SoundSystem>(new SoundSystem(std::move(impl)));
}

int SoundSystem::rate() const { return impl_->rate; }
bool SoundSystem::limiting() const {
  ALCint on = ALC_FALSE;
  alcGetIntegerv(impl_->device, ALC_OUTPUT_LIMITER_SOFT, 1, &on);
  return on == ALC_TRUE;
}
bool SoundSystem::silent() const { return impl_->silent; }

std::vector<float> SoundSystem::render(int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2, 0.0f);
  if (impl_->loopback && !impl_->silent && frames > 0) {
    impl_->makeCurrent();
    alcRenderSamplesSOFT(impl_->device, out.data(), frames);
    impl_->framesEverMixed += frames;
  }
  return out;
}

int SoundSystem::open(std::string_view path, std::string_view capabilities) {
  (void)capabilities;  // every sound can do everything the request may name
  impl_->makeCurrent();
  impl_->catchUp();
  impl_->reap();
  auto bytes = readWholeFile(path);
  if (!bytes) return 0;
  const bool wav = bytes->size() >= 4 && std::equal(bytes->begin(), bytes->begin() + 4, "RIFF");
  if (bytes->size() >= kDecodeInBackgroundFrom && !wav) {
    const auto probe = decodeSound(checkedPrefix(*bytes));
    if (!probe) return 0;
    const auto channels = static_cast<std::size_t>(probe->channels);
    // No data yet: the sources wait without buffers and keep what the game sets.
    auto voice = std::make_unique<Voice>(std::make_shared<Clip>(), 1.0f, defaultPositions(channels), channels);
    PendingDecode pending;
    pending.start = std::make_shared<PendingStart>();
    pending.start->sources = voice->sources;
    pending.clip = std::async(std::launch::async, decodeIntoMixer, std::move(*bytes), impl_->rate, impl_->context,
                              pending.start);
    const int handle = impl_->add(std::move(voice));
    impl_->decoding.emplace(handle, std::move(pending));
    return handle;
  }
  auto decoded = decodeSound(*bytes);
  bytes.reset();
  if (decoded) decoded = resampleSound(std::move(*decoded), impl_->rate);
  if (!decoded) return 0;
  std::shared_ptr<Clip> clip = makeClip(*decoded, impl_->rate);
  const auto channels = static_cast<std::size_t>(decoded->channels);
  decoded.reset();
  if (!clip) return 0;
  return impl_->add(std::make_unique<Voice>(std::move(clip), 1.0f, defaultPositions(channels)));
}

using Wanted = PendingStart::Wanted;

void SoundSystem::play(int sound, std::source_location where) {
  Voice* v = impl_->find(sound, where);
  if (!v) return;
  if (impl_->loopback && !impl_->silent) impl_->settle(sound);  // rendered on demand: start on this sample
  std::unique_lock<std::mutex> hold;
  if (PendingStart* start = impl_->waitingStart(sound, hold)) {
    start->wanted = Wanted::Playing;
    return;
  }
  impl_->start(sound, *v);
}
void SoundSystem::stop(int sound, std::source_location where) {
  Voice* v = impl_->find(sound, where);
  if (!v) return;
  std::unique_lock<std::mutex> hold;
  if (PendingStart* start = impl_->waitingStart(sound, hold)) {
    start->wanted = Wanted::Stopped;
    return;
  }
  v->stop();
}
void SoundSystem::pause(int sound, std::source_location where) {
  Voice* v = impl_->find(sound, where);
  if (!v) return;
  std::unique_lock<std::mutex> hold;
  if (PendingStart* start = impl_->waitingStart(sound, hold)) {
    if (start->wanted == Wanted::Playing) start->wanted = Wanted::Paused;
    return;
  }
  v->pause();
}
bool SoundSystem::playing(int sound, std::source_location where) {
  const Voice* v = impl_->find(sound, where);
  if (!v) return false;
  std::unique_lock<std::mutex> hold;
  if (const PendingStart* start = impl_->waitingStart(sound, hold)) return start->wanted == Wanted::Playing;
  return v->state() == AL_PLAYING;
}
void SoundSystem::setVolume(int sound, float volume, std::source_location where) {
  if (Voice* v = impl_->find(sound, where)) v->setVolume(std::clamp(volume, 0.0f, 1.0f));
}
void SoundSystem::setBalance(int sound, int channel, float x, float y, float z, std::source_location where) {
  Voice* v = impl_->find(sound, where);
  if (!v) return;
  if (channel < 1 || channel > 2) {
    raiseError(kIllegalFunctionCall, "sound channel " + std::to_string(channel), where);
    return;
  }
  v->place(static_cast<std::size_t>(channel - 1), Position{x / 100.0f, y / 100.0f, z / 100.0f});
}
int SoundSystem::copy(int sound, std::source_location where) {
  if (!impl_->find(sound, where)) return 0;
  impl_->settle(sound);
  const Voice* v = impl_->sounds.at(sound).get();
  return impl_->add(std::make_unique<Voice>(v->clip, v->volume, v->positions));
}
void SoundSystem::playCopy(int sound, float volume, std::source_location where) {
  if (!impl_->find(sound, where)) return;
  impl_->settle(sound);
  const Voice* v = impl_->sounds.at(sound).get();
  auto copy = std::make_unique<Voice>(v->clip, std::clamp(volume, 0.0f, 1.0f), v->positions);
  copy->play();
  impl_->transients.push_back(std::move(copy));
}
void SoundSystem::close(int sound, std::source_location where) {
  if (!impl_->find(sound, where)) return;
  impl_->decoding.erase(sound);  // waits for its worker, whose result nobody needs
  const auto closing = impl_->sounds.find(sound);
  const std::shared_ptr<const Clip> clip = closing->second->clip;
  impl_->sounds.erase(closing);
  if (clip.use_count() == 1) impl_->unisons.erase(clip.get());  // the last sound of that data is gone
}
void SoundSystem::followClock(Clock* clock) {
  impl_->clock = clock;
  impl_->clockStartMs = clock ? clock->nowMs() : 0;
  impl_->framesMixed = 0;
}

void SoundSystem::catchUp() {
  impl_->makeCurrent();
  impl_->catchUp();
}

void SoundSystem::captureMix(bool on) { impl_->capturing = on; }

std::vector<float> SoundSystem::takeCapturedMix() {
  catchUp();
  return std::exchange(impl_->captured, {});
}

int SoundSystem::soundCount() {
  impl_->makeCurrent();
  impl_->catchUp();
  impl_->reap();
  return static_cast<int>(impl_->sounds.size());
}

int SoundSystem::decodingCount() {
  impl_->makeCurrent();
  impl_->settleFinished();
  return static_cast<int>(impl_->decoding.size());
}

int SoundSystem::transientCount() {
  impl_->makeCurrent();
  impl_->catchUp();
  impl_->reap();
  return static_cast<int>(impl_->transients.size());
}

}  // namespace platform
