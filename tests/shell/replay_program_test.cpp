// The vorlunde_replay program from the outside: its command line, exit status, JSON line and PNG frames.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game_scenario.h"

namespace {

struct Ran {
  int status = -1;
  std::string output;
};

Ran replay(const std::string& arguments) {
  Ran ran;
  std::FILE* pipe = popen((std::string(VORLUNDE_REPLAY) + " " + arguments + " 2>/dev/null").c_str(), "r");
  if (!pipe) return ran;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) ran.output.append(buffer, n);
  const int raw = pclose(pipe);
  ran.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return ran;
}

TEST(ReplayProgram, PlaysAScriptPrintsTheStateAndWritesTheFramesAsked) {
  scenario::GameFolder folder;
  std::ofstream("exit.script") << "# Exit from the menu\n@8000 move 400 400\n@8100 press 1\n";
  const Ran ran = replay("--script exit.script --png-at 200,400 frames");
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(std::count(ran.output.begin(), ran.output.end(), '\n'), 1) << ran.output;
  for (const char* part : {"{\"exit\":1,", "\"errors\":[]", "\"LEVELSTAGE\":0", "\"HIGHSCORE\":0",
                           "\"W\":{\"FULLSCREEN\":0,\"MUSIC\":-1,\"SFX\":-1,\"MUSICVOLUME\":1,\"SFXVOLUME\":1,"
                           "\"SOUND3D\":-1,\"FRAMERATE\":90}}"}) {
    EXPECT_NE(ran.output.find(part), std::string::npos) << part << " in " << ran.output;
  }
  EXPECT_TRUE(std::filesystem::exists("frames/frame_200.png"));
  EXPECT_TRUE(std::filesystem::exists("frames/frame_400.png"));
  EXPECT_TRUE(std::filesystem::exists("Settings/settings.dat"));
}

TEST(ReplayProgram, StopsWithStatus3WhenItsGameTimeRunsOut) {
  scenario::GameFolder folder;
  const Ran ran = replay("--max-seconds 3 --seed 12345");
  EXPECT_EQ(ran.status, 3);
  EXPECT_NE(ran.output.find("\"exit\":3,"), std::string::npos) << ran.output;
  EXPECT_NE(ran.output.find("\"game_seconds\":3.001,"), std::string::npos) << ran.output;
}

// However long the limit, the game plays to its own end.
TEST(ReplayProgram, AnyLongTimeLimitLetsTheGameRunToItsEnd) {
  scenario::GameFolder folder;
  std::ofstream("exit.script") << "@8000 move 400 400\n@8100 press 1\n";
  for (const char* limit : {"600", "1e15", "1e300", "inf"}) {
    EXPECT_EQ(replay(std::string("--script exit.script --max-seconds ") + limit).status, 1) << limit;
  }
}

// Error details can carry names read from outside files, in any encoding: the line stays valid JSON,
// well-formed UTF-8 passing through and any other byte written as its Latin-1 character.
TEST(ReplayProgram, ErrorDetailsInAnyEncodingStayValidJson) {
  {
    // A downloaded stage whose background is named in Latin-1: its report names the picture.
    scenario::GameFolder folder({{"Stages/Stage1.dat", " 1 \r\n 1 \r\n 20 \r\n 0 \r\nH\xfcgel.jpg \r\n"},
                                 {"Stages/Stage1.lvl", "bird \r\n 0 \r\n 200 \r\n 1 \r\n 1 \r\n"}},
                                {"Stages/Stage1.dat", "Stages/Stage1.lvl"});
    std::ofstream("play.script") << "@8000 move 400 165\n@8000 press 1\n@8013 release 1\n";
    const Ran ran = replay("--script play.script --max-seconds 10 --seed 777");
    EXPECT_NE(ran.output.find(R"(Images\\H\u00fcgel.jpg)"), std::string::npos) << ran.output;
    EXPECT_TRUE(std::none_of(ran.output.begin(), ran.output.end(), [](char c) { return c & 0x80; }));
  }
  replay::RunResult result;
  result.errors.push_back({53, "a.cpp", 1, "Images\\H\xfcgel \"1\".png"});
  result.errors.push_back({258, "b.cpp", 2, "H\xc3\xbcgel \xe2\x82\xac\x01"});
  // Cut short, a surrogate, beyond U+10FFFF, an overlong form.
  result.errors.push_back({258, "c.cpp", 3, "\xc3 \xed\xa0\x80 \xf4\x90\x80\x80 \xc0\xaf"});
  const std::string json = replay::stateJson(result);
  EXPECT_NE(json.find(R"("Images\\H\u00fcgel \"1\".png")"), std::string::npos) << json;
  EXPECT_NE(json.find("\"H\xc3\xbcgel \xe2\x82\xac\\u0001\""), std::string::npos) << json;
  EXPECT_NE(json.find(R"("\u00c3 \u00ed\u00a0\u0080 \u00f4\u0090\u0080\u0080 \u00c0\u00af")"), std::string::npos)
      << json;
}

// The mix on game time: ten seconds of the menu with its music, as 32-bit float stereo at the mixer's rate.
TEST(ReplayProgram, WritesWhatTheRunHeardAsAWavFile) {
  scenario::GameFolder folder;
  EXPECT_EQ(replay("--max-seconds 10 --wav heard.wav").status, 3);
  std::ifstream in("heard.wav", std::ios::binary);
  const std::string wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(wav.size(), 58u);
  const auto le = [&](std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(wav[at + std::size_t(i)]);
    return v;
  };
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(le(4, 4), wav.size() - 8);
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(le(20, 2), 3u);  // float samples
  EXPECT_EQ(le(22, 2), 2u);
  EXPECT_EQ(le(24, 4), 44100u);
  EXPECT_EQ(wav.substr(50, 4), "data");
  const std::uint32_t frames = le(54, 4) / 8;
  EXPECT_EQ(le(46, 4), frames);
  EXPECT_NEAR(frames / 44100.0, 10.0, 0.01);
  float loudest = 0;
  for (std::size_t at = 58; at + 4 <= wav.size(); at += 4) {
    float sample;
    std::memcpy(&sample, wav.data() + at, 4);
    loudest = std::max(loudest, std::abs(sample));
  }
  EXPECT_GT(loudest, 0.05f) << "the menu's music";
}

TEST(ReplayProgram, RefusesABadScriptLine) {
  scenario::GameFolder folder;
  std::ofstream("bad.script") << "10 move 1 2\n11 jump 3\n";
  EXPECT_EQ(replay("--script bad.script").status, 64);
  EXPECT_EQ(replay("--on-error maybe").status, 64);
}

}  // namespace
