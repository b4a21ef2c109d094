/*
 * Builds the loading animation's frame descriptors and steps through the frames in a cycle.
 */
#include "dialogs/LoadingFrames.h"

namespace {

constexpr int kFrameWidth = 28;
constexpr int kFrameHeight = 32;

}  // namespace

std::vector<std::string> LoadingFrameDescriptors() {
  std::vector<std::string> frames;
  for (int n = 0; n < kLoadingFrameCount; ++n) {
    // Frame 3, for example, takes x from 84 to 112 and y from 0 to 32.
    frames.push_back("file='loading.png' source='" + std::to_string(kFrameWidth * n) + ",0," +
                     std::to_string(kFrameWidth * n + kFrameWidth) + "," + std::to_string(kFrameHeight) + "'");
  }
  return frames;
}

// The last frame, 11, and any value outside 0 to 11 lead back to 0.
int NextLoadingFrame(int frame) { return frame >= 0 && frame < kLoadingFrameCount - 1 ? frame + 1 : 0; }
