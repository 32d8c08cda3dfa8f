// The game's main program: the start-up sequence, then the main menu for the rest of the run.
#include "shell/run_game.h"

#include <cctype>
#include <new>
#include <string_view>

#include "menus/apply_settings.h"
#include "menus/credits.h"
#include "menus/help_screen.h"
#include "menus/loader.h"
#include "menus/main_menu.h"
#include "menus/notify.h"
#include "menus/options_menu.h"
#include "menus/splash.h"
#include "platform/runtime.h"
#include "play/stage_sequence.h"
#include "shell/resources.h"
#include "sprite/sprite.h"
#include "world/game_state.h"
#include "world/settings.h"

using namespace platform;

namespace {

constexpr std::string_view kResetWord = "--reset";
constexpr std::string_view kLoadLevelWord = "-loadlevel";

enum MenuChoice { kPlay = 1, kOptions = 2, kHelp = 3, kCredits = 4, kExit = 5 };

// Erasing progress needs a yes typed on the text screen; any other answer starts the game as usual.
void askToReset() {
  printText("Are you sure that you want to reset the game? (Y/N) ");
  const std::string answer = readLine();
  const char first = answer.empty() ? ' ' : answer.front();
  if (std::toupper(static_cast<unsigned char>(first)) != 'Y') return;
  deleteFile("Save_Game/save.dat");  // a missing save file is reported (53); continuing still resets
  CREATECONFIG();
  exitProgram(0);
}

void setWindowIconFromPointer() {
  const ImageHandle icon = loadImage("Images/cursor.png");
  makeColourTransparent(icon, rgb(255, 255, 255));
  setWindowIcon(icon);
  freeImage(icon);
}

// The screen as a new image: transparent black, white on opaque black, the built-in font. The frame-rate
// overlay of the splash relies on that font and background.
void freshScreen() {
  const ImageHandle screen = screenImage();
  setDestination(screen);
  setSource(screen);
  clearImage(screen, rgba(0, 0, 0, 0));
  selectFont(screen, kBuiltinFont);
  setForeground(screen, rgb(255, 255, 255));
  setBackground(screen, rgb(0, 0, 0));
}

void allocateTimerSlots() {
  for (float* slot : {&FPSEVENT, &FPSEVT, &GLOBALEVENT, &TIMEREVENT, &GAMERENDERINGEVENT, &NEVENT}) {
    *slot = static_cast<float>(allocateTimer());
  }
}

void startUp(std::string_view firstArgument) {
  if (firstArgument == kResetWord) askToReset();
  LOADLEVELMODE = firstArgument == kLoadLevelWord ? -1 : 0;

  setWindowIconFromPointer();
  waitForWindow();
  sprite::resetSpriteLibrary();  // the sprite and sheet tables, slots 0 and 1
  delaySeconds(1);
  showSystemPointer(false);  // the game draws its own pointer from here on
  setWindowTitle("Vorlunde");
  freshScreen();
  presentAutomatically(true);
  waitForScreenShown();
  // Hardware images are always shown above the screen image, in placement order: nothing to arrange.
  LOADERX = 730;
  LOADERY = 500;
  READCONFIG();
  seedRandomFromTimeOfDay();  // the tables before and after it are the records' own zeroed arrays
  allocateTimerSlots();

  SPLASH();  // its first present ends automatic presentation

  LOADERSTART();
  LOADCOMPONENTS();
  shell::loadResources();
  setupTimer(static_cast<int>(NEVENT), 0.013, NOTIFY);
  timerOn(static_cast<int>(NEVENT));
  renderMenuItems();
  LOADEREND();
}

[[noreturn]] void mainMenuLoop() {
  for (;;) {
    setForeground(screenImage(), rgb(255, 255, 255));
    setBackground(screenImage(), rgba(0, 0, 0, 0));
    GAMEMENU();
    switch (static_cast<int>(MENUCHOICE)) {
      case kPlay:
        MENUCHOICE = 0;
        STAGESEQUENCE();
        break;
      case kOptions:
        MENUCHOICE = 0;
        OPTIONSMENU();
        break;
      case kHelp:
        MENUCHOICE = 0;
        HELPSCREEN();
        break;
      case kCredits:
        CREDITSSCREEN();
        MENUCHOICE = 0;
        break;
      case kExit: exitProgram(1);
      default: MENUCHOICE = 0; break;
    }
  }
}

}  // namespace

namespace shell {

int runGame(std::span<const std::string> arguments) {
  resetGameState();
  try {
    startUp(arguments.empty() ? std::string_view{} : std::string_view(arguments.front()));
    mainMenuLoop();
  } catch (const ProgramExit& exit) {
    return exit.status;
  } catch (const std::bad_alloc&) {
    // Nothing can resume after memory ran out somewhere inside a step: report it and end.
    try {
      raiseError(kOutOfMemory);
    } catch (const ProgramExit&) {
    }
    return kExitAfterError;
  }
}

}  // namespace shell
