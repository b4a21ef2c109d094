// The system's file and folder pickers, as the work lists and the output folders use them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The files the user picks for a work list (0, 1 or 2), in the dialog's order; empty when
// cancelled. `operPictures`: list 2 offers every picture as well, for text recognition.
// `modern`: the item-based dialog of newer systems, else the classic one.
std::vector<std::string> ChooseFiles(HWND owner, int list, bool operPictures, bool modern);

// The folder the user picks, as the system gives its path; empty when cancelled or when the
// choice has no file-system path.
std::string BrowseForFolder(HWND owner);
