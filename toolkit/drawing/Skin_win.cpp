/*
 * Serves skin files and decoded images from one process-wide state: an embedded archive when one
 * is set, otherwise a folder on disk. Image looks a path up in a weak cache and in a set of failed
 * paths, and reads and decodes it only when neither answers. SetArchive empties both, so later
 * images come from the new source.
 */
#include "toolkit/drawing/Skin_win.h"

#include <map>
#include <mutex>
#include <set>

#include "toolkit/core/MemoryArchive.h"

namespace skin {
namespace {

// Windows may run a dialog on a worker thread with its own message loop, so the shared state is
// guarded; images are immutable once decoded. The cache does not keep images alive: the windows
// that draw them do.
struct State {
  std::mutex lock;
  HINSTANCE instance = nullptr;
  std::string folder;
  std::unique_ptr<MemoryArchive> archive;
  std::map<std::string, std::weak_ptr<const CSkinImage>> images;
  std::set<std::string> missing;
};

State& TheState() {
  // Allocated once and never deleted, so the state stays valid through static destruction.
  static State* state = new State;
  return *state;
}

std::string NormalisePath(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  while (!path.empty() && path[0] == '/') path.erase(0, 1);
  return path;
}

bool ReadFromDisk(const std::string& path, std::vector<unsigned char>& out) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  // Files of 256 MiB or more are refused, which also keeps the size within a DWORD.
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart < 0x10000000;
  if (ok) {
    out.resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    // An empty file reads successfully as no bytes.
    ok = out.empty() || (::ReadFile(file, out.data(), static_cast<DWORD>(out.size()), &got, nullptr) && got == out.size());
  }
  CloseHandle(file);
  // On failure the caller gets an empty buffer.
  if (!ok) out.clear();
  return ok;
}

}  // namespace

void SetInstance(HINSTANCE instance) {
  std::lock_guard<std::mutex> hold(TheState().lock);
  TheState().instance = instance;
}

HINSTANCE Instance() {
  std::lock_guard<std::mutex> hold(TheState().lock);
  return TheState().instance ? TheState().instance : GetModuleHandleA(nullptr);
}

void SetResourceFolder(const std::string& folder) {
  std::lock_guard<std::mutex> hold(TheState().lock);
  TheState().folder = folder;
  // A separator is appended so ReadFile can add the path directly.
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') TheState().folder += '\\';
}

std::string ResourceFolder() {
  std::lock_guard<std::mutex> hold(TheState().lock);
  return TheState().folder;
}

void SetArchive(const void* data, size_t size) {
  State& s = TheState();
  std::lock_guard<std::mutex> hold(s.lock);
  s.archive = data && size ? std::make_unique<MemoryArchive>(data, size) : nullptr;
  s.images.clear();
  s.missing.clear();
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
  State& s = TheState();
  std::lock_guard<std::mutex> hold(s.lock);
  // With an archive set, the folder is not consulted, even when the entry is missing.
  if (s.archive) return s.archive->Read(NormalisePath(path), out);
  if (s.folder.empty()) return false;
  std::string full = s.folder + path;
  for (char& c : full) {
    if (c == '/') c = '\\';
  }
  return ReadFromDisk(full, out);
}

std::shared_ptr<const CSkinImage> Image(const std::string& path) {
  State& s = TheState();
  {
    std::lock_guard<std::mutex> hold(s.lock);
    // A path that failed once is not retried until SetArchive empties the set.
    if (s.missing.count(path)) return nullptr;
    const auto it = s.images.find(path);
    if (it != s.images.end()) {
      if (std::shared_ptr<const CSkinImage> held = it->second.lock()) return held;
    }
  }
  // The lock is released here because ReadFile takes it itself and std::mutex is not recursive.
  // Decoding also runs outside the lock.
  std::vector<unsigned char> bytes;
  std::shared_ptr<const CSkinImage> image;
  if (ReadFile(path, bytes)) image = CSkinImage::Decode(bytes);
  std::lock_guard<std::mutex> hold(s.lock);
  if (!image) {
    // Paths are cached as given, so "a.png" and "/a.png" are separate entries.
    s.missing.insert(path);
    return nullptr;
  }
  // Another thread may have decoded the same image meanwhile: everyone shares the first copy.
  std::weak_ptr<const CSkinImage>& cached = s.images[path];
  if (std::shared_ptr<const CSkinImage> held = cached.lock()) return held;
  cached = image;
  return image;
}

bool LoadArchiveResource(HMODULE module, int resourceId) {
  HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(resourceId), "SKIN");
  if (!info) return false;
  const DWORD size = SizeofResource(module, info);
  HGLOBAL loaded = LoadResource(module, info);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data || size == 0) return false;
  SetArchive(data, size);
  return true;
}

}  // namespace skin

std::shared_ptr<const CSkinImage> CSkinImageHold::Image(const std::string& path) {
  const auto it = m_images.find(path);
  if (it != m_images.end()) return it->second;
  // Caches per hold, storing a missing image as null too, and keeps each image alive while the
  // hold lives. Unlike skin::Image, it takes no lock.
  return m_images.emplace(path, skin::Image(path)).first->second;
}
