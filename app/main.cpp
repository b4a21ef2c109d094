// Morvane.exe: the program. Everything but the entry point lives in the app library.
#include <windows.h>

#include "app/EntryPoint_win.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return RunMorvane(instance); }
