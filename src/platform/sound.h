// Sounds: effects and music opened from files, played, paused, placed left to right and copied.
#pragma once

#include <source_location>
#include <string_view>

namespace platform {

// Sound handles are plain integers from 1; 0 is "no sound" (a failed open) and every operation ignores
// it. A non-zero handle that names no open sound is a runtime error (invalid handle).

// Opens a sound file, recognised by content (Ogg Vorbis, WAV, otherwise MP3). The capability request
// ("sync,vol,pause") is accepted as given: every sound supports volume, balance, pause, stop and copies.
// Returns 0 when the file is missing or cannot be decoded; that is not a runtime error.
int openSound(std::string_view path, std::string_view capabilities);
// Plays from the start, or resumes a paused sound where it was held. Copies of one sound started on the same
// sample (a flock entering together) each play at 1/sqrt(n) of their volume, so together they are as loud
// as n independent ones rather than one sound n times over.
void playSound(int sound, std::source_location where = std::source_location::current());
void stopSound(int sound, std::source_location where = std::source_location::current());
// Holds the sound at its position; the next play resumes it.
void pauseSound(int sound, std::source_location where = std::source_location::current());
bool soundPlaying(int sound, std::source_location where = std::source_location::current());
// Linear gain from 0 (silent) to 1 (full), kept until set again.
void setSoundVolume(int sound, float volume, std::source_location where = std::source_location::current());
// Places one channel of the sound at (x/100, y/100, z/100) around the listener: the direction it comes
// from, not its loudness. Channel 2 exists only in two-channel sounds; for one-channel sounds it is ignored.
void setSoundBalance(int sound, int channel, float x, float y, float z = 0,
                     std::source_location where = std::source_location::current());
// A new sound sharing the decoded data, with its own voice, the original's volume and placement.
int copySound(int sound, std::source_location where = std::source_location::current());
// Plays a throw-away copy at a volume; it is freed by itself when it has played out.
void playSoundCopy(int sound, float volume, std::source_location where = std::source_location::current());
void closeSound(int sound, std::source_location where = std::source_location::current());

}  // namespace platform
