// minizip's file functions over a file the caller has open and keeps: the open FILE* is handed
// to minizip as its "file name", and minizip's close leaves it open. One set serves the packages
// we read and the ones we write.
#pragma once

#include <ioapi.h>

zlib_filefunc64_def OpenFileFunctions();
