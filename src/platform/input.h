// The mouse as the game reads it: a queue of events, and the pointer and buttons of the last event taken.
#pragma once

#include <source_location>

namespace platform {

// Takes the next pending mouse event, if any: the pointer position and button states below then
// describe that event. True while an event was pending, so `while (mouseInput()) {}` drains the queue.
bool mouseInput();
// Takes the pending events: the state below is then the newest, with one exception. A press whose
// release is also waiting stops the drain before that release, so this poll sees the button held and
// the next one sees it come up: a click quicker than the time between two polls is never lost.
// Passes no check point, so a handler never draws the pointer between the drain and the loop's use of it.
void drainMouseEvents();
// The pointer in pixels of the screen image, as 32-bit floats (fractional in full-screen modes).
float mouseX();
float mouseY();
// Button 1 (left), 2 (right) or 3 (middle) held at the last event taken; another number is error 5.
bool mouseButton(int button, std::source_location where = std::source_location::current());
// The buttons held now read as up until they are released: a screen taking over acts only on presses
// made on it, not on one still held from the screen before.
void ignoreHeldButtons();
// Drops the pending events: the pointer and buttons become the newest one's, and a button held then reads
// as up until its release. Clicks made while the screen before was busy (a stage loading) do nothing on
// the screen that takes over.
void forgetClicks();

}  // namespace platform
