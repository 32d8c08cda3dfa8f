// The head-up display along the bottom of a stage, and the big countdown of the last ten seconds.
#include "play/hud.h"

#include <string>

#include "menus/text_helpers.h"
#include "platform/runtime.h"
#include "play/conversions.h"
#include "world/game_state.h"

namespace {

constexpr platform::Colour kWhite = platform::rgb(255, 255, 255);
constexpr platform::Colour kRed = platform::rgb(255, 0, 0);

// The last ten seconds are shown in red.
bool finalSeconds() { return SECONDS < 11; }

}  // namespace

// Draws into whatever image is the destination at the call. UPDATESTATUS runs it on the screen and
// then again through drawOnStageLayer, so it must not change game state.
void drawHeadUpDisplay() {
  const platform::ImageHandle screen = platform::destination();
  // Set once for all the texts below: score, time and stage title turn red together when SECONDS
  // drops to 10.
  platform::setForeground(screen, finalSeconds() ? kRed : kWhite);
  platform::drawImage(SCOREBOARD, 0, 520);
  // GUN.WEAPON counts from 1 and GUNIMG from 0. A weapon of 0 gives -1, which is reported, and the
  // rest of the display is still drawn.
  const int weapon = GUN.WEAPON - 1;
  if (weapon < 0 || weapon >= static_cast<int>(GUNIMG.size())) {
    platform::raiseError(platform::kSubscriptOutOfRange, "weapon " + std::to_string(GUN.WEAPON));
  } else {
    platform::drawImageScaled(GUNIMG[static_cast<std::size_t>(weapon)], 50, 550, 170, 590);
  }

  platform::selectFont(screen, FONTS.SMALL);
  platform::drawText(40, 580, play::withoutTrailingBlanks(GUN.NAME.view()));
  platform::drawText(600, 560, "Score - " + platform::numberText(CURRENTSCORE));
  // SECONDS holds the whole time left: 125 shows 5 here beside the 2 that UPDATETIME put in
  // MINUTES.
  const std::int16_t secondsPart = SECONDS > 59 ? static_cast<std::int16_t>(SECONDS % 60) : SECONDS;
  platform::drawText(600, 580,
                     "Time left - " + platform::numberText(MINUTES) + ":" + platform::numberText(secondsPart));

  platform::selectFont(screen, FONTS.MEDIUM);
  CENTERPRINT(RANDOMLEVELS ? std::string("Random Levels") : "Stage " + platform::numberText(LEVELSTAGE), 560);
}

// Goes on the screen only, never into the stage layer, so the next frame's copy wipes the digit.
void drawCountdown() {
  const platform::ImageHandle screen = platform::destination();
  platform::setForeground(screen, kRed);
  platform::selectFont(screen, FONTS.HUGE);
  const std::string figures = std::to_string(SECONDS);
  const float top = platform::kScreenHeight / 2.0f - static_cast<float>(platform::fontHeight(FONTS.HUGE)) / 2;
  platform::drawText(platform::roundToInt(CENTERPRINTX(figures)), platform::roundToInt(top), figures);
}
