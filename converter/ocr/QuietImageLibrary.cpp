/*
 * Sets the image library's message severity to none, silencing its reports.
 */
#include "converter/ocr/QuietImageLibrary.h"

#include <leptonica/allheaders.h>

void QuietImageLibrary() { setMsgSeverity(L_SEVERITY_NONE); }
