// The main menu played headless: hover bands at their exact edges, the held button, the music rule.
#include <gtest/gtest.h>

#include <set>

#include "game_scenario.h"
#include "platform/openal/sound_system.h"
#include "world/game_state.h"

namespace {

// Holding the left button from a neutral corner, the pointer visits every edge of the bands (x 200 and
// 600; the rows Y - 20, which are also the rows Y + 40 of the entry above, and Exit's Y + 40) before
// it enters "Exit" just inside its band. Any edge that counted would choose an entry early.
TEST(MainMenu, HoverBandsExcludeTheirEdgesAndAHeldButtonChoosesOnEntering) {
  scenario::Scenario s;
  s.run.script =
      "@8000 move 100 100\n@8010 press 1\n"
      "@8100 move 200 400\n@8150 move 600 400\n"
      "@8200 move 400 130\n@8250 move 400 190\n@8300 move 400 250\n@8350 move 400 310\n"
      "@8400 move 400 370\n@8450 move 400 430\n"
      "@8500 move 599 371\n";
  std::set<int> chosen;
  s.run.onPresent = [&chosen](replay::Session&) {
    if (MENUCHOICE != 0) chosen.insert(static_cast<int>(MENUCHOICE));
  };
  const auto outcome = scenario::play(s);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(chosen, std::set<int>{5});
  EXPECT_GE(outcome.gameSeconds, 8.5) << "an edge chose an entry before the pointer entered Exit";
  EXPECT_LT(outcome.gameSeconds, 8.6);
}

// Clicks on "Options" during the splash, the loading and the menu's wait for its first frame are all made
// before the player saw a menu: none opens the options screen. A quick click on "Exit" (press and release
// taken by one poll) made once the first frame is up chooses it.
TEST(MainMenu, PressesBeforeItsFirstFrameAreDroppedAndAQuickOneAfterItCounts) {
  scenario::Scenario s;
  s.run.maxSeconds = 30;
  s.run.script =
      "@1500 move 400 225\n@1500 press 1\n@1500 release 1\n"  // during the splash, no gap
      "@3000 press 1\n@3100 release 1\n@4000 press 1\n@6900 release 1\n";
  const auto menuUp = [] { return LOADEREVT != 0 && LOADER == 0; };
  bool clickedWhileWaiting = false;
  long firstMenuFrame = 0;
  float choiceAtFirstFrame = -1;
  s.run.onPoll = [&](replay::Session& session) {
    if (menuUp() && firstMenuFrame == 0 && !clickedWhileWaiting) {
      session.press(1);  // held on into the menu
      clickedWhileWaiting = true;
    }
  };
  s.run.onPresent = [&](replay::Session& session) {
    if (!menuUp() || firstMenuFrame != 0) return;
    firstMenuFrame = session.framesPresented();
    choiceAtFirstFrame = MENUCHOICE;
    session.release(1);
    session.moveTo(400, 415);
    session.press(1);
    session.release(1);
  };
  const auto outcome = scenario::play(s);
  EXPECT_TRUE(clickedWhileWaiting);
  EXPECT_EQ(choiceAtFirstFrame, 0) << "a click made before the menu showed chose an entry";
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(MENUCHOICE, 5);
  EXPECT_LE(outcome.frames, firstMenuFrame + 3) << "the quick click was lost";
}

struct MusicSeen {
  int mostAtOnce = 0;
  std::set<int> tracks;
};

// Watches the three tracks at every poll, through the mixer (no check point, no game code).
void watchMusic(scenario::Scenario& s, MusicSeen& seen) {
  s.run.onPoll = [&seen](replay::Session& session) {
    platform::SoundSystem* mixer = session.backend().sound.get();
    int playing = 0;
    for (int i = 0; i < 3; ++i) {
      if (MUSICS[std::size_t(i)] != 0 && mixer->playing(MUSICS[std::size_t(i)])) {
        ++playing;
        seen.tracks.insert(i);
      }
    }
    seen.mostAtOnce = std::max(seen.mostAtOnce, playing);
  };
}

// "Help" chosen and the menu entered again several times while the button stays down: the track
// started on the first visit goes on, and no second one joins it.
TEST(MainMenu, OneTrackPlaysAcrossVisitsAndNoneWithMusicOff) {
  const char* script =
      "@8000 move 400 280\n@8050 press 1\n@8300 release 1\n"
      "@9000 press 1\n@9050 release 1\n"
      "@12000 move 400 400\n@12050 press 1\n";
  {
    MusicSeen seen;
    scenario::Scenario s;
    s.run.script = script;
    s.run.maxSeconds = 60;
    watchMusic(s, seen);
    const auto outcome = scenario::play(s);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(seen.mostAtOnce, 1);
    EXPECT_EQ(seen.tracks.size(), 1u);
  }
  {
    MusicSeen seen;
    scenario::Scenario s;
    s.run.script = script;
    s.run.maxSeconds = 60;
    s.files = {{"Settings/settings.dat", " 0 \r\n 0 \r\n-1 \r\n 1 \r\n 1 \r\n-1 \r\n 90 \r\n"}};
    watchMusic(s, seen);
    const auto outcome = scenario::play(s);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(seen.mostAtOnce, 0);
  }
}

}  // namespace
