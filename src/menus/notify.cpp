// Notification cards: built on the first tick in the built-in font, then slid in, held and slid out.
#include "menus/notify.h"

#include <string>

#include "platform/runtime.h"
#include "world/game_state.h"

using namespace platform;

namespace {
constexpr int kCharWidth = 8;        // the built-in font of a new image
constexpr int kCardHeight = 36;
constexpr int kTextX = 20, kTextY = 10;
constexpr int kLastSlideIn = 39;     // ticks 1-39 slide in, one row each
constexpr int kLastHold = 159;       // ticks 40-159 hold with the card's top row just above the screen
constexpr int kLastSlideOut = 199;   // ticks 160-199 slide out
constexpr int kLastTick = 200;       // the card is freed after this tick
constexpr Colour kInk = rgb(10, 10, 10);
constexpr Colour kPaper = rgb(255, 245, 245);

void buildCard() {
  const int width = (static_cast<int>(NTEXT.size()) + 5) * kCharWidth;
  const ImageHandle card = createImage(width, kCardHeight);
  const ImageHandle previous = destination();
  setDestination(card);
  setForeground(card, kInk);
  setBackground(card, kPaper);
  clearImage(card, kPaper);
  drawText(kTextX, kTextY, NTEXT);
  setDestination(previous);
  NIMAGE = copyImage(card, ImageKind::Hardware);
  freeImage(card);
  IMGY = -40;
}

void placeCard(float x) { drawImage(NIMAGE, roundToInt(x), roundToInt(IMGY)); }

}  // namespace

void SHOWNOTIFICATION(std::string_view TEXT) {
  NTEXT = std::string(TEXT);
  NSHOW = -1;
}

void NOTIFY() {
  if (NSHOW != -1) return;
  if (NFPSCOUNT == 0) buildCard();
  const int n = NFPSCOUNT;
  // Centred on whatever is being drawn to, like every other centring in the game.
  const float x = static_cast<float>(imageWidth(destination())) / 2 - static_cast<float>(imageWidth(NIMAGE)) / 2;
  if (n >= 1 && n <= kLastSlideIn) {
    IMGY = IMGY + 1;
    placeCard(x);
  } else if (n > kLastSlideIn && n <= kLastHold) {
    placeCard(x);
  } else if (n > kLastHold && n <= kLastSlideOut) {
    placeCard(x);
    IMGY = IMGY - 1;
  }
  NFPSCOUNT = static_cast<std::int16_t>(NFPSCOUNT + 1);
  if (NFPSCOUNT > kLastTick) {
    freeImage(NIMAGE);
    NFPSCOUNT = 0;
    NSHOW = 0;
  }
}
