// The outputs of pages whose text was read from their picture: the page as HTML, and the
// picture a slide lays the recognised text over.
#pragma once

#include <string>

#include "converter/layout/PageContent.h"
#include "converter/pdf/Pixels.h"

// The recognised page in the HTML that mupdf writes for other pages: a positioned paragraph a
// line and its pictures, inside the page's box; `number` counts from 1.
std::string RecognizedPageHtml(const PageContent& content, int number);

// The page's picture (drawn as the PDF shows it) turned upright like the recognised text, with
// the recognised words wiped off, as a JPEG file.
std::string RecognizedSlidePicture(const PixelView& drawn, const PageContent& content);
