// Any image of a PDF file as its dictionary describes it (size, depth, colours, palette) and its
// decoded samples, turned into pixels for extraction. The first bytes give the description.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "converter/pdf/ImageSamples.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  SampleFormat format;
  // Small sizes, so that the samples can fill them; now and then one past the pixel limit. Sizes
  // below one, depths and colours include invalid ones.
  format.width = in.ConsumeIntegralInRange<int>(-1, 256) * (in.ConsumeBool() ? 1 : 200000);
  format.height = in.ConsumeIntegralInRange<int>(-1, 256);
  format.bitsPerComponent = in.PickValueInArray({1, 2, 4, 8, 16, 0, 3});
  format.components = in.PickValueInArray({1, 3, 4, 0, 2});
  format.inverted = in.ConsumeBool();
  format.paletteComponents = in.PickValueInArray({0, 0, 1, 3, 4, 2});
  format.palette = in.ConsumeRandomLengthString(64);
  (void)ExpandSamples(format, in.ConsumeRemainingBytesAsString());
  return 0;
}
