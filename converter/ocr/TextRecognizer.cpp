/*
 * Reads text from page pixels with tesseract. Recognize reads the page upright first. When the
 * mean word confidence is under 70, it reads the other three quarter turns and keeps the reading
 * with the highest score. ReadTurned turns the pixels and runs the engine with a callback that
 * watches one shared deadline and the job's cancelling. It then gathers the picture blocks and,
 * through CollectWords, the words with a box for each character, and clears the engine before the
 * next turn.
 */
#include "converter/ocr/TextRecognizer.h"

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <chrono>
#include <vector>

#include "converter/job/Job.h"
#include "converter/layout/Unicode.h"
#include "converter/ocr/PagePixels.h"
#include "converter/ocr/QuietImageLibrary.h"
#include "platform/ProgramIdentity.h"

namespace {

constexpr const char* kLanguages = "chi_sim+eng";
// A reading whose words the engine is on average at least this sure of is taken as it is;
// below it, the picture may be on its side or upside down, and the other turns are tried.
constexpr float kSureConfidence = 70;
// Words the engine is less sure of than this are specks and strokes of pictures, not text.
constexpr float kMinWordConfidence = 25;

using Clock = std::chrono::steady_clock;

// A steady clock, so changes to the wall clock cannot move the deadline.
unsigned long long NowMs() {
  return static_cast<unsigned long long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
          .count());
}

Box BoxOf(int left, int top, int right, int bottom) {
  return Box{static_cast<double>(left), static_cast<double>(top), static_cast<double>(right),
             static_cast<double>(bottom)};
}

bool IsPictureBlock(tesseract::PolyBlockType type) {
  return type == tesseract::PT_FLOWING_IMAGE || type == tesseract::PT_HEADING_IMAGE ||
         type == tesseract::PT_PULLOUT_IMAGE;
}

// What the engine's callback needs: the time it must stop by and the job it can be cancelled by.
struct Watch {
  unsigned long long deadline;
  const Progress* progress;
  bool timedOut = false;
};

// Returning true stops the engine. Only the deadline sets `timedOut`; a cancelled job just stops,
// and the caller's next CheckCancelled throws.
bool StopRecognising(void* state, int) {
  Watch& watch = *static_cast<Watch*>(state);
  if (NowMs() >= watch.deadline) {
    watch.timedOut = true;
    return true;
  }
  try {
    watch.progress->CheckCancelled();
    return false;
  } catch (const JobCancelled&) {
    return true;
  }
}

// The words of one symbol-by-symbol walk over the recognised page.
void CollectWords(tesseract::ResultIterator& it, RecognizedPage& page) {
  using tesseract::RIL_BLOCK;
  using tesseract::RIL_SYMBOL;
  using tesseract::RIL_TEXTLINE;
  using tesseract::RIL_WORD;
  // Block and line numbers start at -1, so the first of each counts as 0; they run on across the
  // whole page.
  int block = -1, line = -1;
  do {
    if (it.IsAtBeginningOf(RIL_BLOCK)) ++block;
    if (it.IsAtBeginningOf(RIL_TEXTLINE)) ++line;
    RecognizedWord word;
    word.block = block;
    word.line = line;
    word.confidence = it.Confidence(RIL_WORD);
    int l, t, r, b;
    // `continue` in this do-while goes on to the next word through the loop condition.
    if (!it.BoundingBox(RIL_WORD, &l, &t, &r, &b)) continue;
    word.box = BoxOf(l, t, r, b);
    int bx1, by1, bx2, by2;
    // The line's baseline is interpolated at the word's centre. For a baseline from (0,100) to
    // (200,104), a word centred at 50 gets 101. The max with 1 avoids dividing by zero, and a line
    // without a baseline uses the word's bottom.
    word.baseline = it.Baseline(RIL_TEXTLINE, &bx1, &by1, &bx2, &by2)
                        ? by1 + (by2 - by1) * ((l + r) / 2.0 - bx1) / std::max(1, bx2 - bx1)
                        : b;
    // The word's letters, each with its own box; a symbol of several characters shares its box.
    do {
      // The engine returns the text as an array allocated with new[], which this pointer deletes.
      const std::unique_ptr<char[]> text(it.GetUTF8Text(RIL_SYMBOL));
      int sl, st, sr, sb;
      if (!text || !it.BoundingBox(RIL_SYMBOL, &sl, &st, &sr, &sb)) continue;
      const std::u32string codes = DecodeUtf8(text.get());
      for (size_t i = 0; i < codes.size(); ++i) {
        // A symbol's width is shared evenly: a 20-pixel symbol that decodes to two code points
        // gives two boxes 10 wide.
        const double share = (sr - sl) / static_cast<double>(codes.size());
        word.chars.push_back({codes[i], Box{sl + share * i, static_cast<double>(st),
                                            sl + share * (i + 1), static_cast<double>(sb)}});
      }
    } while (!it.IsAtFinalElement(RIL_WORD, RIL_SYMBOL) && it.Next(RIL_SYMBOL));
    if (word.confidence >= kMinWordConfidence && !word.chars.empty())
      page.words.push_back(std::move(word));
  } while (it.Next(RIL_WORD));
}

}  // namespace

