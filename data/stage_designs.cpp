// The fourteen stages: a curve from a few slow birds over the meadow to a storm of jets.
//
// Speeds are whole pixels per frame: the game rounds every step to a whole pixel, so a fractional speed
// plays as the nearest whole one (2.5 as 2) and anything up to 0.5 never moves. At the default 90 frames a
// second, speed 1 crosses the screen in about nine seconds and speed 6 in a second and a half.
// Heights keep every sprite whole between the top of the screen and the head-up display (row 520):
// birds, crows and jets between 43 and 478, eagles between 20 and 500.
#include "stage_designs.h"

#include <algorithm>

namespace stages {

namespace {
constexpr Side L = Side::Left;
constexpr Side R = Side::Right;
constexpr Side AL = Side::AlternateLeft;
constexpr Side AR = Side::AlternateRight;
}  // namespace

const std::vector<StageDesign>& stageDesigns() {
  // clang-format off
  static const std::vector<StageDesign> designs = {
    // 1. Meadow: a few slow birds, all from the left.
    {20, 0, "meadow.jpg", {
      // scene kind    n appear every   y  rise speed side
      {1, "bird",  2,    0,  150, 200,  120, 1, L},
      {2, "bird",  3,    0,  110, 150,  110, 2, L},
      {3, "bird",  4,    0,   90, 130,   95, 2, L},
    }},
    // 2. Farm: birds from both sides, a little quicker.
    {20, 0, "farm.jpg", {
      {1, "bird",  3,    0,  100, 160,  110, 2, R},
      {2, "bird",  4,    0,   80, 120,   95, 2, AL},
      {3, "bird",  5,    0,   60, 100,   80, 3, AR},
    }},
    // 3. Lake in the mist: crows, first on their own.
    {30, 1, "lake.jpg", {
      {1, "crow",  2,    0,  150, 200,  140, 2, L},
      {2, "crow",  3,    0,  100, 140,  120, 2, AR},
      {2, "bird",  2,   50,  100, 320,   90, 3, L},
      {3, "crow",  4,    0,   70, 110,  100, 3, AL},
      {3, "bird",  3,   30,   80, 380,  -90, 3, AR},
    }},
    // 4. Autumn rain: crows and birds in denser scenes.
    {45, 4, "autumn.jpg", {
      {1, "crow",  3,    0,   70, 120,  120, 3, R},
      {1, "bird",  2,   40,   80, 420, -200, 2, L},
      {2, "bird",  5,    0,   40, 100,   85, 3, AL},
      {3, "crow",  5,    0,   50, 110,   85, 3, AR},
      {4, "crow",  3,    0,   60, 150,  120, 4, AL},
      {4, "bird",  4,   20,   45,  90,  110, 3, AR},
    }},
    // 5. Mountains under storm clouds: the eagle, small and quick, first alone.
    {45, 5, "mountains.jpg", {
      {1, "eagle", 1,    0,    0, 240,    0, 2, L},
      {2, "eagle", 2,    0,  120, 160,  180, 3, AR},
      {3, "eagle", 2,    0,  100, 120,  250, 3, AL},
      {3, "crow",  3,   60,   70, 250,   60, 3, R},
      {4, "eagle", 3,    0,   80, 100,  150, 4, AR},
      {4, "bird",  3,   40,   60, 180,  110, 3, AL},
    }},
    // 6. Winter haze: every bird of the sky together, faster.
    {50, 1, "winter.jpg", {
      {1, "bird",  4,    0,   40, 100,   90, 4, AL},
      {1, "crow",  2,   60,   80, 420, -100, 3, R},
      {2, "eagle", 3,    0,   70,  80,  160, 4, AR},
      {2, "crow",  2,   40,   90, 300,   80, 4, L},
      {3, "crow",  4,    0,   50, 110,   90, 4, AL},
      {3, "eagle", 2,   30,   80, 470,  -60, 4, AR},
      {4, "bird",  5,    0,   30,  90,   90, 4, AR},
      {4, "eagle", 3,   60,   60, 160,  120, 5, AL},
    }},
    // 7. Dusk: the first jet, alone, then with company.
    {50, 0, "dusk.jpg", {
      {1, "jet1",  1,    0,    0, 220,    0, 3, L},
      {2, "jet1",  2,    0,  150, 150,  200, 4, AR},
      {3, "jet1",  2,    0,  120, 120,  240, 4, AL},
      {3, "bird",  4,   40,   50, 200,   70, 3, AR},
      {4, "jet1",  2,    0,  100, 430, -250, 5, AR},
      {4, "crow",  3,   30,   50, 110,  110, 4, AL},
      {4, "eagle", 2,   60,   60, 290,   60, 4, R},
    }},
    // 8. Farm in a rain storm: eagles and crows around the first jets.
    {55, 8, "moor.jpg", {
      {1, "eagle", 4,    0,   45,  90,  120, 4, AL},
      {1, "crow",  2,   50,   70, 420,  -80, 4, R},
      {2, "jet1",  2,    0,   90, 140,  240, 5, AR},
      {2, "bird",  4,   30,   40,  90,  110, 4, AL},
      {3, "crow",  5,    0,   35,  90,   90, 5, AR},
      {3, "eagle", 3,   40,   50, 450,  -90, 5, AL},
      {4, "jet1",  3,    0,   80, 100,  170, 5, AL},
      {4, "eagle", 2,   60,   60, 280,   60, 5, R},
      {5, "bird",  6,    0,   25, 100,   70, 5, AR},
      {5, "jet1",  1,   60,    0, 300,    0, 6, L},
    }},
    // 9. Winter storm clouds: the second jet, alone first.
    {50, 5, "glacier.jpg", {
      {1, "jet2",  1,    0,    0, 250,    0, 3, R},
      {2, "jet2",  2,    0,  120, 140,  250, 4, AL},
      {3, "jet1",  2,    0,   80, 120,  280, 5, AR},
      {3, "jet2",  1,   60,    0, 260,    0, 4, L},
      {4, "eagle", 4,    0,   40,  80,  120, 5, AL},
      {4, "crow",  3,   40,   50, 300,   70, 5, AR},
      {5, "jet2",  2,    0,   90, 110,  300, 5, AR},
      {5, "bird",  5,   30,   30, 200,   50, 5, AL},
    }},
    // 10. Night, fog, clouds and rain: jets in pairs with escorts.
    {55, 9, "night.jpg", {
      {1, "jet1",  2,    0,   60, 120,  260, 5, AL},
      {1, "eagle", 3,   40,   50, 250,   60, 5, AR},
      {2, "jet2",  2,    0,   80, 110,  300, 5, AR},
      {2, "crow",  4,   30,   40, 200,   70, 5, AL},
      {3, "bird",  6,    0,   25,  80,   75, 5, AL},
      {3, "eagle", 3,   40,   40, 470,  -80, 6, AR},
      {4, "jet2",  2,    0,   70, 420, -280, 6, AL},
      {4, "jet1",  2,   35,   70, 280,  -80, 5, AR},
      {5, "eagle", 4,    0,   30,  60,  130, 6, AR},
      {5, "jet2",  1,   60,    0, 300,    0, 6, L},
    }},
    // 11. Thunderstorm: the third and heaviest jet, alone first.
    {55, 3, "storm.jpg", {
      {1, "jet3",  1,    0,    0, 240,    0, 3, L},
      {2, "jet3",  1,    0,    0, 120,    0, 4, R},
      {2, "jet2",  2,   50,   80, 260,  200, 5, AL},
      {3, "eagle", 5,    0,   30,  70,  100, 6, AR},
      {3, "crow",  3,   30,   40, 420,  -60, 5, AL},
      {4, "jet1",  3,    0,   50, 100,  170, 6, AL},
      {4, "jet3",  1,   80,    0, 280,    0, 5, R},
      {5, "jet2",  2,    0,   60, 130,  250, 6, AR},
      {5, "bird",  6,   20,   25, 100,   70, 5, AL},
    }},
    // 12. Lake in fog and rain: dense mixed scenes from both sides.
    {70, 4, "coast.jpg", {
      {1, "bird",  6,    0,   20,  80,   75, 5, AL},
      {1, "crow",  3,   40,   35, 250,   80, 5, AR},
      {2, "jet2",  2,    0,   60, 120,  280, 6, AL},
      {2, "jet1",  2,   30,   60, 260,   60, 6, AR},
      {3, "eagle", 6,    0,   25,  60,   85, 6, AR},
      {3, "jet3",  1,   50,    0, 300,    0, 5, L},
      {4, "crow",  5,    0,   25, 100,   85, 6, AL},
      {4, "jet2",  2,   40,   60, 440, -100, 6, AR},
      {5, "jet3",  2,    0,  100, 150,  220, 5, AL},
      {5, "eagle", 3,   50,   35, 280,   60, 6, R},
      {6, "jet1",  3,    0,   40, 110,  170, 7, AR},
      {6, "bird",  5,   20,   20, 140,   80, 6, AL},
    }},
    // 13. Night thunderstorm in fog: everything at once, and quick.
    {85, 11, "harbour.jpg", {
      {1, "jet1",  3,    0,   40, 100,  170, 6, AL},
      {1, "crow",  4,   20,   30, 150,   80, 6, AR},
      {2, "jet3",  2,    0,   70, 140,  250, 5, AR},
      {2, "eagle", 4,   30,   25, 220,   60, 6, AL},
      {3, "jet2",  3,    0,   50, 100,  180, 6, AL},
      {3, "bird",  6,   20,   20,  90,   75, 6, AR},
      {4, "eagle", 6,    0,   20,  50,   85, 7, AL},
      {4, "jet3",  1,   40,    0, 300,    0, 6, R},
      {5, "jet2",  2,    0,   50, 420, -300, 7, AR},
      {5, "jet1",  2,   25,   50, 270,  -60, 7, AL},
      {5, "crow",  4,   40,   25, 100,  100, 6, AR},
      {6, "jet3",  2,    0,   60, 160,  200, 6, AL},
      {6, "jet2",  1,   40,    0, 260,    0, 7, R},
    }},
    // 14. The storm itself: every kind in turn, then the heavy jets together.
    {100, 11, "citadel.jpg", {
      {1, "bird",  8,    0,   15,  70,   55, 6, AL},
      {2, "crow",  6,    0,   20,  80,   75, 6, AR},
      {2, "eagle", 3,   30,   25, 470,  -80, 7, AL},
      {3, "jet1",  4,    0,   35, 100,  120, 7, AL},
      {3, "eagle", 4,   20,   20, 200,   60, 7, AR},
      {4, "jet2",  3,    0,   45, 110,  180, 7, AR},
      {4, "crow",  4,   30,   25, 440,  -90, 7, AL},
      {5, "jet3",  2,    0,   60, 150,  220, 6, AL},
      {5, "bird",  6,   20,   15, 100,   70, 7, AR},
      {6, "eagle", 6,    0,   15,  40,   90, 8, AR},
      {6, "jet2",  2,   30,   50, 280,   80, 7, AL},
      {7, "jet3",  3,    0,   50, 100,  170, 6, AR},
      {7, "jet1",  2,   30,   40, 180,  180, 8, AL},
      {7, "jet2",  1,   80,    0, 290,    0, 7, L},
    }},
  };
  // clang-format on
  return designs;
}

std::vector<EnemyEntry> enemyEntries(const StageDesign& design) {
  std::vector<EnemyEntry> entries;
  for (const Flight& flight : design.flights) {
    for (int i = 0; i < flight.count; ++i) {
      bool fromLeft = flight.side == Side::Left || flight.side == Side::AlternateLeft;
      if ((flight.side == Side::AlternateLeft || flight.side == Side::AlternateRight) && i % 2 == 1) fromLeft = !fromLeft;
      entries.push_back(EnemyEntry{std::string(flight.kind), flight.appear + i * flight.every, flight.y + i * flight.rise,
                                   fromLeft ? flight.speed : -flight.speed, flight.scene});
    }
  }
  // The file reads in playing order; flights of one scene interleave by their entry frames.
  std::stable_sort(entries.begin(), entries.end(), [](const EnemyEntry& a, const EnemyEntry& b) {
    return a.scene != b.scene ? a.scene < b.scene : a.appear < b.appear;
  });
  return entries;
}

int sceneCount(const StageDesign& design) {
  int scenes = 0;
  for (const Flight& flight : design.flights) scenes = std::max(scenes, flight.scene);
  return scenes;
}

}  // namespace stages
