// The runtime facade: the one header the game includes for time, errors and random numbers
// (pictures, text, input, sound and files join it as they are built).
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
