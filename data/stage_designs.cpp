// The fourteen stages: a curve from a few slow birds over the meadow to every kind at once at the citadel.
// Each kind is met alone first; the eagles and crows of stage 7 make the AK-47 worth finding before the jets.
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
    // 1. Meadow: a few slow birds one at a time, then a row of three entering together: learning to aim.
    {20, 0, "meadow.jpg", {
      // scene kind    n appear every   y  rise speed side
      {1, "bird",  2,    0,  150, 220,  100, 1, L},
      {2, "bird",  3,    0,  100, 160,  110, 2, AL},
      {3, "bird",  3,    0,    0, 130,  120, 2, L},
    }},
    // 2. Farm: quicker birds from both sides, two pairs crossing, and a slow straggler late and low.
    {20, 0, "farm.jpg", {
      {1, "bird",  3,    0,   70, 140,  110, 2, R},
      {2, "bird",  2,    0,    0, 180,    0, 3, AL},
      {2, "bird",  2,   40,    0, 330,    0, 2, AR},
      {3, "bird",  4,    0,   50, 100,  100, 3, AL},
      {3, "bird",  1,  150,    0, 450,    0, 1, R},
    }},
    // 3. Lake in the mist: the crow, alone at first, then crows with birds crossing their path.
    {30, 1, "lake.jpg", {
      {1, "crow",  2,    0,  160, 200,  140, 2, L},
      {2, "crow",  3,    0,   90, 120,  130, 2, AR},
      {2, "bird",  2,   60,   90, 300,   80, 3, L},
      {3, "crow",  3,    0,    0, 110,  150, 3, R},
      {3, "bird",  3,   60,   60, 180,  110, 3, AL},
    }},
    // 4. Autumn rain: waves of crows and birds from both sides, slow rows and fast singles together.
    {40, 4, "autumn.jpg", {
      {1, "crow",  3,    0,   70, 120,  130, 3, AL},
      {1, "bird",  2,   40,   90, 430, -220, 2, R},
      {2, "bird",  5,    0,   40,  90,   85, 4, AR},
      {3, "crow",  4,    0,    0, 100,  110, 2, L},
      {3, "bird",  3,   90,   50, 150,  120, 4, R},
      {4, "crow",  3,    0,   60, 160,  120, 4, AR},
      {4, "bird",  4,   30,   45,  80,  110, 3, AL},
    }},
    // 5. Storm over the peaks: the eagle, small and quick, alone at first; then eagles high over crows.
    {40, 5, "mountains.jpg", {
      {1, "eagle", 1,    0,    0, 240,    0, 2, L},
      {2, "eagle", 2,    0,  150, 140,  200, 3, AR},
      {3, "eagle", 3,    0,   80,  80,   60, 3, AL},
      {3, "crow",  3,   60,   70, 300,   70, 3, R},
      {4, "bird",  4,    0,   40, 100,  100, 4, AR},
      {4, "eagle", 2,   60,   90, 200,  180, 4, L},
    }},
    // 6. Winter haze: one slow eagle in a quiet scene, then the whole flock at once, and faster.
    {50, 1, "winter.jpg", {
      {1, "eagle", 1,    0,    0, 300,    0, 1, R},
      {2, "bird",  5,    0,   30,  70,   90, 4, AL},
      {2, "crow",  3,   50,   60, 420, -110, 3, R},
      {3, "eagle", 4,    0,    0,  60,  110, 4, AR},
      {3, "crow",  3,   40,   60, 110,  140, 4, AL},
      {4, "bird",  4,    0,   40,  90,  100, 5, AR},
      {4, "eagle", 3,   30,   50, 470, -100, 4, AL},
    }},
    // 7. Dusk: eagles and crows in numbers, five shot-gun shots an eagle against three from the AK-47: time to switch.
    {55, 0, "dusk.jpg", {
      {1, "crow",  5,    0,   25,  80,   85, 3, AL},
      {2, "eagle", 5,    0,   30,  60,   90, 4, AR},
      {3, "eagle", 3,    0,    0, 100,  120, 3, L},
      {3, "crow",  3,   30,   40, 420, -100, 4, R},
      {4, "eagle", 4,    0,   25,  70,  110, 5, AL},
    }},
    // 8. Moor in a rain storm: the first jet, alone and slow; then jets arriving over flocks.
    {65, 8, "moor.jpg", {
      {1, "jet1",  1,    0,    0, 250,    0, 2, L},
      {2, "bird",  5,    0,   40,  90,   90, 4, AL},
      {2, "jet1",  1,   90,    0, 300,    0, 3, R},
      {3, "crow",  4,    0,   40, 100,  110, 4, AR},
      {3, "eagle", 3,   40,   60, 450, -110, 4, L},
      {4, "jet1",  2,    0,  120, 150,  200, 3, AR},
      {4, "bird",  4,   30,   40, 420,  -80, 4, AL},
      {5, "bird",  5,    0,   90, 100,   80, 3, AR},
      {5, "jet1",  1,  120,    0, 440,    0, 2, L},
    }},
    // 9. Glacier under storm clouds: jets in pairs from both sides, eagles darting between them.
    {40, 5, "glacier.jpg", {
      {1, "jet1",  2,    0,    0, 140,  220, 3, AL},
      {1, "eagle", 3,   60,   50, 250,    0, 5, AR},
      {2, "crow",  5,    0,   30,  80,   90, 5, AL},
      {2, "jet1",  2,   60,   90, 430, -280, 4, R},
      {3, "bird",  6,    0,   25,  70,   80, 5, AR},
      {3, "eagle", 3,   40,   40, 460, -100, 5, AL},
      {4, "jet1",  3,    0,    0, 100,  150, 4, L},
      {4, "eagle", 2,   90,    0, 470,    0, 6, AR},
    }},
    // 10. Night in fog and rain: the second jet, alone; then pairs crossing over a fast flock.
    {45, 9, "night.jpg", {
      {1, "jet2",  1,    0,    0, 260,    0, 3, R},
      {2, "jet1",  2,    0,  100, 150,  220, 4, AL},
      {2, "crow",  4,   40,   40, 260,   50, 5, AR},
      {3, "jet2",  2,    0,    0, 120,  280, 4, AL},
      {3, "bird",  6,   30,   25,  80,   70, 6, AR},
      {4, "eagle", 5,    0,   25,  50,  100, 5, AL},
      {4, "jet2",  1,   90,    0, 300,    0, 5, L},
      {5, "jet1",  3,    0,   60, 100,  150, 5, AR},
      {5, "jet2",  1,   60,    0, 270,    0, 4, R},
    }},
    // 11. Thunderstorm: both jets in waves, eagles low and quick between the flashes, over the skyline where
    // the storm's light still shows them.
    {50, 3, "storm.jpg", {
      {1, "jet1",  3,    0,    0,  90,  160, 4, AR},
      {1, "eagle", 3,   50,   40, 340,    0, 6, AL},
      {2, "jet2",  2,    0,   80, 140,  240, 4, AL},
      {2, "crow",  5,   30,   30,  80,   90, 5, AR},
      {3, "bird",  6,    0,   20,  70,   80, 6, AL},
      {3, "jet1",  3,   60,   60, 440, -150, 5, R},
      {4, "eagle", 3,    0,   30,  60,  150, 6, AR},
      {4, "jet2",  3,   30,   70, 130,  150, 5, AL},
    }},
    // 12. Sea cliffs in fog and rain: the third and heaviest jet, alone and slow; then jets from both sides.
    {55, 4, "coast.jpg", {
      {1, "jet3",  1,    0,    0, 250,    0, 2, L},
      {2, "bird",  6,    0,   20,  70,   75, 6, AR},
      {2, "jet1",  2,   40,   60, 420, -260, 5, AL},
      {3, "jet2",  2,    0,    0, 130,  260, 5, AL},
      {3, "eagle", 4,   40,   30, 250,   40, 6, AR},
      {4, "jet3",  1,    0,    0, 200,    0, 4, R},
      {4, "crow",  5,   30,   25,  80,   90, 6, AL},
      {5, "jet1",  3,    0,   40, 100,  150, 6, AL},
      {5, "jet3",  1,   60,    0, 300,    0, 5, L},
      {6, "eagle", 4,    0,   30,  60,  120, 7, AL},
      {6, "jet2",  1,   60,    0, 300,    0, 5, R},
    }},
    // 13. Harbour at night in a thunderstorm: a jet in every scene, all three kinds, flocks crossing them.
    {65, 11, "harbour.jpg", {
      {1, "jet1",  3,    0,   40, 100,  150, 6, AL},
      {1, "crow",  4,   20,   30, 160,   80, 6, AR},
      {2, "jet3",  2,    0,   70, 140,  250, 5, AR},
      {2, "eagle", 4,   30,   25, 220,   60, 6, AL},
      {3, "jet2",  3,    0,   50, 100,  180, 6, AL},
      {3, "bird",  6,   20,   20,  90,   75, 6, AR},
      {4, "eagle", 6,    0,   20,  50,   85, 7, AL},
      {4, "jet3",  1,   40,    0, 300,    0, 6, R},
      {5, "jet2",  2,    0,   50, 420, -300, 7, AR},
      {5, "jet1",  2,   25,   50, 270,  -60, 7, AL},
    }},
    // 14. The citadel: the finale opens at once on a flock crossing the walls and a pair of jets over them,
    // then every kind in turn, then the heavy jets all at once.
    {95, 11, "citadel.jpg", {
      {1, "bird",  4,    0,   30,  90,   95, 4, AL},
      {1, "jet1",  2,   90,  120, 150,  230, 3, AR},
      {2, "bird",  8,    0,   15,  70,   55, 6, AL},
      {2, "crow",  4,   40,   20, 440,  -90, 6, AR},
      {3, "eagle", 6,    0,   20,  40,   90, 7, AR},
      {3, "jet1",  2,   40,    0, 240,    0, 6, AL},
      {4, "jet2",  3,    0,   45, 110,  160, 6, AR},
      {4, "crow",  4,   30,   25, 440,  -90, 7, AL},
      {5, "jet3",  2,    0,    0, 150,  220, 5, AL},
      {5, "bird",  6,   20,   15, 100,   70, 7, AR},
      {5, "bird",  4,  100,    0,  80,  120, 5, L},
      {6, "eagle", 6,    0,   15,  40,   90, 8, AR},
      {6, "jet2",  2,   30,   50, 280,   80, 7, AL},
      {7, "jet3",  3,    0,    0, 100,  170, 5, AR},
      {7, "jet1",  2,   30,    0, 190,  170, 8, L},
      {7, "jet2",  1,   80,    0, 280,    0, 7, R},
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
