// The frames of the loading animation: "loading.png" holds them side by side, each 28 x 32.
#pragma once

#include <string>
#include <vector>

constexpr int kLoadingFrameCount = 12;

// The image descriptors of the frames, in order: frame n shows x = 28n to 28n + 28.
std::vector<std::string> LoadingFrameDescriptors();
// The frame after `frame`; after the last comes the first.
int NextLoadingFrame(int frame);
