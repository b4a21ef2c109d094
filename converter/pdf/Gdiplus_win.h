// GDI+, the system's image decoders and encoders, started once for the life of the process.
#pragma once

#include <windows.h>

#include <gdiplus.h>

void StartGdiplus();
