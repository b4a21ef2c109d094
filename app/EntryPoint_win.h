// The program's entry: crash handling, the skin, the main window and the message loop.
#pragma once

#include <windows.h>

// Runs the program until its main window posts the quit message; always answers 0. Ends at once,
// showing nothing, when COM cannot be initialised or the skin resource is missing or empty.
int RunMorvane(HINSTANCE instance);
