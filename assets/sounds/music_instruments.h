// The instruments the three pieces are played on; each piece picks its own band from them.
#pragma once

#include "music_score.h"

namespace soundgen {

// Pitched voices (music_instruments.cpp)
std::vector<float> playTrumpet(const Strike& s, Rng& rng);      // bright brass, the march's lead and fanfares
std::vector<float> playTuba(const Strike& s, Rng& rng);         // round low brass for the march's oom-pah bass
std::vector<float> playPiccolo(const Strike& s, Rng& rng);      // breathy high flute for the march's descants
std::vector<float> playGlockenspiel(const Strike& s, Rng& rng); // struck metal bars, short and bright
std::vector<float> playBell(const Strike& s, Rng& rng);         // FM bell with a long ring, the tense piece's music box
std::vector<float> playCello(const Strike& s, Rng& rng);        // bowed solo string; tone is the bow's pressure
std::vector<float> playStrings(const Strike& s, Rng& rng);      // string section; tone above 0.5 bows tremolo
std::vector<float> playChoir(const Strike& s, Rng& rng);        // voices on "ah", for the one climax
std::vector<float> playPizzicato(const Strike& s, Rng& rng);    // a plucked string (a delay-line string model)
std::vector<float> playDrone(const Strike& s, Rng& rng);        // a slowly breathing low drone
std::vector<float> playAcidBass(const Strike& s, Rng& rng);     // resonant filtered saw; tone opens the filter
std::vector<float> playSynthLead(const Strike& s, Rng& rng);    // pulse-and-saw lead for the dance piece's hook
std::vector<float> playStab(const Strike& s, Rng& rng);         // many detuned saws, short chord stabs

// Drums and percussion (music_drums.cpp)
std::vector<float> playFieldSnare(const Strike& s, Rng& rng);   // tight snare with a rattle, for rudiments
std::vector<float> playBassDrum(const Strike& s, Rng& rng);     // concert bass drum: a soft, deep boom
std::vector<float> playClash(const Strike& s, Rng& rng);        // hand cymbals struck together, choked early
std::vector<float> playTimpani(const Strike& s, Rng& rng);      // tuned kettle drum; pitched by its note
std::vector<float> playTaiko(const Strike& s, Rng& rng);        // big low drum; pitched by its note
std::vector<float> playHeartbeat(const Strike& s, Rng& rng);    // a dull low thump felt more than heard
std::vector<float> playTick(const Strike& s, Rng& rng);         // a clock's dry wooden tick
std::vector<float> playSwell(const Strike& s, Rng& rng);        // a cymbal rolled with soft mallets, swelling
std::vector<float> playKick(const Strike& s, Rng& rng);         // electronic kick with a click on top
std::vector<float> playClap(const Strike& s, Rng& rng);         // hand clap: three quick bursts and a tail
std::vector<float> playHat(const Strike& s, Rng& rng);          // closed hi-hat; tone above 0.5 opens it
std::vector<float> playRiser(const Strike& s, Rng& rng);        // a noise sweep rising over the note's length

// Shared by the instruments: exponential fall with time constant tau, and a short linear fade-in.
inline float fall(double t, double tau) { return static_cast<float>(fastExp(-t / tau)); }
inline float rampIn(double t, double seconds) { return t < seconds ? static_cast<float>(t / seconds) : 1.0f; }

}  // namespace soundgen
