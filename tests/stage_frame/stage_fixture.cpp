// The stage frame tests' fixture: start-up's resources from the game folder and hand-made stages.
#include "stage_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

#include "platform/runtime.h"
#include "play/enemies.h"
#include "play/frame_update.h"
#include "play/stage_layer.h"
#include "shell/resources.h"
#include "world/game_state.h"
#include "world/settings.h"

namespace stage_test {

namespace {

platform::ImageHandle hardware(const char* path) { return platform::loadImage(path, platform::ImageKind::Hardware); }

// Each bar is painted on a scratch image, and a Hardware copy goes into LIFEBARS. The scratch
// image is freed in the same round, so just the 100 copies stay. Entry 37, for example, is rgb(37,
// 200, 60) throughout.
void makeLifeBars() {
  for (int i = 0; i < 100; ++i) {
    const platform::ImageHandle bar = platform::createImage(100, 6);
    platform::clearImage(bar, lifeBarColour(i));
    LIFEBARS[static_cast<std::size_t>(i)] = platform::copyImage(bar, platform::ImageKind::Hardware);
    platform::freeImage(bar);
  }
}

}  // namespace

// The order matters: the folder is changed before the first picture is loaded by its relative
// path, and the state is reset before the fields below are filled in.
StageFrameTest::StageFrameTest() {
  char here[PATH_MAX];
  // If the folder can't be read, previousFolder_ stays empty and the destructor doesn't try to go
  // back.
  if (::getcwd(here, sizeof here)) previousFolder_ = here;
  // The game reads everything relative to its folder; each test runs in its own process.
  EXPECT_EQ(::chdir(VORLUNDE_GAME_FOLDER), 0);
  resetGameState();
  // A fixed seed gives each test the same random draws on every run.
  platform::seedRandom(1234);
  W.FRAMERATE = 60;
  W.MUSICVOLUME = W.SFXVOLUME = 1;

  MOUSE.CURSOR = hardware("Images/cursor.png");
  MOUSE.AIMCURSOR = hardware("Images/cursor2.png");
  FONTS.HUGE = platform::loadFont("Font/ARDESTINE.ttf", 68);
  FONTS.LARGE = platform::loadFont("Font/ARDESTINE.ttf", 40);
  FONTS.SMALL = platform::loadFont("Font/arial.ttf", 12, "dontblend");
  FONTS.MEDIUM = platform::loadFont("Font/ARDESTINE.ttf", 24);
  const char* scorePictures[] = {"Images/10.png", "Images/20.png", "Images/35.png",
                                 "Images/50.png", "Images/75.png", "Images/100.png"};
  // The position in the list is the index tests use: SCORESIMAGE[0] is the 10 picture, [2] the 35
  // and [5] the 100.
  for (std::size_t i = 0; i < SCORESIMAGE.size(); ++i) SCORESIMAGE[i] = hardware(scorePictures[i]);
  FOGS = {.X = 0, .SPEED = 1, .IMAGE = hardware("Images/fogs_.png")};
  RAINX8 = hardware("Images/rainx8.png");
  RAINX16 = hardware("Images/rainx16.png");
  STORMIMG = hardware("Images/storm.png");
  makeLifeBars();
  // These three values belong together as weapon 1. The swap test expects exactly them again after
  // its second right click.
  GUN.DAMAGE = 3;
  GUN.WEAPON = 1;
  GUN.NAME = "Shot Gun";
  GUNIMG[0] = platform::loadImage("Images/gun_shot.png");
  GUNIMG[1] = platform::loadImage("Images/Gun_ak-47.png");
  SCOREBOARD = platform::loadImage("Images/score_board.png");
  shell::loadSpriteSheets();
  shell::createEffectSprites();

  const platform::ImageHandle screen = platform::screenImage();
  platform::setForeground(screen, platform::rgb(255, 255, 255));
  platform::setBackground(screen, platform::rgba(0, 0, 0, 0));
}

// The body runs before the members are destroyed, so rt can still be asked for its error codes
// here.
StageFrameTest::~StageFrameTest() {
  // Play of a well-formed stage never goes through the runtime's error report.
  EXPECT_EQ(rt.errors.codes(), std::vector<int>{});
  if (!previousFolder_.empty()) {
    EXPECT_EQ(::chdir(previousFolder_.c_str()), 0);
  }
}

// The constructor opens no sounds, so a test that checks one calls this before it runs frames.
void StageFrameTest::openSounds() {
  GUN1 = platform::openSound("SFX/Gun1.ogg", "sync,vol,pause");
  GUN2 = platform::openSound("SFX/Gun2.ogg", "sync,vol,pause");
  BIRD = platform::openSound("SFX/bird.ogg", "sync,vol,pause");
  CROW = platform::openSound("SFX/Crow.ogg", "sync,vol,pause");
  EAGLE = platform::openSound("SFX/Eagle.ogg", "sync,vol,pause");
  EXPOS = platform::openSound("SFX/Explosion.mp3", "sync,vol,pause");
  JET = platform::openSound("SFX/Jet.ogg", "sync,vol,pause");
  RAINSOUND = platform::openSound("SFX/Rain.mp3", "vol,sync,pause");
}

// May be called several times in one test: score, flags, scene and enemies start afresh. It
// doesn't itself set the fog, storm, rain or thunder variables, so a test can prepare those before
// or after the call.
void StageFrameTest::startStage(const std::vector<EnemySpec>& enemies, std::int16_t scenes, std::int16_t weather,
                                std::int16_t seconds) {
  LEVEL.ENEMYCOUNT = static_cast<std::int16_t>(enemies.size());
  LEVEL.SCENES = scenes;
  LEVEL.WEATHER = weather;
  LEVEL.BGIMAGE = platform::loadImage("Images/farm.jpg");
  LEVELSTAGE = 3;
  // Enemies count from 1 and entry 0 stays a blank record, so two specs give a vector of three.
  ENEMIE.assign(enemies.size() + 1, EnemyRecord{});
  LEVEL.COMPLETED = LEVEL.TIMEUP = LEVEL.QUIT = 0;
  CURRENTSCORE = 0;
  LEVEL.SCENETIME = 0;
  LEVEL.SCENE = 1;
  for (std::size_t k = 0; k < enemies.size(); ++k) {
    const auto i = static_cast<std::int16_t>(k + 1);
    // The kind must be set first because createEnemyOfKind gets just the index. The spec's own
    // values follow, so they replace whatever creation put there, and height and speed are in
    // place before the enemy is put at its entry.
    enemy(i).KIND = enemies[k].kind;
    createEnemyOfKind(i);
    enemy(i).APPEAR = enemies[k].appear;
    enemy(i).Y = enemies[k].y;
    enemy(i).SPEED = enemies[k].speed;
    placeEnemyAtEntry(i);
    enemy(i).SCENE = enemies[k].scene;
  }
  SECONDS = OLDSECONDS = seconds;
  // Whole minutes, while SECONDS keeps the full total: 90 gives (90 - 30) / 60 = 1.
  MINUTES = static_cast<std::int16_t>((SECONDS - SECONDS % 60) / 60);
  // The background has to be on the screen before the stage layer is kept.
  platform::drawImageScaled(LEVEL.BGIMAGE, 0, 0, 800, 600);
  play::keepStageLayer();
}

void StageFrameTest::frame(int count) {
  for (int k = 0; k < count; ++k) UPDATESTATUS();
}

// Sets the game's mouse state directly, without press and release events; -1 is the flag's set
// value.
void StageFrameTest::clickAt(int x, int y) {
  pointAt(x, y);
  MOUSE.LEFTCLICK = -1;
}

void StageFrameTest::pointAt(int x, int y) {
  MOUSE.X = static_cast<std::int16_t>(x);
  MOUSE.Y = static_cast<std::int16_t>(y);
}

// The box starts inside out, so the first differing pixel sets all four sides. If nothing differs,
// x2 and y2 stay -1. Unlike the arguments, the far corner returned is itself covered, so a width
// is x2 - x1 + 1.
StageFrameTest::Box StageFrameTest::placedOver(int x1, int y1, int x2, int y2) const {
  Box box{x2, y2, -1, -1};
  const platform::ImageHandle screen = platform::screenImage();
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) {
      // An overlay pixel that happens to match the screen image beneath it counts as uncovered, so
      // the box can be smaller than the picture drawn.
      if (static_cast<std::int64_t>(shown(x, y)) == platform::readPixel(screen, x, y)) continue;
      box = {std::min(box.x1, x), std::min(box.y1, y), std::max(box.x2, x), std::max(box.y2, y)};
    }
  }
  return box;
}

// The result runs from 0 for black to 255 for white. The region must hold at least one pixel,
// since the sum is divided by its area.
double StageFrameTest::brightness(int x1, int y1, int x2, int y2) const {
  double sum = 0;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) {
      const platform::Colour c = shown(x, y);
      sum += platform::redOf(c) + platform::greenOf(c) + platform::blueOf(c);
    }
  }
  return sum / (3.0 * (x2 - x1) * (y2 - y1));
}

}  // namespace stage_test
