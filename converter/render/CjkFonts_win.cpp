#include "converter/render/CjkFonts.h"

#include <windows.h>

extern "C" {
#include <mupdf/fitz.h>
}

#include <map>
#include <mutex>
#include <string>

#include "converter/job/Log.h"
#include "converter/render/FontCollection.h"

namespace {

// "ttcf" as the system reads table tags: asks for the whole collection a face belongs to.
constexpr DWORD kCollectionTag = 0x66637474;

struct Script {
  int ordering;  // the library's character collection
  BYTE charset;
  const wchar_t* serifFace;
  const wchar_t* sansFace;
  const char* name;  // for the log
};

const Script kScripts[] = {
    {FZ_ADOBE_CNS, CHINESEBIG5_CHARSET, L"MingLiU", L"Microsoft JhengHei", "traditional Chinese"},
    {FZ_ADOBE_GB, GB2312_CHARSET, L"SimSun", L"Microsoft YaHei", "simplified Chinese"},
    {FZ_ADOBE_JAPAN, SHIFTJIS_CHARSET, L"MS Mincho", L"MS Gothic", "Japanese"},
    {FZ_ADOBE_KOREA, HANGUL_CHARSET, L"Batang", L"Gulim", "Korean"},
};

// A font file read from the system, kept for the life of the process: the library draws from
// these bytes without copying them.
struct SystemFont {
  std::string data;  // empty when the system has none for the script
  int face = 0;      // within a collection
};

bool ReadFontData(HDC dc, DWORD table, std::string& bytes, DWORD size) {
  bytes.assign(size, '\0');
  return size > 0 && GetFontData(dc, table, 0, &bytes[0], size) == size;
}

// The file of the font selected into the device context; for one face of a collection the
// whole collection and the face's number in it.
bool ReadSelectedFont(HDC dc, SystemFont& font) {
  const DWORD collection = GetFontData(dc, kCollectionTag, 0, nullptr, 0);
  if (collection == GDI_ERROR) {
    const DWORD size = GetFontData(dc, 0, 0, nullptr, 0);
    return size != GDI_ERROR && ReadFontData(dc, 0, font.data, size);
  }
  // Without a tag the system reads from the selected face's own table directory.
  std::string header, directory;
  if (!ReadFontData(dc, kCollectionTag, font.data, collection) || !ReadFontData(dc, 0, header, 12))
    return false;
  const size_t size = TableDirectorySize(header);
  if (size == 0 || !ReadFontData(dc, 0, directory, static_cast<DWORD>(size))) return false;
  font.face = FaceInCollection(font.data, directory);
  return font.face >= 0;
}

std::string FaceName(HDC dc) {
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  char narrow[LF_FACESIZE * 2] = {};
  WideCharToMultiByte(CP_ACP, 0, face, -1, narrow, sizeof narrow - 1, nullptr, nullptr);
  return narrow;
}

SystemFont FindFont(const Script& script, bool serif) {
  SystemFont font;
  LOGFONTW wanted = {};
  wanted.lfHeight = -16;
  wanted.lfCharSet = script.charset;
  wanted.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  wanted.lfPitchAndFamily = serif ? FF_ROMAN : FF_SWISS;
  wcsncpy(wanted.lfFaceName, serif ? script.serifFace : script.sansFace, LF_FACESIZE - 1);
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT handle = CreateFontIndirectW(&wanted);
  if (dc && handle) {
    const HGDIOBJ previous = SelectObject(dc, handle);
    // The mapper always gives some font; only one of the script's character set will do.
    const bool found = GetTextCharset(dc) == script.charset && ReadSelectedFont(dc, font);
    Log(found ? std::string(script.name) + " text in fonts the file lacks is drawn with " +
                    FaceName(dc)
              : std::string("the system has no font for ") + script.name +
                    " text; such text in fonts the file lacks is left blank in page images");
    if (!found) font.data.clear();
    SelectObject(dc, previous);
  }
  if (handle) DeleteObject(handle);
  if (dc) DeleteDC(dc);
  return font;
}

// The system's font for a collection and style, looked up once; null when there is none.
const SystemFont* FontFor(int ordering, bool serif) noexcept {
  static std::mutex lock;
  static std::map<int, SystemFont> fonts;
  try {
    for (const Script& script : kScripts) {
      if (script.ordering != ordering) continue;
      std::lock_guard<std::mutex> guard(lock);
      const int key = ordering * 2 + (serif ? 1 : 0);
      auto found = fonts.find(key);
      if (found == fonts.end()) found = fonts.emplace(key, FindFont(script, serif)).first;
      return found->second.data.empty() ? nullptr : &found->second;
    }
  } catch (...) {
    // Out of memory for a font file: the text is drawn as if there were none.
  }
  return nullptr;
}

// Called by the library, which may leave it by a long jump: no object with a destructor may be
// alive when the library is called.
fz_font* LoadCjkFont(fz_context* context, const char* name, int ordering, int serif) {
  const SystemFont* font = FontFor(ordering, serif != 0);
  if (!font) return fz_new_base14_font(context, "Helvetica");
  return fz_new_font_from_memory(context, name,
                                 reinterpret_cast<const unsigned char*>(font->data.data()),
                                 static_cast<int>(font->data.size()), font->face, 0);
}

}  // namespace

void InstallCjkFonts(fz_context* context) {
  fz_install_load_system_font_funcs(context, nullptr, LoadCjkFont, nullptr);
}
