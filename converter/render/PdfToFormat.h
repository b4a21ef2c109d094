// The render stage: PDF pages drawn and read with mupdf, and the files made from them. Page
// images go out through the image encoders; HTML and text as mupdf writes them; Word and RTF
// documents, workbooks and presentations are rebuilt from each page's content by the page
// analysis (layout/) and written by the office writers (office/). The input is opened with the
// PDF library first (pdf/), so that this job finds the pages every other job finds. It uses
// pdf/, office/, layout/ and job/, and nothing of the instance that runs it.
//
// The files the converter makes from the pages of a PDF, by the text of the row's format entry:
// page images, one file per page; or one HTML, text, word-processor or presentation file for all
// the pages in range, or a workbook with a worksheet for each page.
#pragma once

#include <string>

#include "converter/job/Command.h"
#include "converter/job/Job.h"

enum class PageOutput { kPng, kJpg, kGif, kBmp, kEmf, kHtml, kText, kDocx, kRtf, kXlsx, kXls, kPptx, kPpt };

struct PdfToFormat {
  const char* option;  // as the program sends it, "Image(.png)"
  PageOutput output;
  const char* extension;  // with its dot
};

// Nothing for a format the converter does not write.
const PdfToFormat* FindPdfToFormat(const std::string& option);

// True when every page becomes a file of its own.
bool IsPageImage(PageOutput output);

// Page images are rendered at this resolution: sharp enough to read small print, and a letter
// page stays near two million pixels.
constexpr double kPageDpi = 150;
// A page is never rendered larger than this many pixels, nor wider or higher than kMaxPageSide,
// so that one page fits the memory of a 32-bit process and the image encoders' limits.
constexpr double kMaxPagePixels = 40e6;
constexpr double kMaxPageSide = 30000;

// The scale from points to pixels for a page of the given size in points: dpi / 72, made
// smaller for a page that would pass the limits above.
double PageZoom(double widthPoints, double heightPoints, double dpi = kPageDpi);

// The pages of the range in the format the option names: page images (one file each, in a new
// folder "<name>_<format>"), or one file for all of them.
JobOutcome ConvertPdf(const JobCommand& job, Progress& progress);
