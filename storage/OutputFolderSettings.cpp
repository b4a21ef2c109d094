#include "storage/OutputFolderSettings.h"

#include "platform/TextHelpers.h"

namespace {

const OutputFolderKeys kAreaKeys[] = {
    {"IsSavePdf", "SavePathPdf"},
    {"IsSaveTo", "SavePathTo"},
    {"IsSaveOther", "SavePathOther"},
};

}  // namespace

const OutputFolderKeys* OutputFolderKeysOf(int area) {
  if (area < 0 || area >= static_cast<int>(sizeof kAreaKeys / sizeof kAreaKeys[0])) return nullptr;
  return &kAreaKeys[area];
}

OutputFolderSetting ReadOutputFolderSetting(const CIni& ini, int area) {
  OutputFolderSetting setting;
  const OutputFolderKeys* keys = OutputFolderKeysOf(area);
  if (!keys) return setting;
  setting.custom = ini.ReadBool(keys->flagKey);
  setting.folder = FitFolderField(ini.ReadString(keys->folderKey, ""));
  return setting;
}

// Cut to the field before a whole character: half of a two-byte character would name another
// folder, or none.
std::string FitFolderField(const std::string& folder) {
  const size_t limit = kFolderBufferSize - 1;
  const std::string cut = TruncateChars(folder, limit);
  return cut.size() <= limit ? cut : TruncateChars(folder, limit - 1);
}

// A chosen folder that is empty would send results to the root of the current drive; they go
// next to their sources instead.
std::string JobOutputFolder(const OutputFolderSetting& setting) {
  return setting.custom && !setting.folder.empty() ? setting.folder + "\\" : std::string();
}
