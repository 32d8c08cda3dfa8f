// The sprite library's routines: sheets and sprites by handle, drawing, animation, motion,
// collision, queries and the mouse hit-test. All state lives in the tables of spritetop.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sprite/spritetop.h"

namespace sprite {

// ---- Sheets and sprites ------------------------------------------------------------------------
std::int16_t SPRITESHEETLOAD(const std::string& file, std::int16_t cellWidth, std::int16_t cellHeight, std::int32_t transparency);
std::int16_t SPRITENEW(std::int16_t sheet, std::int16_t cell, std::int16_t behaviour);
std::int16_t SPRITECOPY(std::int16_t handle);
void SPRITEFREE(std::int16_t handle);
// Reports misuse of the library on the text screen, waits for a key and ends the program.
[[noreturn]] void SPRITEERROR(std::string_view routine, int code);

// ---- Drawing -----------------------------------------------------------------------------------
void SPRITEPUT(float x, float y, std::int16_t handle);
void SPRITESTAMP(std::int16_t x, std::int16_t y, std::int16_t handle);
void SPRITESHOW(std::int16_t handle);
void SPRITEHIDE(std::int16_t handle);
void SPRITEZOOM(std::int16_t handle, std::int16_t zoom);
void SPRITEROTATE(std::int16_t handle, float angle);
void SPRITEFLIP(std::int16_t handle, std::int16_t flip);

// ---- Animation ---------------------------------------------------------------------------------
void SPRITESET(std::int16_t handle, std::int16_t cell);
void SPRITEANIMATESET(std::int16_t handle, std::int16_t firstCell, std::int16_t lastCell);
void SPRITEANIMATION(std::int16_t handle, std::int16_t onOff, std::int16_t mode);
void SPRITENEXT(std::int16_t handle);
void SPRITEPREVIOUS(std::int16_t handle);

// ---- Motion ------------------------------------------------------------------------------------
void SPRITESPEEDSET(std::int16_t handle, float speed);
void SPRITEDIRECTIONSET(std::int16_t handle, float direction);
void SPRITEMOTION(std::int16_t handle, std::int16_t onOff);
void SPRITESPINSET(std::int16_t handle, float spin);
void SPRITEREVERSEX(std::int16_t handle);
void SPRITEREVERSEY(std::int16_t handle);
void SPRITETRAVEL(std::int16_t handle, float direction, float distance);
float SPRITEDIRECTION(std::int16_t handle);
float SPRITEANGLE(std::int16_t handle1, std::int16_t handle2);

// ---- Collision ---------------------------------------------------------------------------------
void SPRITECOLLIDETYPE(std::int16_t handle, std::int16_t type);
float SPRITECOLLIDE(std::int16_t handle, std::int16_t other);
float SPRITECOLLIDEWITH(std::int16_t handle);

// ---- Queries -----------------------------------------------------------------------------------
float SPRITEX(std::int16_t handle);
float SPRITEY(std::int16_t handle);
float SPRITEAX(std::int16_t handle);
float SPRITEAY(std::int16_t handle);
float SPRITEX1(std::int16_t handle);
float SPRITEY1(std::int16_t handle);
float SPRITEX2(std::int16_t handle);
float SPRITEY2(std::int16_t handle);
float SPRITECURRENTWIDTH(std::int16_t handle);
float SPRITECURRENTHEIGHT(std::int16_t handle);
float SPRITEROTATION(std::int16_t handle);
float SPRITEZOOMLEVEL(std::int16_t handle);
float SPRITESHOWING(std::int16_t handle);
float SPRITESCORE(std::int16_t handle);
void SPRITESCORESET(std::int16_t handle, float value);
float SPRITEMOUSEX(std::int16_t handle);
float SPRITEMOUSEY(std::int16_t handle);
float SPRITEMOUSEAX(std::int16_t handle);
float SPRITEMOUSEAY(std::int16_t handle);
float SPRITEMOUSE(std::int16_t handle);

// ---- Library state -----------------------------------------------------------------------------
// Back to the program-start state: both tables with slots 0 and 1 free, nothing held. The images the
// library held belong to the runtime's run, which frees them when a new backend is installed; tests
// call this right after installing one.
void resetSpriteLibrary();

}  // namespace sprite
