// PLACEHOLDERS ONLY: stand-ins for screens and handlers not yet built, so the game links and every menu
// entry returns to the menu. Each is weak: the real routine replaces it at link time. Whoever lands a
// real routine deletes its stand-in here, and the last one deletes this file.
#include "shell/shell_state.h"

[[gnu::weak]] void OPTIONSMENU() {}
