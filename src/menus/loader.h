// The loading indicator: a small turning picture in the lower right corner while the game loads.
#pragma once

// Loads the indicator picture and starts its handler on a new timer slot, one frame every 0.1 s.
void LOADERSTART();
// Stops the handler and frees the picture. The slot stays switched off (slots are never given back),
// and LOADERCF keeps its value, so the next run continues with the following frame.
void LOADEREND();
// One indicator frame placed at (LOADERX, LOADERY), then the screen is presented.
void SHOWLOADER();
