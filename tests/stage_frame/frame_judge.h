// The stage frame a player should see, composed afresh from the game's state, held against the screen.
#pragma once

#include <string>

#include "platform/image.h"

namespace stage_test {

// Keeps its own picture of the stage's background and display, and at every presented stage frame
// composes from scratch what the screen must hold: the background with the display as last drawn, every
// live enemy and effect at its place in drawing order, the display when this frame redrew it, and the
// countdown. The weather, scores, life bars and pointer are placed over the screen and are not part of it.
class FrameJudge {
 public:
  FrameJudge() = default;
  FrameJudge(const FrameJudge&) = delete;
  FrameJudge& operator=(const FrameJudge&) = delete;

  // The screen as the stage opens (background and first display, no figures yet) becomes the judge's
  // background layer. Call once the stage is prepared and before its first frame.
  void open();
  bool opened() const { return composed_ != platform::kNoImage; }
  // Compares the screen of the frame being presented with the composition; call at each present of a
  // stage frame (a lightning flash is judged as the composition brightened).
  void judge();
  // Frees the judge's pictures (while the run that made them is still alive).
  void close();

  long framesJudged() const { return frames_; }
  long faultyFrames() const { return faulty_; }
  long worstPixels() const { return worstPixels_; }
  // The first few faulty frames: number, pixels wrong and their box.
  const std::string& faults() const { return faults_; }
  // The frame with the most figures on it (for looking at the densest moment of a stage).
  long busiestFrame() const { return busiestFrame_; }
  int busiestFigures() const { return busiestFigures_; }

 private:
  void fault(const std::string& what);

  platform::ImageHandle background_ = platform::kNoImage;  // the stage picture as the frame update draws it
  platform::ImageHandle layer_ = platform::kNoImage;       // background and display as last drawn
  platform::ImageHandle composed_ = platform::kNoImage;    // this frame, from scratch
  int lastOldSeconds_ = 0;  // the display's clock and score as of the previous frame, and the score then
  int lastOldScore_ = 0;
  int lastScore_ = 0;
  long frames_ = 0;
  long faulty_ = 0;
  long worstPixels_ = 0;
  std::string faults_;
  long busiestFrame_ = 0;
  int busiestFigures_ = -1;
};

}  // namespace stage_test
