// The menu-screen fixture: scratch folder, start-up state, timed mouse and frame recorder.
#include "screen_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "menus/main_menu.h"
#include "menus/text_helpers.h"
#include "platform/backend.h"
#include "platform/headless/headless_display.h"
#include "platform/runtime.h"
#include "world/game_state.h"
#include "world/settings.h"

using namespace platform;

namespace menus_test {

// ---- Timed mouse --------------------------------------------------------------------------------------

bool TimedMouse::nextEvent(MouseEvent& event) {
  // Only the front entry is looked at, so events come out in the order they were added. One
  // stamped earlier than its predecessor waits behind it; a stamp equal to the elapsed time is
  // already due.
  if (events_.empty() || events_.front().atMs > elapsedMs()) return false;
  event = events_.front().state;
  events_.pop_front();
  return true;
}

// Remembers the state as scripted, not as delivered, so the next move, press or release builds on
// it even while earlier events are still queued.
void TimedMouse::add(std::int64_t atMs, const MouseEvent& state) {
  events_.push_back({atMs, state});
  last_ = state;
}

void TimedMouse::move(std::int64_t atMs, float x, float y) {
  MouseEvent e = last_;
  e.x = x;
  e.y = y;
  add(atMs, e);
}

void TimedMouse::press(std::int64_t atMs, int button) {
  MouseEvent e = last_;
  // Buttons count from 1: button 1 sets bit 0 (value 1), button 3 sets bit 2 (value 4). Other held
  // buttons and the position carry over.
  e.buttons |= 1 << (button - 1);
  add(atMs, e);
}

void TimedMouse::release(std::int64_t atMs, int button) {
  MouseEvent e = last_;
  e.buttons &= ~(1 << (button - 1));
  add(atMs, e);
}

// A click at 100 held 20 ms queues a move and a press at 100, then a release at 120. Stamp the
// next event 120 or later, or it waits behind the release.
void TimedMouse::click(std::int64_t atMs, float x, float y, int button, std::int64_t holdMs) {
  move(atMs, x, y);
  press(atMs, button);
  release(atMs + holdMs, button);
}

// ---- Frame recorder -----------------------------------------------------------------------------------

void FrameRecorder::present(const PresentedFrame& frame) {
  ++count;
  if (clock) presentTimesMs.push_back(clock->nowMs());
  // Runs before the check below, so a callback can add this very number to the kept ones and still
  // get the frame.
  if (onPresent) onPresent(count);
  if (!keepAll && std::find(keep.begin(), keep.end(), count) == keep.end()) return;
  // Composing works on a copy, which leaves the presented screen's pixels untouched.
  std::vector<std::uint32_t> pixels(frame.screen, frame.screen + std::size_t(frame.width) * std::size_t(frame.height));
  composeFrame(frame, pixels.data());
  frames[count] = std::move(pixels);
}

std::uint32_t FrameRecorder::pixel(int number, int x, int y) const {
  // A frame that was not kept makes at() throw; x and y are not checked.
  return frames.at(number)[std::size_t(y) * kScreenWidth + std::size_t(x)];
}

bool FrameRecorder::writePng(int number, const std::string& path) const {
  return headless::writePng(path, frames.at(number).data(), kScreenWidth, kScreenHeight, false);
}

// ---- Screen snapshots ----------------------------------------------------------------------------------

std::vector<Colour> menuSnapshot() {
  const ImageHandle copy = copyScreen();
  setDestination(copy);
  for (int i = 0; i <= 4; ++i) drawImage(GAMEMENUS[std::size_t(i)].SOFTIMAGE, 200, GAMEMENUS[std::size_t(i)].Y);
  // Drawing must go back to the screen before the copy is freed, or later drawing would still be
  // aimed at the freed image.
  setDestination(screenImage());
  const PixelAccess access = lockPixels(copy);
  std::vector<Colour> pixels(access.pixels, access.pixels + kScreenWidth * kScreenHeight);
  unlockPixels(copy);
  freeImage(copy);
  return pixels;
}

std::vector<Colour> screenPixels() {
  const PixelAccess access = lockPixels(screenImage());
  std::vector<Colour> pixels(access.pixels, access.pixels + kScreenWidth * kScreenHeight);
  unlockPixels(screenImage());
  return pixels;
}

// ---- The fixture ----------------------------------------------------------------------------------------

void MenuScreen::SetUp() {
  // Has to come first: the relative paths below are meant to land in the scratch folder.
  folder_.emplace("menus");
  const std::filesystem::path game = VORLUNDE_GAME_FOLDER;
  std::filesystem::create_directory_symlink(game / "Font", "Font");
  // Each picture linked on its own, so a test can put its own picture in place of one.
  std::filesystem::create_directory("Images");
  for (const auto& entry : std::filesystem::directory_iterator(game / "Images"))
    std::filesystem::create_symlink(entry.path(), std::filesystem::path("Images") / entry.path().filename());
  std::filesystem::create_directory("Settings");

  frames.clock = &rt.clock;
  // The backend holds plain pointers to the fixture's members, so the test reads the same mouse
  // and recorder the screens use.
  backend().mouse = &mouse;
  backend().display = &frames;
  resetGameState();
  CREATECONFIG();
  FONTS.LARGE = loadFont("Font/ARDESTINE.ttf", 40);
  FONTS.MEDIUM = loadFont("Font/ARDESTINE.ttf", 24);
  MOUSE.CURSOR = loadImage("Images/cursor.png", ImageKind::Hardware);
  MOUSE.AIMCURSOR = loadImage("Images/cursor2.png", ImageKind::Hardware);
  ::renderMenuItems();

  // The main menu's last frame: the landscape and its dark panel, white text on transparent black.
  MENUBG = loadImage("Images/farm1.jpg");
  drawImageFull(MENUBG);
  fillBox(200, 130, 600, 450, rgba(0, 0, 0, 150));
  setForeground(screenImage(), rgb(255, 255, 255));
  setBackground(screenImage(), rgba(0, 0, 0, 0));
}

// From here folder_ is empty, so the helpers that go through it may be called only while a test
// runs.
void MenuScreen::TearDown() {
  folder_.reset();
  resetGameState();
}

void MenuScreen::replacePicture(const std::string& name, int width, int height,
                                const std::function<std::uint32_t(int x, int y)>& colour) {
  const auto path = folder_->path() / "Images" / name;
  // Removes the link, not the game's picture. Writing without this would follow the link and
  // overwrite the real file. Pictures SetUp has already loaded are not read again here.
  std::filesystem::remove(path);
  if (width == 0) return;
  std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = colour(x, y);
  // A failed assertion returns from this helper only; the calling test is marked failed but runs
  // on.
  ASSERT_TRUE(headless::writePng(path.string(), pixels.data(), width, height, true));
}

std::string MenuScreen::settingsFile() const {
  std::ifstream in(folder_->path() / "Settings" / "settings.dat", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void MenuScreen::dump(int number, const std::string& name) const {
  // With the variable unset nothing is looked up; with it set, the frame must have been kept.
  if (const char* out = std::getenv("VORLUNDE_FRAME_DUMPS")) frames.writePng(number, std::string(out) + "/" + name + ".png");
}

}  // namespace menus_test
