// The runtime facade: the one header the game includes, its whole view of the multimedia runtime
// (pictures, text, input, sound, files, time, errors and random numbers). Which backend runs underneath
// (the window or the headless one) is the entry point's business, never the game's.
//
// The game's side of the contract:
//  * One thread runs all game code, and periodic handlers run on it only at check points. Drawing, image,
//    file and sound operations, present, taking one mouse event and the waits of the frame limiter and the
//    delay pass one (checkPoint() is one on its own); draining the mouse queue passes none. Every loop that waits (for a frame, a key, a
//    click, a sound to end) must call such an operation on each pass: a loop that spins on game state
//    alone never lets a handler run and never sees the window close.
//  * The program ends by unwinding: declining after a runtime error, closing the window or the end
//    operation throws ProgramExit through the game's code to the entry point. Game code therefore never
//    catches everything (no catch (...) without rethrowing), and cleans up by RAII, not by catching.
//  * A failing runtime operation reports a numbered runtime error and, when the player continues,
//    returns a harmless result; the game checks results only where it means to.
#pragma once

#include "platform/draw.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/number_text.h"
#include "platform/pacing.h"
#include "platform/present.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "platform/sound.h"
#include "platform/text_screen.h"
#include "platform/timers.h"
#include "platform/window.h"
