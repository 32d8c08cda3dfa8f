// The mouse queue and key presses of a frame-stamped script, handed out as frames are presented.
#include <gtest/gtest.h>

#include <tuple>

#include "platform/headless/headless_backend.h"
#include "platform/input.h"
#include "platform/input_script.h"
#include "platform/present.h"
#include "platform/text_screen.h"
#include "platform/window.h"

namespace {

using platform::InputEvent;
using platform::headless::HeadlessBackend;

TEST(InputScript, FormatAndParseRoundTrip) {
  const std::vector<InputEvent> events = {
      {0, InputEvent::Kind::Move, 400.5f, 299.25f, 0},
      {3, InputEvent::Kind::Press, 0, 0, 1},
      {3, InputEvent::Kind::Release, 0, 0, 3},
      {12, InputEvent::Kind::Key, 0, 0, 27},
  };
  std::string text = "# a recording\n\n";
  for (const auto& e : events) text += platform::formatInputEvent(e) + "\n";
  const auto parsed = platform::parseInputScript(text);
  ASSERT_TRUE(parsed);
  ASSERT_EQ(parsed->size(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ((*parsed)[i].frame, events[i].frame);
    EXPECT_EQ((*parsed)[i].kind, events[i].kind);
    EXPECT_EQ((*parsed)[i].x, events[i].x);
    EXPECT_EQ((*parsed)[i].y, events[i].y);
    EXPECT_EQ((*parsed)[i].code, events[i].code);
  }
}

TEST(InputScript, MalformedLinesAreRejectedWithTheirNumber) {
  for (const char* bad : {"1 move 3\n", "1 press 4\n", "x key 27\n", "-1 key 27\n", "2 jump 1\n", "2 key 27 28\n",
                          "2 key 0\n"}) {
    SCOPED_TRACE(bad);
    int line = 0;
    EXPECT_FALSE(platform::parseInputScript(std::string("0 move 1 1\n") + bad, &line));
    EXPECT_EQ(line, 2);
  }
}

TEST(ScriptedInput, EventsArriveAtTheirFramesAndTheMouseStateFollowsTheLastOneTaken) {
  HeadlessBackend rt;
  ASSERT_TRUE(rt.playInput("0 move 10 20\n"
                            "1 press 1\n"
                            "1 move 15.5 25\n"
                            "2 release 1\n"
                            "2 press 2\n"
                            "2 press 3\n"));
  EXPECT_TRUE(platform::mouseInput());
  EXPECT_EQ(platform::mouseX(), 10.0f);
  EXPECT_EQ(platform::mouseY(), 20.0f);
  EXPECT_FALSE(platform::mouseInput());  // the press belongs to frame 1
  platform::present();
  EXPECT_TRUE(platform::mouseInput());
  EXPECT_TRUE(platform::mouseButton(1));
  EXPECT_EQ(platform::mouseX(), 10.0f);  // a press keeps the position
  platform::drainMouseEvents();
  EXPECT_EQ(platform::mouseX(), 15.5f);
  EXPECT_TRUE(platform::mouseButton(1));
  platform::present();
  platform::drainMouseEvents();
  EXPECT_FALSE(platform::mouseButton(1));
  EXPECT_TRUE(platform::mouseButton(2));
  EXPECT_TRUE(platform::mouseButton(3));
  EXPECT_EQ(rt.input.pending(), 0u);
  EXPECT_TRUE(rt.errors.errors.empty());
  platform::mouseButton(4);
  EXPECT_EQ(rt.errors.codes(), std::vector<int>{platform::kIllegalFunctionCall});
}

// Clicks whose press and release wait together: each drain stops before the release of a press it took,
// so every click is seen held at one poll and up at the next, at the place it was pressed.
TEST(ScriptedInput, AClickBetweenTwoPollsIsSeenHeldAtTheNextPollAndUpAtTheOneAfter) {
  HeadlessBackend rt;
  ASSERT_TRUE(rt.playInput("0 move 10 20\n0 press 1\n0 release 1\n0 move 30 40\n0 press 3\n0 release 3\n"
                           "0 press 3\n0 release 3\n"));
  const auto poll = [] {
    platform::drainMouseEvents();
    return std::tuple(platform::mouseButton(1), platform::mouseButton(3), platform::mouseX());
  };
  EXPECT_EQ(poll(), std::tuple(true, false, 10.0f));
  EXPECT_EQ(poll(), std::tuple(false, true, 30.0f));
  EXPECT_EQ(poll(), std::tuple(false, true, 30.0f)) << "the second middle click";
  EXPECT_EQ(poll(), std::tuple(false, false, 30.0f));
  EXPECT_EQ(rt.input.pending(), 0u);
  // Taking events one at a time sees every state, as before.
  ASSERT_TRUE(rt.playInput("0 press 2\n0 release 2\n"));
  EXPECT_TRUE(platform::mouseInput() && platform::mouseButton(2));
  EXPECT_TRUE(platform::mouseInput() && !platform::mouseButton(2));
}

// A button held when a screen takes over reads as up until it is released; the next press counts.
TEST(ScriptedInput, AnIgnoredHeldButtonCountsAgainFromItsNextPress) {
  HeadlessBackend rt;
  ASSERT_TRUE(rt.playInput("0 press 1\n0 press 2\n"));
  platform::drainMouseEvents();
  platform::ignoreHeldButtons();
  EXPECT_FALSE(platform::mouseButton(1));
  EXPECT_FALSE(platform::mouseButton(2));
  ASSERT_TRUE(rt.playInput("0 release 1\n0 press 1\n"));
  platform::drainMouseEvents();
  EXPECT_TRUE(platform::mouseButton(1));
  EXPECT_FALSE(platform::mouseButton(2)) << "still the press from before";
}

// Keys already due are dropped, the script's later ones and the test's new ones still come.
TEST(ScriptedInput, ForgettingKeysDropsOnlyThoseAlreadyWaiting) {
  HeadlessBackend rt;
  ASSERT_TRUE(rt.playInput("0 key 27\n0 key 97\n1 key 13\n"));
  rt.keyboard.press('x');
  const auto before = rt.clock.elapsedMs();
  platform::forgetKeys();
  EXPECT_EQ(rt.clock.elapsedMs(), before);
  EXPECT_EQ(platform::readKey(), 0);
  rt.keyboard.press('y');
  EXPECT_EQ(platform::readKey(), 'y');
  platform::present();
  EXPECT_EQ(platform::readKey(), 13);
}

TEST(ScriptedInput, KeysWaitForTheirFrameAndTheTestsOwnKeysStillCome) {
  HeadlessBackend rt;
  ASSERT_TRUE(rt.playInput("1 key 27\n"));
  rt.keyboard.press('a');
  EXPECT_EQ(platform::readKey(), 'a');  // the script's Esc is not due yet
  EXPECT_EQ(platform::readKey(), 0);
  platform::present();
  EXPECT_EQ(platform::readKey(), 27);
  ASSERT_TRUE(rt.playInput("9 key 13\n"));
  EXPECT_EQ(platform::waitKey(), 13);  // a wait takes it at once
}

TEST(WindowRequests, AskingForTheModeInForceDoesNothing) {
  HeadlessBackend rt;
  using platform::ScreenMode;
  platform::setScreenMode(ScreenMode::Stretched);
  platform::setScreenMode(ScreenMode::Stretched);
  EXPECT_EQ(platform::screenMode(), ScreenMode::Stretched);
  EXPECT_EQ(rt.window.modeSwitches, 1);
  platform::setScreenMode(ScreenMode::SquarePixels);
  platform::setScreenMode(ScreenMode::Windowed);
  EXPECT_EQ(rt.window.modeSwitches, 3);
}

TEST(WindowRequests, IconKeepsTheImagesTransparency) {
  HeadlessBackend rt;
  const auto image = platform::createImage(2, 1);
  platform::setPixel(image, 0, 0, platform::rgb(255, 255, 255));
  platform::setPixel(image, 1, 0, platform::rgb(10, 20, 30));
  platform::makeColourTransparent(image, platform::rgb(255, 255, 255));
  platform::setWindowIcon(image);
  platform::freeImage(image);
  EXPECT_EQ(rt.window.icon, (std::vector<std::uint32_t>{0x00FFFFFFu, platform::rgb(10, 20, 30)}));
  platform::setWindowTitle("Vorlunde");
  EXPECT_EQ(rt.window.title, "Vorlunde");
}

}  // namespace