struct TextRecognizer::Reading {
  RecognizedPage page;
  // A word with confidence 80 and 5 characters plus one with 40 and 2 give a score of 480 and a
  // mean of about 68.6, which is below 70, so the other turns are read.
  double score = 0;  // the characters read, each counted by how sure the engine is of it
  float meanConfidence = 0;
};

TextRecognizer::TextRecognizer(const std::string& dataFolder)
    : m_api(std::make_unique<tesseract::TessBaseAPI>()) {
  QuietImageLibrary();
  // Uses only the LSTM recognizer, with the languages in kLanguages.
  if (m_api->Init(dataFolder.c_str(), kLanguages, tesseract::OEM_LSTM_ONLY) != 0)
    throw std::runtime_error("the recognition data cannot be loaded from " + dataFolder);
  // Automatic page segmentation, which also reports the picture blocks gathered in ReadTurned.
  m_api->SetPageSegMode(tesseract::PSM_AUTO);
}

TextRecognizer::~TextRecognizer() { m_api->End(); }

TextRecognizer::Reading TextRecognizer::ReadTurned(const PixelView& pixels, int quarterTurns,
                                                   int dpi, unsigned long long deadline,
                                                   const Progress& progress) {
  Reading reading;
  RecognizedPage& page = reading.page;
  page.quarterTurns = quarterTurns;
  const OwnedPixels turned = Turned(pixels, quarterTurns);
  page.width = turned.width;
  page.height = turned.height;
  // The row stride is width × channels, the unpadded rows of OwnedPixels.
  m_api->SetImage(turned.data.data(), turned.width, turned.height, turned.channels,
                  turned.width * turned.channels);
  m_api->SetSourceResolution(dpi);
  Watch watch{deadline, &progress};
  tesseract::ETEXT_DESC monitor;
  monitor.cancel = StopRecognising;
  monitor.cancel_this = &watch;
  const int failed = m_api->Recognize(&monitor);
  // The engine is cleared before throwing, so it is ready for the next page.
  if (watch.timedOut) {
    m_api->Clear();
    throw RecognitionTimeout("the page's text could not be read in time");
  }
  // Any other failure gives an empty reading with score 0, which every other turn with a positive
  // score beats.
  if (failed != 0) {
    m_api->Clear();
    return reading;
  }
  const std::unique_ptr<tesseract::ResultIterator> it(m_api->GetIterator());
  if (it) {
    // A first pass over the blocks collects the picture regions; Begin rewinds the iterator for
    // the word walk.
    do {
      int l, t, r, b;
      if (IsPictureBlock(it->BlockType()) && it->BoundingBox(tesseract::RIL_BLOCK, &l, &t, &r, &b))
        page.pictures.push_back(BoxOf(l, t, r, b));
    } while (it->Next(tesseract::RIL_BLOCK));
    it->Begin();
    if (!it->Empty(tesseract::RIL_WORD)) CollectWords(*it, page);
  }
  m_api->Clear();
  size_t chars = 0;
  for (const RecognizedWord& word : page.words) {
    reading.score += word.confidence * static_cast<double>(word.chars.size());
    chars += word.chars.size();
  }
  reading.meanConfidence = chars ? static_cast<float>(reading.score / static_cast<double>(chars)) : 0;
  return reading;
}

RecognizedPage TextRecognizer::Recognize(const PixelView& pixels, int dpi,
                                         unsigned long milliseconds, const Progress& progress) {
  // One deadline covers all readings, up to four turns together.
  const unsigned long long deadline = NowMs() + milliseconds;
  Reading best = ReadTurned(pixels, 0, dpi, deadline, progress);
  if (best.meanConfidence >= kSureConfidence) return std::move(best.page);
  for (int turns = 1; turns < 4; ++turns) {
    // A cancelled job stops here between turns instead of reading the rest.
    progress.CheckCancelled();
    Reading turned = ReadTurned(pixels, turns, dpi, deadline, progress);
    // Only a strictly higher score replaces the best reading, so ties keep the earlier turn, with
    // upright first.
    if (turned.score > best.score) best = std::move(turned);
  }
  return std::move(best.page);
}

std::string RecognitionDataFolder() { return ExeFolder() + "tessdata"; }
