// The ocr stage: text read from the pictures of pages with tesseract. A page drawn as pixels
// goes in; its words with their boxes, lines and blocks, and the regions that hold pictures,
// come out, for the page analysis to rebuild like extracted text. It uses layout/ (what it
// fills), job/ (progress and cancelling) and the pixel view of pdf/, and draws nothing itself.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "converter/layout/RecognizedText.h"
#include "converter/pdf/Pixels.h"

class Progress;

namespace tesseract {
class TessBaseAPI;
}

// Recognition of a page that takes longer than its limit is given up.
struct RecognitionTimeout : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TextRecognizer {
 public:
  // Loads the Simplified Chinese and English data from the folder (the "tessdata" folder
  // beside the converter); throws std::runtime_error when it cannot.
  explicit TextRecognizer(const std::string& dataFolder);
  ~TextRecognizer();
  TextRecognizer(const TextRecognizer&) = delete;
  TextRecognizer& operator=(const TextRecognizer&) = delete;

  // Reads the picture, drawn at `dpi`. A picture whose text reads badly is tried turned by a
  // quarter, a half and three quarters, and the turn that reads best is kept. Throws
  // RecognitionTimeout after `milliseconds`; stops early when the progress is cancelled (the
  // caller's next CheckCancelled throws).
  RecognizedPage Recognize(const PixelView& pixels, int dpi, unsigned long milliseconds,
                           const Progress& progress);

 private:
  struct Reading;
  Reading ReadTurned(const PixelView& pixels, int quarterTurns, int dpi, unsigned long long deadline,
                     const Progress& progress);

  std::unique_ptr<tesseract::TessBaseAPI> m_api;
};

// The folder the converter's recognition data is in: "tessdata" beside the program.
std::string RecognitionDataFolder();
