// JPEG files made with the JPEG library behind the PDF library.
#pragma once

#include <string>

#include "converter/pdf/Pixels.h"

// Gray or RGB pixels as a baseline JPEG of quality 90: small, and without visible loss.
std::string EncodeJpeg(const PixelView& pixels);
