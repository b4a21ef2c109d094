// Chinese, Japanese and Korean text in fonts that a PDF names but does not hold is drawn with a
// font of the system: the one the system's font mapper gives for the script's character set,
// asking first for the usual face ("SimSun" for Chinese with serifs, ...). Where the system has
// no font for the script, the characters keep their text (so extracted text stays right) but
// are drawn with a Latin font that has no glyph for them: they are left blank in page images.
#pragma once

struct fz_context;

// Tells the library to ask for such fonts here.
void InstallCjkFonts(fz_context* context);
