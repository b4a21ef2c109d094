#include "converter/pdf/PdfOpen.h"

#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDFExc.hh>

#include <atomic>
#include <stdexcept>

#include "converter/job/Files.h"
#include "converter/pdf/PageTree.h"

namespace {

// Under Wine every seek and read on a file is a system call, and parsing a PDF seeks a great
// deal: a file read whole into memory opens many times faster. What a process holds so is
// bounded; a larger file, or one past the bound, is read from disk as it is parsed.
constexpr long long kMaxMemoryFileBytes = 64LL * 1024 * 1024;
constexpr long long kMaxMemoryBytes = 256LL * 1024 * 1024;
std::atomic<long long> g_memoryBytes{0};

// The file as an input held in memory, which gives its memory back with the document; null
// when the file is too large, the bound is reached or it cannot be read.
std::shared_ptr<InputSource> MemorySource(const std::string& path) {
  const long long size = FileSizeOf(path);
  if (size <= 0 || size > kMaxMemoryFileBytes) return nullptr;
  if (g_memoryBytes.fetch_add(size) + size > kMaxMemoryBytes) {
    g_memoryBytes -= size;
    return nullptr;
  }
  auto buffer = std::make_unique<Buffer>(static_cast<size_t>(size));
  if (!ReadFileInto(path, buffer->getBuffer(), buffer->getSize())) {
    g_memoryBytes -= size;
    return nullptr;
  }
  return std::shared_ptr<InputSource>(new BufferInputSource(path, buffer.release(), true),
                                      [size](InputSource* source) {
                                        delete source;
                                        g_memoryBytes -= size;
                                      });
}

void Process(QPDF& pdf, const std::string& path, const std::string& password) {
  if (const auto source = MemorySource(path)) {
    pdf.processInputSource(source, password.c_str());
    return;
  }
  FILE* file = OpenForReading(path);
  if (!file) throw std::runtime_error("cannot be read");
  pdf.processFile(path.c_str(), file, true, password.c_str());
}

OpenedPdf TryOpen(const std::string& path, const std::string& password) {
  OpenedPdf opened;
  auto pdf = std::make_unique<QPDF>();
  pdf->setSuppressWarnings(true);
  try {
    Process(*pdf, path, password);
    opened.pageTreeRepaired = RepairPageTree(*pdf);
    opened.pageCount = static_cast<int>(pdf->getAllPages().size());
  } catch (const QPDFExc& e) {
    opened.status =
        e.getErrorCode() == qpdf_e_password ? OpenedPdf::kNeedsPassword : OpenedPdf::kUnreadable;
    opened.problem = e.what();
    return opened;
  } catch (const std::exception& e) {
    opened.problem = e.what();
    return opened;
  }
  // A repair that found no page has not found the document.
  if (opened.pageCount < 1) {
    opened.problem = "no pages";
    return opened;
  }
  opened.status = OpenedPdf::kOpened;
  opened.pdf = std::move(pdf);
  return opened;
}

}  // namespace

OpenedPdf OpenPdf(const std::string& path, const std::string& password) {
  OpenedPdf opened = TryOpen(path, password);
  if (opened.status != OpenedPdf::kNeedsPassword || password.empty()) return opened;
  const std::string utf8 = AnsiToUtf8(password);
  return utf8 == password ? std::move(opened) : TryOpen(path, utf8);
}
