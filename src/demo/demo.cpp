// A tour of the runtime on the real backends: the window, software drawing, hardware images placed
// in order over the screen, a sound on every click, and a pointer that follows the mouse.
//
//   vorlunde_demo [--mode 0|1|2] [--fps N] [--frames N] [--record FILE] [--report] [--error] [--prompt]
//
// --mode picks windowed, full screen stretched or full screen with square pixels; --frames ends the
// demo after that many frames; --record writes the input as a frame-stamped script; --report prints
// every mouse event and key on standard output (the window tests read it); --error frees an image that
// does not exist once the window shows, to bring up the runtime's error report; --prompt asks a question
// on the text screen, reads the typed line with echo and ends through the runtime's end operation.
// Esc ends the demo.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/glut/real_backend.h"
#include "platform/runtime.h"

namespace {

using namespace platform;

struct Options {
  ScreenMode mode = ScreenMode::Windowed;
  double fps = 60;
  long frames = -1;  // for ever
  std::string record;
  bool report = false;
  bool error = false;
  bool prompt = false;
};

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--mode" && hasValue) {
      o.mode = static_cast<ScreenMode>(std::atoi(argv[++i]));
    } else if (a == "--fps" && hasValue) {
      o.fps = std::atof(argv[++i]);
    } else if (a == "--frames" && hasValue) {
      o.frames = std::atol(argv[++i]);
    } else if (a == "--record" && hasValue) {
      o.record = argv[++i];
    } else if (a == "--report") {
      o.report = true;
    } else if (a == "--error") {
      o.error = true;
    } else if (a == "--prompt") {
      o.prompt = true;
    } else {
      std::fprintf(stderr, "usage: vorlunde_demo [--mode 0|1|2] [--fps N] [--frames N] [--record FILE] [--report] [--error] [--prompt]\n");
      std::exit(2);
    }
  }
  return o;
}

// A short beep written as a WAV file, so the demo needs no content beside it.
std::string writeBeep() {
  const auto path = std::filesystem::temp_directory_path() / "vorlunde_demo_beep.wav";
  constexpr int kRate = 22050, kFrames = kRate / 8;
  std::vector<std::int16_t> samples(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    const double fade = 1.0 - double(i) / kFrames;
    samples[std::size_t(i)] = std::int16_t(12000 * fade * std::sin(2 * 3.14159265358979 * 660 * i / kRate));
  }
  auto le32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto le16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream out(path, std::ios::binary);
  const std::uint32_t dataBytes = kFrames * 2;
  out.write("RIFF", 4), le32(out, 36 + dataBytes), out.write("WAVEfmt ", 8);
  le32(out, 16), le16(out, 1), le16(out, 1), le32(out, kRate), le32(out, kRate * 2), le16(out, 2), le16(out, 16);
  out.write("data", 4), le32(out, dataBytes);
  out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
  return path.string();
}

// A hardware image of one colour.
ImageHandle solid(int w, int h, Colour c) {
  const ImageHandle soft = createImage(w, h);
  clearImage(soft, c);
  const ImageHandle hard = copyImage(soft, ImageKind::Hardware);
  freeImage(soft);
  return hard;
}

// The pointer: a white cross with a black outline, transparent elsewhere, hot spot in the middle.
ImageHandle pointerImage() {
  const ImageHandle img = createImage(15, 15);
  setDestination(img);
  fillBox(6, 0, 8, 14, rgb(0, 0, 0));
  fillBox(0, 6, 14, 8, rgb(0, 0, 0));
  drawLine(7, 1, 7, 13, rgb(255, 255, 255));
  drawLine(1, 7, 13, 7, rgb(255, 255, 255));
  setDestination(screenImage());
  const ImageHandle hard = copyImage(img, ImageKind::Hardware);
  freeImage(img);
  return hard;
}

