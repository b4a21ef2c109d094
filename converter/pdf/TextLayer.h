// An invisible text layer over a page: the words recognition read from the page's picture,
// each at its place, so that a PDF reader selects, finds and copies them while the page looks
// exactly as before.
#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <string>
#include <vector>

struct PlacedWord {
  std::u32string text;
  // Maps the word's box, a unit square with the start of its baseline at the origin, into the
  // page's user space: (a, b) runs along the text, (c, d) up its letters, (e, f) is its start.
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// The font the layers of a document are written in, made once for all its pages: every reader
// maps its codes back to Unicode.
QPDFObjectHandle NewTextLayerFont(QPDF& pdf);

// Adds the words to the page in that font; what the page draws is left untouched.
void AddTextLayer(QPDF& pdf, QPDFPageObjectHelper page, QPDFObjectHandle font,
                  const std::vector<PlacedWord>& words);
