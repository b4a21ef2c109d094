// Chinese, Japanese and Korean text in fonts that a PDF names but does not hold is drawn with a
// font of the system: the one the system's font mapper gives for the script's character set,
// asking first for the usual face ("SimSun" for Chinese with serifs, ...). Where the system has
// no font for the script, a Latin font stands in: the characters keep their text (extracted
// text has them, with a space between neighbours, which the stand-in gives no width) but have
// no glyph, so page images leave them blank.
#pragma once

struct fz_context;

// Tells the library to ask for such fonts here.
void InstallCjkFonts(fz_context* context);
