/*
 * Gives minizip stdio callbacks over a FILE* passed in place of a file name. Open returns that
 * pointer, read, write, tell and seek go through stdio with 64-bit offsets, close does nothing,
 * and errors come from ferror, so the file stays open for its owner.
 */
#include "converter/office/ZipStreams.h"

#include <cstdio>

namespace {

std::FILE* AsFile(voidpf stream) { return static_cast<std::FILE*>(stream); }

// The "file name" is the FILE* itself, returned as the stream; the mode is ignored.
voidpf OpenGiven(voidpf, const void* file, int) { return const_cast<void*>(file); }

uLong Read(voidpf, voidpf stream, void* buffer, uLong size) {
  return static_cast<uLong>(std::fread(buffer, 1, size, AsFile(stream)));
}

uLong Write(voidpf, voidpf stream, const void* buffer, uLong size) {
  return static_cast<uLong>(std::fwrite(buffer, 1, size, AsFile(stream)));
}

ZPOS64_T Tell(voidpf, voidpf stream) {
#ifdef _WIN32
  return static_cast<ZPOS64_T>(_ftelli64(AsFile(stream)));
#else
  return static_cast<ZPOS64_T>(ftello(AsFile(stream)));
#endif
}

long Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  // Any origin other than current or end is taken as SEEK_SET.
  const int whence = origin == ZLIB_FILEFUNC_SEEK_CUR   ? SEEK_CUR
                     : origin == ZLIB_FILEFUNC_SEEK_END ? SEEK_END
                                                        : SEEK_SET;
#ifdef _WIN32
  return _fseeki64(AsFile(stream), static_cast<long long>(offset), whence);
#else
  return fseeko(AsFile(stream), static_cast<off_t>(offset), whence);
#endif
}

// Reports success without closing, so zipClose leaves the caller's FILE open.
int CloseNothing(voidpf, voidpf) { return 0; }

int Error(voidpf, voidpf stream) { return std::ferror(AsFile(stream)); }

}  // namespace

zlib_filefunc64_def OpenFileFunctions() {
  // The last member, the opaque pointer handed back to each callback, is left null.
  return {OpenGiven, Read, Write, Tell, Seek, CloseNothing, Error, nullptr};
}
