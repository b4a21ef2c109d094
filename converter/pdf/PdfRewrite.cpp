// Compress and decrypt: the same document written anew with other writer options.
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "converter/job/Files.h"
#include "converter/job/OutputName.h"
#include "converter/pdf/PdfJobs.h"
#include "converter/pdf/PdfOutput.h"

// Rewrites the document with unused resources removed, streams compressed at the highest Flate
// level and objects packed into object streams; the summary compares the input's size with the
// output's.
JobOutcome CompressPdf(const JobCommand& job, Progress& progress) {
  const OpenedPdf opened = OpenPdf(job.input, job.password);
  if (opened.status != OpenedPdf::kOpened) return OpenFailure(opened, job.input, job.option);
  progress.Opened();
  // Drops resources that no page refers to, so the writer leaves them out.
  QPDFPageDocumentHelper(*opened.pdf).removeUnreferencedResources();
  // A process-wide setting of the library: it holds for every later Flate compression, not only
  // for this file.
  Pl_Flate::setCompressionLevel(9);
  const bool encrypted = opened.pdf->isEncrypted();
  const std::string path = WriteNewPdf(
      *opened.pdf, PrepareOutputFolder(job.input, job.outputFolder),
      OutputStem(job.input) + "_compressed",
      [encrypted](QPDFWriter& writer) {
        writer.setObjectStreamMode(qpdf_o_generate);
        writer.setCompressStreams(true);
        writer.setRecompressFlate(true);
        // The writer drops the encryption of a file whose streams it decodes: a protected file
        // stays protected, its streams recompressed as they are.
        if (!encrypted) writer.setDecodeLevel(qpdf_dl_generalized);
      },
      &progress);
  // The output keeps the input's encryption, so the input's password goes with it.
  return DonePdfs(path, {{path, opened.pageCount, encrypted ? job.password : std::string()}},
                  "compressed " + std::to_string(FileSizeOf(job.input)) + " bytes to " +
                      std::to_string(FileSizeOf(path)) + " bytes");
}

// Writes the document without encryption; an input that had none still gets a new copy, and the
// summary says so.
JobOutcome DecryptPdf(const JobCommand& job, Progress& progress) {
  const OpenedPdf opened = OpenPdf(job.input, job.password);
  if (opened.status != OpenedPdf::kOpened) return OpenFailure(opened, job.input, job.option);
  progress.Opened();
  // Read before writing, for the summary.
  const bool wasEncrypted = opened.pdf->isEncrypted();
  const std::string path = WriteNewPdf(
      *opened.pdf, PrepareOutputFolder(job.input, job.outputFolder),
      OutputStem(job.input) + "_decrypted",
      [](QPDFWriter& writer) { writer.setPreserveEncryption(false); }, &progress);
  return DonePdfs(path, {{path, opened.pageCount, std::string()}},
                  wasEncrypted ? "encryption removed" : "the file had no encryption");
}
