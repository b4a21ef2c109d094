/*
 * Wraps minizip's writer around the caller's FILE through the callbacks of OpenFileFunctions. Each
 * entry is opened, written in one call and closed. Close writes the directory and nulls the
 * handle, so the destructor closes only an archive left open.
 */
#include "converter/office/ZipFile.h"

#include <zip.h>

#include <climits>

#include "converter/office/ZipStreams.h"

ZipFile::ZipFile(FILE* file) {
  zlib_filefunc64_def functions = OpenFileFunctions();
  m_zip = zipOpen2_64(file, APPEND_STATUS_CREATE, nullptr, &functions);
}

ZipFile::~ZipFile() {
  if (m_zip) zipClose(m_zip, nullptr);
}

bool ZipFile::Add(const std::string& name, const std::string& data, bool deflate) {
  // zipWriteInFileInZip takes an unsigned length, so data past UINT_MAX is refused.
  if (!m_zip || data.size() > UINT_MAX) return false;
  zip_fileinfo info = {};
  if (zipOpenNewFileInZip64(m_zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                            deflate ? Z_DEFLATED : 0, deflate ? Z_DEFAULT_COMPRESSION : 0,
                            data.size() >= 0xFFFFFFFFu) != ZIP_OK)
    return false;
  const bool written = zipWriteInFileInZip(m_zip, data.data(), static_cast<unsigned>(data.size())) == ZIP_OK;
  return zipCloseFileInZip(m_zip) == ZIP_OK && written;
}

bool ZipFile::Close() {
  if (!m_zip) return false;
  const bool closed = zipClose(m_zip, nullptr) == ZIP_OK;
  m_zip = nullptr;
  return closed;
}
