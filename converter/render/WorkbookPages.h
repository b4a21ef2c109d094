// PDF pages into a workbook: each page of the range a worksheet "第<page>页" of its own.
#pragma once

#include <cstdio>
#include <functional>

#include "converter/job/PageRange.h"
#include "converter/render/PdfRenderer.h"
#include "converter/render/PdfToFormat.h"

// Writes the workbook (.xlsx or .xls, by the output) into the open file, calling `pageDone`
// with each page's index (from 0) and whether it came out empty; false when the file cannot
// be written.
bool WriteWorkbookPages(PdfRenderer& pdf, FILE* file, PageOutput output, const PageSpan& span,
                        const std::function<void(int, bool)>& pageDone);
