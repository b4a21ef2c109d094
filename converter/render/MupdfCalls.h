// Calls into mupdf from C++. The library reports errors by a long jump to the innermost
// fz_try: each call runs in a GuardedCall, whose frame holds the jump's target; the work between
// holds only plain pointers, so the jump skips no destructor, and the error leaves as a
// PdfRenderError only once the library's own bookkeeping is done.
#pragma once

extern "C" {
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
}

#include <cstring>
#include <type_traits>

#include "converter/render/RenderError.h"

using GuardedWork = void (*)(void* state);

inline void GuardedCall(fz_context* context, GuardedWork work, void* state) {
  const char* volatile failure = nullptr;
  fz_try(context) { work(state); }
  fz_catch(context) { failure = fz_caught_message(context); }
  if (failure) throw PdfRenderError(failure);
}

template <typename Work>
void Guarded(fz_context* context, Work&& work) {
  using Callable = std::remove_reference_t<Work>;
  GuardedCall(
      context, [](void* state) { (*static_cast<Callable*>(state))(); }, &work);
}

// Runs the page through a device of our own and closes it; the device is let go either way.
inline void RunPageThrough(fz_context* context, fz_page* page, fz_device* device) {
  try {
    Guarded(context, [&] {
      fz_run_page(context, page, device, fz_identity, nullptr);
      fz_close_device(context, device);
    });
  } catch (...) {
    fz_drop_device(context, device);
    throw;
  }
  fz_drop_device(context, device);
}

// A page of the document, let go when it leaves scope.
class LoadedPage {
 public:
  LoadedPage(fz_context* context, pdf_document* document, int number) : m_context(context) {
    fz_page* page = nullptr;
    Guarded(context, [&] { page = fz_load_page(context, &document->super, number); });
    m_page = page;
  }
  ~LoadedPage() { fz_drop_page(m_context, m_page); }
  LoadedPage(const LoadedPage&) = delete;
  LoadedPage& operator=(const LoadedPage&) = delete;
  fz_page* get() const { return m_page; }

 private:
  fz_context* m_context;
  fz_page* m_page = nullptr;
};

// The text of a page, as blocks of lines of characters.
class TextPage {
 public:
  TextPage(fz_context* context, fz_page* page, int flags) : m_context(context) {
    fz_stext_page* text = nullptr;
    Guarded(context, [&] {
      fz_stext_options options;
      std::memset(&options, 0, sizeof options);
      options.flags = flags;
      text = fz_new_stext_page_from_page(context, page, &options);
    });
    m_text = text;
  }
  ~TextPage() { fz_drop_stext_page(m_context, m_text); }
  TextPage(const TextPage&) = delete;
  TextPage& operator=(const TextPage&) = delete;
  fz_stext_page* get() const { return m_text; }

 private:
  fz_context* m_context;
  fz_stext_page* m_text = nullptr;
};
