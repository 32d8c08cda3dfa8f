// The real window under Xvfb: what it shows (screen, hardware images in order, both full-screen modes),
// the pointer, buttons and keys it passes on, the error report, recording, and the close box.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/headless/headless_backend.h"
#include "platform/input.h"
#include "platform/input_script.h"
#include "platform/present.h"
#include "platform/text_screen.h"
#include "x_session.h"

namespace {

using namespace window_test;

// Colours the demo draws (see src/demo/demo.cpp).
constexpr unsigned kTopLeft = 0x142850, kTopRight = 0x502814, kBottomLeft = 0x285014;
constexpr unsigned kRed = 0xFF0000;

int channel(unsigned c, int shift) { return int((c >> shift) & 255); }

// Every channel within `tolerance` of the expected colour.
::testing::AssertionResult near(unsigned got, unsigned want, int tolerance = 2) {
  for (int shift : {16, 8, 0})
    if (std::abs(channel(got, shift) - channel(want, shift)) > tolerance)
      return ::testing::AssertionFailure() << std::hex << "got 0x" << got << ", want 0x" << want;
  return ::testing::AssertionSuccess();
}

// Half-transparent green (alpha 128) over an opaque colour, as the blend rule gives it.
unsigned greenOver(unsigned below) {
  auto mix = [](int s, int d) { return (s * 128 + d * 127 + 127) / 255; };
  return unsigned(mix(0, channel(below, 16))) << 16 | unsigned(mix(255, channel(below, 8))) << 8 |
         unsigned(mix(0, channel(below, 0)));
}

// Screenshots until `ready` holds for one (the window draws on its own thread, later under load),
// at most for a minute; the last one either way.
template <class Ready>
Screenshot screenshotWhen(Ready ready) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    Screenshot shot = screenshot();
    if ((!shot.pixels.empty() && ready(shot)) || std::chrono::steady_clock::now() > deadline) return shot;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

struct Session {
  XServer x;
  Demo demo;
  Session(int w, int h, std::vector<std::string> args) : x(w, h), demo(std::move(args)) {}
};

TEST(Window, ShowsTheScreenPixelForPixelWithHardwareImagesInPlacementOrder) {
  Session s(1024, 768, {"--report"});
  ASSERT_TRUE(s.x.ok());
  ASSERT_TRUE(s.demo.waitFor("ready"));
  const Screenshot shot = screenshot();  // the window has shown the first frame before "ready"
  ASSERT_EQ(shot.width, 1024);
  EXPECT_TRUE(near(shot.at(100, 100), kTopLeft, 0));
  EXPECT_TRUE(near(shot.at(799, 0), kTopRight, 0));
  EXPECT_TRUE(near(shot.at(30, 330), kBottomLeft, 0));
  EXPECT_TRUE(near(shot.at(520, 120), kRed, 0));                // red alone
  EXPECT_TRUE(near(shot.at(575, 175), greenOver(kRed)));        // green placed after red: on top
  EXPECT_TRUE(near(shot.at(620, 220), greenOver(kTopRight)));   // green over the screen
  // Exact edges: corners are inclusive.
  EXPECT_TRUE(near(shot.at(500, 100), kRed, 0));
  EXPECT_TRUE(near(shot.at(499, 100), kTopRight, 0));
  EXPECT_TRUE(near(shot.at(649, 249), greenOver(kTopRight)));
  EXPECT_TRUE(near(shot.at(650, 249), kTopRight, 0));
  EXPECT_TRUE(near(shot.at(649, 250), kTopRight, 0));
  EXPECT_TRUE(near(shot.at(900, 700), 0x000000, 0));            // beyond the window
  EXPECT_TRUE(near(shot.at(800, 10), 0x000000, 0));
}

TEST(Window, PointerButtonsAndKeysArriveInScreenPixels) {
  Session s(1024, 768, {"--report"});
  ASSERT_TRUE(s.x.ok());
  ASSERT_TRUE(s.demo.waitFor("ready"));
  ASSERT_TRUE(sh("xdotool mousemove 123 234"));
  EXPECT_TRUE(s.demo.waitFor("mouse 123.000 234.000 0"));
  // X numbers the buttons left 1, middle 2, right 3; the runtime's buttons are 1 left, 2 right, 3 middle.
  const std::pair<int, std::string> clicks[] = {{1, "1"}, {3, "2"}, {2, "4"}};
  for (const auto& [xButton, held] : clicks) {
    SCOPED_TRACE(xButton);
    ASSERT_TRUE(sh("xdotool click " + std::to_string(xButton)));
    EXPECT_TRUE(s.demo.waitFor("mouse 123.000 234.000 " + held));
    EXPECT_TRUE(s.demo.waitFor("mouse 123.000 234.000 0"));
  }
  ASSERT_TRUE(sh("xdotool key a Return BackSpace"));
  EXPECT_TRUE(s.demo.waitFor("key 97"));
  EXPECT_TRUE(s.demo.waitFor("key 13"));
  EXPECT_TRUE(s.demo.waitFor("key 8"));
  // The demo's pointer follows: the centre of its white cross sits on the pointer.
  const Screenshot shot = screenshotWhen([](const Screenshot& candidate) { return candidate.at(123, 234) == 0xFFFFFF; });
  ASSERT_FALSE(shot.pixels.empty());
  EXPECT_TRUE(near(shot.at(123, 234), 0xFFFFFF, 0));
  EXPECT_TRUE(near(shot.at(123, 230), 0xFFFFFF, 0));
  ASSERT_TRUE(sh("xdotool key Escape"));
  EXPECT_TRUE(s.demo.waitFor("key 27"));
  EXPECT_EQ(s.demo.exitStatus(), 0);
}

// A window the player makes larger (maximises, or the desktop gives it the whole screen) shows the picture
// pixel for pixel in its middle over black, and the pointer maps back from there.
TEST(Window, AnEnlargedWindowCentresThePicturePixelForPixel) {
  Session s(1024, 768, {"--report"});
  ASSERT_TRUE(s.x.ok());
  ASSERT_TRUE(s.demo.waitFor("ready"));
  ASSERT_TRUE(sh("xdotool search --name 'Vorlunde demo' windowmove 0 0 windowsize 1024 768"));
  constexpr int dx = (1024 - 800) / 2, dy = (768 - 600) / 2;
  const Screenshot shot = screenshotWhen([&](const Screenshot& candidate) { return near(candidate.at(dx + 799, dy), kTopRight, 0); });
  ASSERT_EQ(shot.width, 1024);
  EXPECT_TRUE(near(shot.at(dx + 100, dy + 100), kTopLeft, 0));
  EXPECT_TRUE(near(shot.at(dx + 30, dy + 330), kBottomLeft, 0));
  EXPECT_TRUE(near(shot.at(dx + 500, dy + 100), kRed, 0));
  EXPECT_TRUE(near(shot.at(dx + 499, dy + 100), kTopRight, 0));
  EXPECT_TRUE(near(shot.at(dx + 575, dy + 175), greenOver(kRed)));
  for (const auto& [x, y] : {std::pair{dx - 1, dy + 100}, {dx + 100, dy - 1}, {dx + 800, dy + 10}, {dx + 10, dy + 600}})
    EXPECT_TRUE(near(shot.at(x, y), 0x000000, 0)) << x << "," << y;
  ASSERT_TRUE(sh("xdotool mousemove " + std::to_string(dx + 123) + " " + std::to_string(dy + 234)));
  EXPECT_TRUE(s.demo.waitFor("mouse 123.000 234.000 0"));
}

// Full screen on a 1600 x 900 monitor: stretched is 2 x 1.5; square pixels is 1.5 both ways, centred
// between two 200-pixel bars.
struct ModeCase {
  const char* mode;
  double scaleX, scaleY, offsetX;
};

TEST(Window, FullScreenModesScaleThePictureAndMapThePointerBack) {
  for (const ModeCase& m : {ModeCase{"1", 2.0, 1.5, 0}, ModeCase{"2", 1.5, 1.5, 200}}) {
    SCOPED_TRACE(m.mode);
    Session s(1600, 900, {"--report", "--mode", m.mode});
    ASSERT_TRUE(s.x.ok());
    ASSERT_TRUE(s.demo.waitFor("ready"));
    auto at = [&](const Screenshot& shot, double x, double y) {
      return shot.at(int(m.offsetX + x * m.scaleX), int(y * m.scaleY));
    };
    // The switch to full screen completes on the window thread, after the first frame.
    const Screenshot shot = screenshotWhen([&](const Screenshot& candidate) { return near(at(candidate, 700, 50), kTopRight); });
    ASSERT_EQ(shot.width, 1600);
    EXPECT_TRUE(near(at(shot, 100, 100), kTopLeft));
    EXPECT_TRUE(near(at(shot, 700, 50), kTopRight));
    EXPECT_TRUE(near(at(shot, 520, 120), kRed));
    EXPECT_TRUE(near(at(shot, 575, 175), greenOver(kRed)));
    if (m.offsetX > 0) {
      EXPECT_TRUE(near(shot.at(100, 450), 0x000000, 0));  // the bars
      EXPECT_TRUE(near(shot.at(1500, 450), 0x000000, 0));
    } else {
      EXPECT_TRUE(near(shot.at(1599, 899), 0x3C3C3C, 0));  // the picture reaches the corner
    }
    // A window pixel maps back to a fractional screen-image position.
    ASSERT_TRUE(sh("xdotool mousemove 350 151"));
    char expected[64];
    std::snprintf(expected, sizeof expected, "mouse %.3f %.3f 0", (350 - m.offsetX) / m.scaleX, 151 / m.scaleY);
    EXPECT_TRUE(s.demo.waitFor(expected)) << expected;
  }
}

TEST(Window, ErrorReportAsksAndTheAnswerDecides) {
  for (const char* answer : {"y", "n"}) {
    SCOPED_TRACE(answer);
    Session s(1024, 768, {"--error"});
    ASSERT_TRUE(s.x.ok());
    ASSERT_TRUE(s.demo.waitFor("ready"));
    // The report's box over the middle of the frame.
    const Screenshot shot = screenshotWhen([](const Screenshot& candidate) { return near(candidate.at(400, 300), 0x000073, 1); });
    ASSERT_FALSE(shot.pixels.empty());
    EXPECT_TRUE(near(shot.at(400, 300), 0x000073, 1));
    ASSERT_TRUE(sh("xdotool key x"));                   // not an answer
    ASSERT_TRUE(sh(std::string("xdotool key ") + answer));
    if (answer[0] == 'y') {
      EXPECT_TRUE(s.demo.waitFor("continued"));
      ASSERT_TRUE(sh("xdotool key Escape"));
      EXPECT_EQ(s.demo.exitStatus(), 0);
    } else {
      EXPECT_EQ(s.demo.exitStatus(), 2);  // declined: the program ends as a failure
    }
  }
}

// Any white pixel in the rectangle: text of the built-in font drawn there.
bool hasText(const Screenshot& shot, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (shot.at(x, y) == 0xFFFFFF) return true;
  return false;
}

TEST(Window, TextScreenEchoesTheTypedLineAndTheEndWaitsForAKey) {
  Session s(1024, 768, {"--prompt"});
  ASSERT_TRUE(s.x.ok());
  ASSERT_TRUE(s.demo.waitFor("ready"));
  ASSERT_TRUE(sh("xdotool type yes"));
  ASSERT_TRUE(sh("xdotool key Return"));
  EXPECT_TRUE(s.demo.waitFor("answer yes"));
  // The question takes 52 columns of 8 pixels; the echoed answer follows it on the first row, and the
  // end operation writes on the last row.
  const Screenshot shot =
      screenshotWhen([](const Screenshot& candidate) { return hasText(candidate, 0, 576, 199, 591); });
  ASSERT_FALSE(shot.pixels.empty());
  EXPECT_TRUE(hasText(shot, 0, 0, 415, 15));
  EXPECT_TRUE(hasText(shot, 416, 0, 439, 15));
  EXPECT_FALSE(hasText(shot, 448, 0, 799, 15));
  EXPECT_TRUE(hasText(shot, 0, 576, 199, 591));
  EXPECT_EQ(s.demo.exitStatus(300), -1);  // still waiting for the key
  ASSERT_TRUE(sh("xdotool key space"));
  EXPECT_EQ(s.demo.exitStatus(), 0);
}

TEST(Window, TitleAndIconReachTheWindowAndTheCloseBoxEndsWithStatusZero) {
  Session s(1024, 768, {});
  ASSERT_TRUE(s.x.ok());
  ASSERT_TRUE(s.demo.waitFor("ready"));
  // The icon property: width, height, then the pixels (a transparent corner, an opaque yellow middle).
  const std::string icon =
      capture("xprop -name 'Vorlunde demo' -f _NET_WM_ICON 32c ' = $0+' _NET_WM_ICON");
  EXPECT_NE(icon.find("= 16, 16, 16777215, "), std::string::npos) << icon;  // 0x00FFFFFF
  EXPECT_NE(icon.find(" 4294952960,"), std::string::npos) << icon;          // 0xFFFFC800
  ASSERT_TRUE(requestClose("Vorlunde demo"));
  EXPECT_EQ(s.demo.exitStatus(), 0);
}

TEST(Window, RecordsInputAsAFrameStampedScript) {
  const auto path = std::filesystem::temp_directory_path() / ("vorlunde_record_" + std::to_string(::getpid()));
  {
    Session s(1024, 768, {"--report", "--record", path.string()});
    ASSERT_TRUE(s.x.ok());
    ASSERT_TRUE(s.demo.waitFor("ready"));
    ASSERT_TRUE(sh("xdotool mousemove 40 50 click 1"));
    ASSERT_TRUE(s.demo.waitFor("mouse 40.000 50.000 0"));
    ASSERT_TRUE(sh("xdotool key Escape"));
    ASSERT_EQ(s.demo.exitStatus(), 0);
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(path);
  const auto events = platform::parseInputScript(text.str());
  ASSERT_TRUE(events) << text.str();
  using Kind = platform::InputEvent::Kind;
  std::vector<Kind> kinds;
  long lastFrame = 0;
  for (const auto& e : *events) {
    if (e.kind != Kind::Move || kinds.empty() || kinds.back() != Kind::Move) kinds.push_back(e.kind);
    EXPECT_GE(e.frame, lastFrame);  // stamped with the frames presented so far, in order
    lastFrame = e.frame;
  }
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Move, Kind::Press, Kind::Move, Kind::Release, Kind::Key}));
  EXPECT_GE(lastFrame, 1);
  EXPECT_EQ(events->back().code, 27);

  // The same script replays on the headless backend: the click at (40, 50), then Esc, frame by frame.
  platform::headless::HeadlessBackend rt;
  ASSERT_TRUE(rt.playInput(text.str()));
  bool clicked = false;
  int key = 0;
  for (long frame = 0; frame <= lastFrame && !key; ++frame) {
    while (platform::mouseInput())
      clicked = clicked || (platform::mouseButton(1) && platform::mouseX() == 40.0f && platform::mouseY() == 50.0f);
    key = platform::readKey();
    platform::present();
  }
  EXPECT_TRUE(clicked);
  EXPECT_EQ(key, 27);
}

}  // namespace
