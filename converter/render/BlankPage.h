// Whether a drawn page shows anything at all.
#pragma once

#include "converter/pdf/Pixels.h"

// True when every pixel is white: nothing was drawn on the page.
bool IsBlankPage(const PixelView& pixels);
