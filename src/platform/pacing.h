// Frame pacing: the frame limiter every screen loop calls, and the delay.
#pragma once

namespace platform {

// Waits until the next frame time of a fixed grid of `framesPerSecond` frames a second, passing a
// check point after every 9 ms slice and as soon as a handler falls due (one already due runs at once);
// only the last 1.5 ms before the grid point is one sleep, so a handler falling due then runs after the
// loop's next poll. One reference time is shared by every caller for the whole run.
// Up to 32 ms of lateness keeps the grid; more restarts it. Error 5 for f ≤ 0 or a period over 60 s.
void limitFrames(double framesPerSecond);

// The grid point the last paced frame was due at, in the clock's milliseconds (0 before the first frame):
// where a measurement of the limiter reads which grid it is keeping.
double frameReferenceMs();

// Waits until `seconds` × 1000 ms have passed on the millisecond clock (15.2 ms wait 16), passing a
// check point after every 9 ms slice while at least 10 ms remain.
// Error 5 below 0 or above 2147483.647 s.
void delaySeconds(double seconds);

}  // namespace platform
