// The process's skin: where layouts and images come from. The program registers the archive it
// carries as a resource; without an archive, files are read from the resource folder on disk.
// Decoded images are shared: every window that draws an image uses one copy of it, which lives
// as long as some window (or animation) holds it.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/drawing/SkinImage_win.h"

namespace skin {

void SetInstance(HINSTANCE instance);
// The module whose resources (icons, the skin) the toolkit uses; the program itself by default.
HINSTANCE Instance();

// The folder files are read from when no archive is set; a trailing backslash is added.
void SetResourceFolder(const std::string& folder);
std::string ResourceFolder();

// Takes a copy of a ZIP archive held in memory as the source of every layout and image; drops the
// images cached from the previous source. An empty buffer removes the archive.
void SetArchive(const void* data, size_t size);

// Reads a skin file ("about.xml", "img/logo.png"); false when it is missing or unreadable.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out);

// The decoded image of a skin file, or null when it is missing or not an image. An image some
// holder still has is shared, not decoded again; a failed load is remembered, so a missing
// image costs one look-up.
std::shared_ptr<const CSkinImage> Image(const std::string& path);

// Reads the archive embedded in a module as resource type "SKIN" with the given id and makes it
// the skin; false when the resource is missing or empty.
bool LoadArchiveResource(HMODULE module, int resourceId);

}  // namespace skin

// The images one window has drawn, held for the window's life so that painting again decodes
// nothing. The window's end drops the hold, which releases every image no other window holds.
// Used by the window's own thread only.
class CSkinImageHold {
 public:
  std::shared_ptr<const CSkinImage> Image(const std::string& path);

 private:
  std::map<std::string, std::shared_ptr<const CSkinImage>> m_images;
};