// The screen: four quarters of known colours (the window tests check them), and shapes over the bottom.
void drawScreen() {
  setDestination(screenImage());
  fillBox(0, 0, 399, 299, rgb(20, 40, 80));
  fillBox(400, 0, 799, 299, rgb(80, 40, 20));
  fillBox(0, 300, 399, 599, rgb(40, 80, 20));
  fillBox(400, 300, 799, 599, rgb(60, 60, 60));
  for (int i = 0; i < 10; ++i) drawCircle(200, 450, 20 + 10 * i, rgba(255, 255, 0, 128));
  for (int x = 420; x < 780; x += 20) drawLine(x, 320, 800 - x + 400, 580, rgb(200, 200, 255));
  drawBox(10, 310, 389, 589, rgb(255, 255, 255));
  setForeground(screenImage(), rgb(255, 255, 255));
  setBackground(screenImage(), rgba(0, 0, 0, 0));
  drawText(20, 20, "Vorlunde runtime demo: move the mouse, click for a sound, Esc ends");
}

// The text screen the window starts on: a question, a line typed with echo, "Press any key to continue".
int prompt() {
  printText("Are you sure that you want to reset the game? (Y/N) ");
  waitForScreenShown();
  std::printf("ready\n");
  std::fflush(stdout);
  const std::string answer = readLine();
  printLine("You answered \"" + answer + "\".");
  std::printf("answer %s\n", answer.c_str());
  std::fflush(stdout);
  endProgram();
}

int run(const Options& o) {
  real::RealBackend rt;
  if (o.prompt) return prompt();
  if (!o.record.empty() && !rt.window().startRecording(o.record))
    std::fprintf(stderr, "cannot record to %s\n", o.record.c_str());
  setWindowTitle("Vorlunde demo");
  {
    // The icon: a yellow disc, white made transparent around it, as the game does with its pointer picture.
    const ImageHandle icon = createImage(16, 16);
    clearImage(icon, rgb(255, 255, 255));
    setDestination(icon);
    for (int r = 0; r < 7; ++r) drawCircle(8, 8, r, rgb(255, 200, 0));
    setDestination(screenImage());
    makeColourTransparent(icon, rgb(255, 255, 255));
    setWindowIcon(icon);
    freeImage(icon);
  }
  waitForWindow();
  setScreenMode(o.mode);
  const int beep = openSound(writeBeep(), "sync,vol,pause");

  drawScreen();
  const ImageHandle red = solid(100, 100, rgb(255, 0, 0));
  const ImageHandle green = solid(100, 100, rgba(0, 255, 0, 128));
  const ImageHandle pointer = pointerImage();
  showSystemPointer(false);


  for (long frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
    while (mouseInput()) {
      static int lastButtons = 0;
      const int buttons = (mouseButton(1) ? 1 : 0) | (mouseButton(2) ? 2 : 0) | (mouseButton(3) ? 4 : 0);
      if ((buttons & ~lastButtons & 1) && beep) playSound(beep);
      lastButtons = buttons;
      if (o.report) std::printf("mouse %.3f %.3f %d\n", double(mouseX()), double(mouseY()), buttons);
    }
    for (int key = readKey(); key; key = readKey()) {
      if (o.report) std::printf("key %d\n", key);
      if (key == 27) return 0;
    }
    if (o.report) std::fflush(stdout);
    // Placement order decides what lies on top: the green square half covers the red one.
    drawImage(red, 500, 100);
    drawImage(green, 550, 150);
    const int px = int(std::lround(mouseX())), py = int(std::lround(mouseY()));
    drawImage(pointer, px - 7, py - 7);
    present();
    if (frame == 0) {
      waitForScreenShown();  // the whole first frame is in the window before anyone looks
      std::printf("ready\n");
      std::fflush(stdout);
      if (o.error) {
        freeImage(4711);  // names no image: the report asks whether to go on
        std::printf("continued\n");
        std::fflush(stdout);
      }
    }
    limitFrames(o.fps);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  try {
    return run(options);
  } catch (const ProgramExit& exit) {
    return exit.status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorlunde_demo: %s\n", e.what());
    return 1;
  }
}
