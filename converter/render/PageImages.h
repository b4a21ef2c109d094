// Page images in the formats the system writes: BMP and GIF through GDI+'s encoders, and an
// enhanced metafile that holds the page's picture at the page's size. Each takes RGB pixels
// and returns the file's bytes; throws std::runtime_error when the system cannot make them.
#pragma once

#include <string>

#include "converter/pdf/Pixels.h"

std::string EncodeBmp(const PixelView& rgb);
// In at most 256 colours (see ToIndexedColours), which the encoder takes as they are.
std::string EncodeGif(const PixelView& rgb);
std::string EncodeMetafile(const PixelView& rgb, double widthPoints, double heightPoints);
