#include "app/FileDialogs_win.h"

#include <commdlg.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "app/OpenFileNames.h"

namespace {

// What each work list offers in the open-file dialogs: the modern dialog's file type (name and
// pattern) and the classic dialog's filter (display text; its pattern is the same text for
// lists 1 and 2).
struct FileTypes {
  const char* modernName;
  const char* modernPattern;
  const char* classicText;
  const char* classicPattern;
};

const FileTypes kFileTypes[] = {
    {"PDF文件", "*.pdf", "PDF文件(*.pdf)", "*.pdf"},
    {"*.doc;*.docx;*.xls;*.xlsx;*.ppt;*.pptx;*.jpg;*.jpge;*.jpeg;*.png;*.bmp;*.gif;*.tif;*.tiff;*.dwg",
     "*.doc;*.docx;*.xls;*.xlsx;*.ppt;*.pptx;*.jpg;*.jpge;*.jpeg;*.png;*.bmp;*.gif;*.tif;*.tiff;*.dwg",
     "*.doc; *.docx; *.xls; *.xlsx; *.ppt; *.pptx; *.jpg; *.jpge; *.jpeg; *.png; *.bmp; *.gif; *.tif; *.tiff; *.dwg",
     "*.doc; *.docx; *.xls; *.xlsx; *.ppt; *.pptx; *.jpg; *.jpge; *.jpeg; *.png; *.bmp; *.gif; *.tif; *.tiff; *.dwg"},
    {"*.pdf;*.jpg;*.jpge;*.jpeg;*.png;*.bmp;*.gif;*.tiff", "*.pdf;*.jpg;*.jpge;*.jpeg;*.png;*.bmp;*.gif;*.tiff",
     "*.pdf;*.jpg;*.jpge;*.jpeg;*.png;*.bmp;*.gif;*.tiff", "*.pdf;*.jpg;*.jpge;*.jpeg;*.png;*.bmp;*.gif;*.tiff"},
};

// List 2 while text recognition is chosen: PDF files and every picture the list then takes.
const FileTypes kOperPictureTypes = {
    "*.pdf;*.jpg;*.jpge;*.jpeg;*.png;*.bmp;*.gif;*.tif;*.tiff", "*.pdf;*.jpg;*.jpge;*.jpeg;*.png;*.bmp;*.gif;*.tif;*.tiff",
    "*.pdf;*.jpg;*.jpge;*.jpeg;*.png;*.bmp;*.gif;*.tif;*.tiff", "*.pdf;*.jpg;*.jpge;*.jpeg;*.png;*.bmp;*.gif;*.tif;*.tiff"};

// The classic dialog's result buffer: room for a good many names at once.
constexpr DWORD kClassicBufferSize = 20800;

std::wstring Wide(const char* text) {
  const int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::wstring wide(units > 0 ? units : 1, L'\0');
  if (units > 0) MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], units);
  wide.resize(wide.size() - 1);
  return wide;
}

std::string Ansi(const wchar_t* text) {
  const int bytes = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string ansi(bytes > 0 ? bytes : 1, '\0');
  if (bytes > 0) WideCharToMultiByte(CP_ACP, 0, text, -1, &ansi[0], bytes, nullptr, nullptr);
  ansi.resize(ansi.size() - 1);
  return ansi;
}

template <class T>
void Release(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

std::vector<std::string> ResultPaths(IShellItemArray* items) {
  std::vector<std::string> paths;
  DWORD count = 0;
  if (FAILED(items->GetCount(&count))) return paths;
  for (DWORD i = 0; i < count; ++i) {
    IShellItem* item = nullptr;
    if (FAILED(items->GetItemAt(i, &item))) continue;
    wchar_t* path = nullptr;
    if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
      paths.push_back(Ansi(path));
      CoTaskMemFree(path);
    }
    Release(item);
  }
  return paths;
}

std::vector<std::string> ChooseWithItemDialog(HWND owner, const FileTypes& types) {
  std::vector<std::string> paths;
  // The dialog lives in a single-threaded apartment of the calling thread, for its own time.
  const HRESULT apartment = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IFileOpenDialog* dialog = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                                 reinterpret_cast<void**>(&dialog)))) {
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_ALLOWMULTISELECT | FOS_FORCEFILESYSTEM);
    const std::wstring name = Wide(types.modernName), pattern = Wide(types.modernPattern);
    const COMDLG_FILTERSPEC filter = {name.c_str(), pattern.c_str()};
    dialog->SetFileTypes(1, &filter);
    dialog->SetFileTypeIndex(1);
    IShellItemArray* items = nullptr;
    if (SUCCEEDED(dialog->Show(owner)) && SUCCEEDED(dialog->GetResults(&items))) paths = ResultPaths(items);
    Release(items);
    Release(dialog);
  }
  if (SUCCEEDED(apartment)) CoUninitialize();
  return paths;
}

// The classic dialog's library is loaded the first time the dialog is wanted, not with the
// program: only systems without the modern dialog use it, and loading it brings the printing
// libraries along. It stays loaded to the end of the process.
using OpenFileNameFn = BOOL(WINAPI*)(LPOPENFILENAMEA);
OpenFileNameFn ClassicOpenFileName() {
  static const OpenFileNameFn open = [] {
    const HMODULE library = LoadLibraryA("comdlg32.dll");
    if (!library) return OpenFileNameFn{};
    return reinterpret_cast<OpenFileNameFn>(reinterpret_cast<void*>(GetProcAddress(library, "GetOpenFileNameA")));
  }();
  return open;
}

std::vector<std::string> ChooseWithClassicDialog(HWND owner, const FileTypes& types) {
  const OpenFileNameFn openFileName = ClassicOpenFileName();
  if (!openFileName) return {};
  std::string filter = std::string(types.classicText) + '\0' + types.classicPattern + '\0' + '\0';
  std::vector<char> buffer(kClassicBufferSize, '\0');
  OPENFILENAMEA dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = kClassicBufferSize;
  dialog.lpstrInitialDir = "";
  dialog.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY |
                 OFN_NOCHANGEDIR;
  if (!openFileName(&dialog)) return {};
  return SplitOpenFileNames(buffer.data(), buffer.size(), dialog.nFileOffset);
}

}  // namespace

std::vector<std::string> ChooseFiles(HWND owner, int list, bool operPictures, bool modern) {
  if (list < 0 || list > 2) return {};
  const FileTypes& types = operPictures && list == 2 ? kOperPictureTypes : kFileTypes[list];
  return modern ? ChooseWithItemDialog(owner, types) : ChooseWithClassicDialog(owner, types);
}

std::string BrowseForFolder(HWND owner) {
  char display[MAX_PATH] = {};
  BROWSEINFOA info = {};
  info.hwndOwner = owner;
  info.pszDisplayName = display;
  info.lpszTitle = "从下面选文件夹目录:";
  info.ulFlags = BIF_RETURNFSANCESTORS;
  PIDLIST_ABSOLUTE item = SHBrowseForFolderA(&info);
  if (!item) return std::string();
  char path[MAX_PATH] = {};
  const bool hasPath = SHGetPathFromIDListA(item, path) != FALSE;
  CoTaskMemFree(item);
  return hasPath ? std::string(path) : std::string();
}
