// Any file handed to the converter as an Office file: its container, compound file tables,
// encryption marks and stated page count, read as each kind of Office file.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "converter/office/OfficeFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!file) return 0;
  for (OfficeFormat format : {OfficeFormat::kWordXml, OfficeFormat::kWord97, OfficeFormat::kExcel97,
                              OfficeFormat::kSlides97})
    (void)InspectOfficeFile(file, format);
  std::fclose(file);
  return 0;
}
