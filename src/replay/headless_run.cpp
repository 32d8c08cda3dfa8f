// Running the game on the headless backend and collecting what a tester looks at.
#include "replay/headless_run.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/backend.h"
#include "platform/present.h"
#include "replay/video_export.h"
#include "shell/run_game.h"
#include "shell/run_journal.h"
#include "world/game_state.h"
#include "world/settings.h"

namespace replay {
namespace {

using platform::InputEvent;

// Stamped 0: handed out at the next poll, behind anything already queued.
void queue(platform::headless::HeadlessBackend& backend, InputEvent::Kind kind, float x, float y, int code) {
  backend.input.add(InputEvent{0, kind, x, y, code});
}

std::string baseName(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The length of the well-formed UTF-8 sequence that starts `text`, 0 when it starts with none.
std::size_t utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

// A JSON string. Error details can carry names read from outside files, in any encoding: a byte that
// starts no well-formed UTF-8 sequence is written as the Latin-1 character of that byte, so the line
// stays valid JSON.
void appendString(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t sequence = c >= 0x80 ? utf8SequenceLength(text.substr(i)) : 0;
    if (sequence > 0) {
      out += text.substr(i, sequence);
      i += sequence;
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 32 || c >= 0x80) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  out += '"';
}

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The journal's clock readings carry the recorded machine's own start; game time on the virtual clock
// follows them from its own, so the mix keeps pace with the run. A reading more than a minute after the
// one before (a machine that slept) moves the mix a minute: there was nothing to hear meanwhile.
int replayJournal(platform::headless::HeadlessBackend& backend, const RunOptions& options, RunResult& result) {
  static constexpr std::int64_t kLongestStepMs = 60'000;
  std::optional<std::int64_t> last;
  auto follow = [&backend, &last](std::int64_t ms) {
    const std::int64_t step = last ? std::clamp<std::int64_t>(ms - *last, 0, kLongestStepMs) : 0;
    last = ms;
    if (step > 0) backend.clock.jumpTo(backend.clock.nowMs() + step);
  };
  platform::journal::Player player(options.journal, follow);
  const int status = shell::runGame(options.journal->header().arguments);
  result.replay = player.finish(status);
  return status;
}

}  // namespace

void Session::moveTo(float x, float y) { queue(backend_, InputEvent::Kind::Move, x, y, 0); }
void Session::press(int button) { queue(backend_, InputEvent::Kind::Press, 0, 0, button); }
void Session::release(int button) { queue(backend_, InputEvent::Kind::Release, 0, 0, button); }
void Session::key(int code) { queue(backend_, InputEvent::Kind::Key, 0, 0, code); }

RunResult runHeadless(const RunOptions& options) {
  RunResult result;
  platform::headless::HeadlessBackend backend;
  Session session(backend);

  if (!backend.input.load(options.script, &result.badScriptLine)) {
    result.badScript = true;
    return result;
  }
  platform::backend().keyboard = &backend.input;  // script keys, then the session's, then none
  // A limit too long to count in milliseconds (1e300, infinity) is no limit at all.
  const double limitMs = options.maxSeconds * 1000;
  if (limitMs < 9.0e18) backend.clock.setLimitMs(static_cast<std::int64_t>(limitMs));
  // The game seeds its random numbers from the time of day: a fixed day unless the run picks another.
  if (options.seed != 0) backend.clock.setTimeOfDayUs(static_cast<std::int64_t>(options.seed));
  if (options.endOnError) backend.errors.decide = [](const platform::RuntimeError&) { return platform::ErrorDecision::End; };
  const bool keepMix = (options.captureSound || options.video) && backend.sound;
  if (keepMix) backend.sound->captureMix(true);
  // A video takes the mix as the run goes, so its sound stays beside its pictures in the file.
  const auto passMix = [&] {
    if (!keepMix) return;
    const std::vector<float> mix = backend.sound->takeCapturedMix();
    if (options.video) options.video->heard(mix);
    if (options.captureSound) result.sound.insert(result.sound.end(), mix.begin(), mix.end());
  };

  backend.display.keepLastFrame = false;  // only the frames asked for are composed
  backend.display.onPresent = [&](const platform::PresentedFrame& frame, int number) {
    if (options.keepFrames.contains(number)) {
      std::vector<std::uint32_t> pixels(frame.screen, frame.screen + std::size_t(frame.width) * std::size_t(frame.height));
      platform::composeFrame(frame, pixels.data());
      result.keptFrames.emplace(number, std::move(pixels));
    }
    if (options.video) {
      passMix();
      options.video->presented(frame, backend.clock.elapsedMs(), W.FRAMERATE);
    }
    if (options.onPresent) options.onPresent(session);
  };
  if (options.onPoll) backend.input.onPoll = [&] { options.onPoll(session); };

  if (options.journal) {
    result.exitStatus = replayJournal(backend, options, result);
  } else if (!options.recordJournal.empty()) {
    std::vector<std::string> startFiles(shell::kStartFiles.begin(), shell::kStartFiles.end());
    platform::journal::Recorder recorder(options.recordJournal, options.buildIdentity, options.arguments, startFiles);
    result.exitStatus = shell::runGame(options.arguments);
    const bool timeRanOut = result.exitStatus == platform::headless::VirtualClock::kExitTimeLimit &&
                            backend.clock.limited() && backend.clock.elapsedMs() > static_cast<std::int64_t>(limitMs);
    recorder.finish(result.exitStatus, timeRanOut);
  } else {
    result.exitStatus = shell::runGame(options.arguments);
  }

  result.frames = backend.display.presentCount();
  result.gameSeconds = static_cast<double>(backend.clock.elapsedMs()) / 1000.0;
  for (const platform::RuntimeError& e : backend.errors.errors) {
    result.errors.push_back({e.code, baseName(e.where.file_name()), static_cast<unsigned>(e.where.line()), e.detail});
  }
  passMix();
  if (options.video) options.video->finish(backend.clock.elapsedMs());
  return result;
}

std::string stateJson(const RunResult& result) {
  std::string out = "{\"exit\":" + std::to_string(result.exitStatus);
  out += ",\"frames\":" + std::to_string(result.frames);
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", result.gameSeconds);  // the clock counts whole milliseconds
  out += ",\"game_seconds\":";
  out += seconds;
  out += ",\"errors\":[";
  for (std::size_t i = 0; i < result.errors.size(); ++i) {
    const ReportedError& e = result.errors[i];
    if (i > 0) out += ',';
    out += "{\"number\":" + std::to_string(e.code) + ",\"where\":";
    appendString(out, e.file + ":" + std::to_string(e.line));
    out += ",\"detail\":";
    appendString(out, e.detail);
    out += '}';
  }
  out += "],\"LEVELSTAGE\":" + std::to_string(LEVELSTAGE);
  out += ",\"CURRENTSCORE\":" + std::to_string(CURRENTSCORE);
  out += ",\"HIGHSCORE\":" + std::to_string(HIGHSCORE);
  out += ",\"SECONDS\":" + std::to_string(SECONDS);
  out += ",\"W\":{\"FULLSCREEN\":" + std::to_string(W.FULLSCREEN);
  out += ",\"MUSIC\":" + std::to_string(W.MUSIC);
  out += ",\"SFX\":" + std::to_string(W.SFX);
  out += ",\"MUSICVOLUME\":" + number(W.MUSICVOLUME);
  out += ",\"SFXVOLUME\":" + number(W.SFXVOLUME);
  out += ",\"SOUND3D\":" + std::to_string(W.SOUND3D);
  out += ",\"FRAMERATE\":" + std::to_string(W.FRAMERATE);
  out += '}';
  if (result.replay) {
    const platform::journal::ReplayOutcome& r = *result.replay;
    out += ",\"journal\":";
    out += r.matched ? "\"matched\"" : r.divergedAt ? "\"diverged\"" : r.ended ? "\"ended\"" : "\"damaged\"";
  }
  out += '}';
  return out;
}

}  // namespace replay
