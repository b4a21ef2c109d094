// The image library under the recognition engine reports on standard error what it was built
// without (it is given pixels, never image files), a line for every text line it reads; nobody
// reads that stream of the converter. Apart from the engine's headers, as its "Box" is not ours.
#pragma once

void QuietImageLibrary();
