/*
 * Writes a zip archive through minizip into a file the caller has already opened. The callbacks
 * hand minizip the caller's FILE* as its stream and use 64-bit offsets. Their close does nothing,
 * so the file stays open for the caller. Add stores one entry, deflated or stored. Close writes
 * the central directory once, and the destructor closes the archive only if Close was not called.
 */
#include "ZipFile.h"

#include <zip.h>

#include <climits>

namespace {

// minizip's file functions over the caller's open file, which is passed in as the "name".
voidpf OpenGiven(voidpf, const void* file, int) { return const_cast<void*>(file); }

uLong ReadFile(voidpf, voidpf stream, void* buffer, uLong size) {
  return static_cast<uLong>(std::fread(buffer, 1, size, static_cast<FILE*>(stream)));
}

uLong WriteFile(voidpf, voidpf stream, const void* buffer, uLong size) {
  return static_cast<uLong>(std::fwrite(buffer, 1, size, static_cast<FILE*>(stream)));
}

ZPOS64_T Tell(voidpf, voidpf stream) {
#ifdef _WIN32
  return static_cast<ZPOS64_T>(_ftelli64(static_cast<FILE*>(stream)));
#else
  return static_cast<ZPOS64_T>(ftello(static_cast<FILE*>(stream)));
#endif
}

long Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  const int whence = origin == ZLIB_FILEFUNC_SEEK_CUR   ? SEEK_CUR
                     : origin == ZLIB_FILEFUNC_SEEK_END ? SEEK_END
                                                        : SEEK_SET;
#ifdef _WIN32
  return _fseeki64(static_cast<FILE*>(stream), static_cast<__int64>(offset), whence);
#else
  return fseeko(static_cast<FILE*>(stream), static_cast<off_t>(offset), whence);
#endif
}

int CloseNothing(voidpf, voidpf) { return 0; }

int Error(voidpf, voidpf stream) { return std::ferror(static_cast<FILE*>(stream)); }

}  // namespace

ZipFile::ZipFile(FILE* file) {
  zlib_filefunc64_def functions = {OpenGiven, ReadFile, WriteFile, Tell, Seek, CloseNothing,
                                   Error,     nullptr};
  // On failure m_zip stays null, and every later Add or Close then returns false.
  m_zip = zipOpen2_64(file, APPEND_STATUS_CREATE, nullptr, &functions);
}

ZipFile::~ZipFile() {
  if (m_zip) zipClose(m_zip, nullptr);
}

bool ZipFile::Add(const std::string& name, const std::string& data, bool deflate) {
  // zipWriteInFileInZip takes an unsigned length, so larger data is refused.
  if (!m_zip || data.size() > UINT_MAX) return false;
  zip_fileinfo info = {};
  // The last argument turns on zip64 fields when the size reaches 0xFFFFFFFF, which the 32-bit
  // fields cannot hold.
  if (zipOpenNewFileInZip64(m_zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                            deflate ? Z_DEFLATED : 0, deflate ? Z_DEFAULT_COMPRESSION : 0,
                            data.size() >= 0xFFFFFFFFu) != ZIP_OK)
    return false;
  const bool written = zipWriteInFileInZip(m_zip, data.data(), static_cast<unsigned>(data.size())) == ZIP_OK;
  // The entry is closed even after a failed write, before the result is judged.
  return zipCloseFileInZip(m_zip) == ZIP_OK && written;
}

bool ZipFile::Close() {
  if (!m_zip) return false;
  const bool closed = zipClose(m_zip, nullptr) == ZIP_OK;
  m_zip = nullptr;
  return closed;
}
