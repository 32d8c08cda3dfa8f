// Turning the fuzzer's bytes into a player's session, and recorded scripts into such bytes.
#include "game_input_bytes.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace game_fuzz {
namespace {

using Kind = platform::InputEvent::Kind;

constexpr int kStartUnitMs = 40;
constexpr int kFrameMs = 11;  // a frame stamp of a recorded script, at the default 90 frames a second

// Keys the game reacts to: Esc, Enter, the reset prompt's answers, and a few it must shrug off.
constexpr std::array<int, 11> kKeys{27, 13, 'y', 'Y', 'n', 'N', ' ', 8, 'a', '1', 9};

struct Spot {
  int x, y;
};
// Inside the main menu's five entries, the options screen's eleven items, the pause menu's four, and the
// middle of the screen.
constexpr std::array<Spot, 21> kSpots{{
    {400, 160}, {400, 220}, {400, 280}, {400, 340}, {400, 400},
    {300, 125}, {300, 159}, {300, 193}, {300, 227}, {300, 261}, {300, 295}, {300, 329}, {300, 363},
    {400, 397}, {400, 431}, {400, 465},
    {300, 244}, {300, 278}, {300, 312}, {400, 346},
    {400, 300},
}};

int gapOf(int code) {
  if (code < 8) return code;                     // 0-7 ms: presses quicker than a poll
  if (code < 16) return (code - 7) * 15;         // 15-120 ms
  if (code < 24) return (code - 15) * 150;       // 150-1200 ms
  return (code - 23) * 1500;                     // 1.5-12 s: enough to let a stage's clock run out
}

int nearestGapCode(std::int64_t ms) {
  int best = 0;
  for (int code = 1; code < 32; ++code)
    if (std::llabs(gapOf(code) - ms) < std::llabs(gapOf(best) - ms)) best = code;
  return best;
}

platform::InputEvent event(std::int64_t ms, Kind kind, float x, float y, int code) {
  platform::InputEvent e;
  e.frame = static_cast<long>(ms);
  e.atMs = true;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.code = code;
  return e;
}

}  // namespace

Session decode(std::span<const std::uint8_t> bytes) {
  Session session;
  const auto header = [&](std::size_t i) -> int { return i < bytes.size() ? bytes[i] : 0; };
  const int folder = header(0), detail = header(1);
  Setup& setup = session.setup;
  setup.stageFolder = folder & 7;
  if ((folder >> 3 & 3) != 0) {
    setup.saveStage = detail % 15 + 1;
    setup.highScore = (detail * 97) % 4000;
  }
  setup.arguments = folder >> 5 & 3;
  if (folder & 0x80) setup.settings = detail;
  setup.seed = static_cast<std::uint64_t>(header(3)) * 1'000'000'007ULL;

  std::int64_t now = std::int64_t(header(2)) * kStartUnitMs;
  for (std::size_t i = 4; i + 4 <= bytes.size(); i += 4) {
    const int op = bytes[i], a = bytes[i + 1], b = bytes[i + 2], c = bytes[i + 3];
    now += gapOf(op >> 3);
    const int button = a % 3 + 1;
    auto& out = session.events;
    switch (op & 7) {
      case 0:
      case 1:
      case 2:
        out.push_back(event(now, Kind::Move, float(4 * a + (c & 3) - 112), float(3 * b + (c >> 2 & 3) - 100), 0));
        break;
      case 3: out.push_back(event(now, Kind::Press, 0, 0, button)); break;
      case 4: out.push_back(event(now, Kind::Release, 0, 0, button)); break;
      case 5:
        out.push_back(event(now, Kind::Press, 0, 0, button));
        out.push_back(event(now + b % 8, Kind::Release, 0, 0, button));
        break;
      case 6:
        out.push_back(event(now, Kind::Key, 0, 0, b < 128 ? kKeys[std::size_t(a) % kKeys.size()] : std::max(a, 1)));
        break;
      default: {
        const Spot spot = kSpots[std::size_t(a) % kSpots.size()];
        out.push_back(event(now, Kind::Move, float(spot.x + c - 128), float(spot.y), 0));
        break;
      }
    }
    session.lastMs = out.back().frame;
  }
  return session;
}

std::vector<std::uint8_t> encode(const std::vector<platform::InputEvent>& events, std::uint8_t folder,
                                 std::uint8_t detail) {
  const auto msOf = [](const platform::InputEvent& e) -> std::int64_t { return e.atMs ? e.frame : e.frame * kFrameMs; };
  const std::int64_t first = events.empty() ? 0 : std::min<std::int64_t>(msOf(events.front()), 255 * kStartUnitMs);
  std::vector<std::uint8_t> bytes{folder, detail, static_cast<std::uint8_t>(first / kStartUnitMs), 0};
  std::int64_t now = bytes[2] * kStartUnitMs;
  std::uint8_t lastA = 128, lastB = 100, lastC = 0;  // the pointer's place, for the steps that only pass time
  for (const platform::InputEvent& e : events) {
    const std::int64_t at = std::max(msOf(e), now);
    // Pauses longer than the longest step are made of moves that stay where the pointer is.
    while (at - now > gapOf(31)) {
      now += gapOf(31);
      bytes.insert(bytes.end(), {std::uint8_t(31 << 3), lastA, lastB, lastC});
    }
    const int gap = nearestGapCode(at - now);
    now += gapOf(gap);
    const auto op = [gap](int kind) { return static_cast<std::uint8_t>(gap << 3 | kind); };
    switch (e.kind) {
      case Kind::Move: {
        const int x = std::clamp(int(e.x) + 112, 0, 1023), y = std::clamp(int(e.y) + 100, 0, 767);
        lastA = std::uint8_t(x >> 2);
        lastB = std::uint8_t(y / 3);
        lastC = std::uint8_t((x & 3) | (y % 3) << 2);
        bytes.insert(bytes.end(), {op(0), lastA, lastB, lastC});
        break;
      }
      case Kind::Press: bytes.insert(bytes.end(), {op(3), std::uint8_t(e.code - 1), 0, 0}); break;
      case Kind::Release: bytes.insert(bytes.end(), {op(4), std::uint8_t(e.code - 1), 0, 0}); break;
      case Kind::Key: {
        const auto known = std::find(kKeys.begin(), kKeys.end(), e.code);
        if (known != kKeys.end()) {
          bytes.insert(bytes.end(), {op(6), std::uint8_t(known - kKeys.begin()), 0, 0});
        } else if (e.code > 0 && e.code < 256) {
          bytes.insert(bytes.end(), {op(6), std::uint8_t(e.code), 128, 0});
        }
        break;
      }
    }
  }
  return bytes;
}

std::string scriptText(const Session& session) {
  std::string text;
  for (const platform::InputEvent& e : session.events) {
    text += platform::formatInputEvent(e);
    text += '\n';
  }
  return text;
}

}  // namespace game_fuzz
