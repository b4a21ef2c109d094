// The one error the drawing library's calls end in: what the library said when it failed.
// Kept apart from the renderer so that the guarded calls, which the renderer is built on, need
// nothing of it.
#pragma once

#include <stdexcept>

struct PdfRenderError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
