// The frame-rate overlay: the frames its host loop showed in the last second, in the top right corner.
#pragma once

void FPSSTART();  // starts counting (FPS, every second) and drawing (FPSSHOW, every 0.01 s)
void FPSEND();    // stops both; FPSRATE and FPSCURRENT keep their last values
void FPS();       // FPSRATE = frames of the last second, and a new count begins
void FPSSHOW();   // " N FPS" in white at (720, 0) on the current destination, in its font and background
