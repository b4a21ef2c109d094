/*
 * Runs the system's web browser control inside a child window it creates and destroys itself.
 * Create checks for OLE and the HTML engine, then builds the engine in a fixed order: window,
 * browser object, client site, in-place activation and event sink. Teardown undoes those steps,
 * and every failure in Create goes through Fail, so a failed start leaves nothing behind. Once the
 * engine runs, the window procedure keeps it sized to the window. The site reports engine events
 * back through the owner interface, and they are forwarded to the Events callbacks. Every engine
 * call records its HRESULT for LastResult.
 */
#include "toolkit/browser/WebBrowserHost_win.h"

#include <mshtml.h>
#include <ocidl.h>

#include <algorithm>

#include "toolkit/drawing/Skin_win.h"
#include "toolkit/drawing/TextCodec_win.h"

namespace {

const char kHostClass[] = "UIWebBrowserHost";
// The HTML document class of the system's engine (the import library does not carry it).
const CLSID kHtmlDocumentClass = {0x25336920, 0x03f9, 0x11cf, {0x8f, 0xd0, 0x00, 0xaa, 0x00, 0x68, 0x6f, 0x13}};

// A string handed to the engine, freed when it goes.
class CBstr {
 public:
  // The string is created with an explicit length, so embedded null characters survive the
  // conversion.
  explicit CBstr(const std::string& ansi) {
    const std::wstring wide = AnsiToWideText(ansi);
    m_text = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  }
  CBstr() = default;
  ~CBstr() { SysFreeString(m_text); }
  CBstr(const CBstr&) = delete;
  CBstr& operator=(const CBstr&) = delete;
  BSTR Get() const { return m_text; }
  // Any string already held is freed before its address is handed to an out parameter, so it does
  // not leak.
  BSTR* Receive() {
    SysFreeString(m_text);
    m_text = nullptr;
    return &m_text;
  }
  // SysStringLen gives the length; a null string becomes "".
  std::string Ansi() const { return m_text ? WideToAnsiText(std::wstring(m_text, SysStringLen(m_text))) : ""; }

 private:
  BSTR m_text = nullptr;
};

}  // namespace

CWebBrowserHost::CWebBrowserHost(Events events) : m_events(std::move(events)) {}

CWebBrowserHost::~CWebBrowserHost() { Teardown(); }

HRESULT CWebBrowserHost::ProbeEngine() {
  // The probe has its own OLE scope, so it works as a static call with no host alive; the factory
  // reference is released on return and only the HRESULT is kept.
  COleScope ole;
  CComRef<IClassFactory> factory;
  return CoGetClassObject(kHtmlDocumentClass, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                          factory.ReceiveVoid());
}

bool CWebBrowserHost::Fail(HRESULT result) {
  Teardown();
  // Fail always records a failure code, even when given a success code.
  m_result = FAILED(result) ? result : E_FAIL;
  return false;
}

bool CWebBrowserHost::Check(HRESULT result) {
  // Successes are recorded too, so LastResult always reflects the last engine call.
  m_result = result;
  return SUCCEEDED(result);
}

bool CWebBrowserHost::Create(HWND parent) {
  // A second Create does not rebuild anything; it only reports whether the first one left a
  // running engine.
  if (m_wnd) return IsReady();
  if (FAILED(m_ole.Result())) return Fail(m_ole.Result());
  // Without the HTML engine the browser object may still come up, only to show nothing and fail
  // every page; it is not started at all then.
  if (const HRESULT engine = ProbeEngine(); FAILED(engine)) return Fail(engine);
  // The window class is registered once per process, on the first Create; the atom is kept in a
  // static.
  static const ATOM hostClass = [] {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = skin::Instance();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kHostClass;
    return RegisterClassExA(&wc);
  }();
  if (!hostClass || !IsWindow(parent)) return Fail(E_HANDLE);
  m_wnd = CreateWindowExA(0, kHostClass, "", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
                          nullptr, skin::Instance(), this);
  if (!m_wnd) return Fail(HRESULT_FROM_WIN32(GetLastError()));

  HRESULT hr = CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                m_object.ReceiveVoid());
  if (FAILED(hr)) return Fail(hr);
  // The site comes from CBrowserSite::Create already holding one reference, which this holder
  // adopts.
  m_site = CComRef<CBrowserSite>(CBrowserSite::Create(this));
  if (FAILED(hr = m_object->SetClientSite(m_site.Get()))) return Fail(hr);
  if (FAILED(hr = m_object->QueryInterface(IID_IWebBrowser2, m_browser.ReceiveVoid()))) return Fail(hr);
  // The object's IUnknown is its identity; the site compares against it to tell the top-level
  // document from its frames.
  if (FAILED(hr = m_object->QueryInterface(IID_IUnknown, m_identity.ReceiveVoid()))) return Fail(hr);
  RECT r{0, 0, 0, 0};
  // Activation starts with an empty rectangle; the real size arrives later through Place, then
  // WM_SIZE, then Resize.
  if (FAILED(hr = m_object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, m_site.Get(), 0, m_wnd, &r))) return Fail(hr);
  CComRef<IConnectionPointContainer> points;
  // Events are optional: if any step fails, Create still succeeds. m_events2 is cleared when
  // Advise fails, so Teardown never unadvises a cookie it was not given.
  if (SUCCEEDED(m_browser->QueryInterface(IID_IConnectionPointContainer, points.ReceiveVoid()))) {
    if (SUCCEEDED(points->FindConnectionPoint(DIID_DWebBrowserEvents2, m_events2.Receive()))) {
      if (FAILED(m_events2->Advise(static_cast<IDispatch*>(m_site.Get()), &m_cookie))) m_events2.Reset();
    }
  }
  // Script errors of other people's pages are not the user's business.
  m_browser->put_Silent(VARIANT_TRUE);
  // The result of put_Silent is ignored.
  m_result = S_OK;
  return true;
}

void CWebBrowserHost::Teardown() {
  // Teardown first unadvises the sink, then deactivates and closes the object and clears its
  // client site. Only after that are the references dropped.
  if (m_events2) m_events2->Unadvise(m_cookie);
  m_events2.Reset();
  m_cookie = 0;
  if (m_object) {
    CComRef<IOleInPlaceObject> inPlace;
    if (SUCCEEDED(m_object->QueryInterface(IID_IOleInPlaceObject, inPlace.ReceiveVoid()))) inPlace->InPlaceDeactivate();
    m_object->Close(OLECLOSE_NOSAVE);
    m_object->SetClientSite(nullptr);
  }
  m_browser.Reset();
  m_identity.Reset();
  m_object.Reset();
  // The site is detached before its reference goes, because the engine may still hold the site.
  if (m_site) m_site->Detach();  // calls the engine still makes go nowhere
  m_site.Reset();
  if (m_wnd && IsWindow(m_wnd)) DestroyWindow(m_wnd);
  m_wnd = nullptr;
}

void CWebBrowserHost::Place(const UiRect& r, bool shown) {
  if (!m_wnd) return;
  // Negative sizes are clamped to 0. The window is shown only when `shown` is set and the
  // rectangle is non-empty.
  SetWindowPos(m_wnd, nullptr, r.left, r.top, std::max(r.Width(), 0), std::max(r.Height(), 0),
               SWP_NOZORDER | SWP_NOACTIVATE | (shown && !r.IsEmpty() ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void CWebBrowserHost::Resize() {
  if (!m_object) return;
  RECT r;
  // The in-place object is made to fill the whole client area, used as both the position and the
  // clip rectangle.
  GetClientRect(m_wnd, &r);
  CComRef<IOleInPlaceObject> inPlace;
  if (SUCCEEDED(m_object->QueryInterface(IID_IOleInPlaceObject, inPlace.ReceiveVoid()))) inPlace->SetObjectRects(&r, &r);
}

bool CWebBrowserHost::Navigate(const std::string& url) {
  if (!IsReady()) return false;
  CBstr address(url);
  // An empty VARIANT stands for each optional argument: flags, target frame, post data and
  // headers.
  VARIANT none;
  VariantInit(&none);
  return Check(m_browser->Navigate(address.Get(), &none, &none, &none, &none));
}

bool CWebBrowserHost::GoBack() { return IsReady() && Check(m_browser->GoBack()); }

bool CWebBrowserHost::SetZoom(int percent) {
  if (!IsReady()) return false;
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_I4;
  // The percent value is passed to the engine unchanged.
  value.lVal = percent;
  return Check(m_browser->ExecWB(OLECMDID_OPTICAL_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, &value, nullptr));
}

std::string CWebBrowserHost::BodyInnerText() {
  if (!IsReady()) return {};
  CComRef<IDispatch> document;
  CComRef<IHTMLDocument2> html;
  CComRef<IHTMLElement> body;
  CBstr text;
  // Each step records its HRESULT. When no document or body exists, the result is "" even though
  // the recorded result is a success.
  if (!Check(m_browser->get_Document(document.Receive())) || !document) return {};
  if (!Check(document->QueryInterface(IID_IHTMLDocument2, html.ReceiveVoid()))) return {};
  if (!Check(html->get_body(body.Receive())) || !body) return {};
  if (!Check(body->get_innerText(text.Receive()))) return {};
  return text.Ansi();
}

void CWebBrowserHost::OnDocumentComplete(const std::string& url) {
  // An unset callback is skipped.
  if (m_events.documentComplete) m_events.documentComplete(url);
}

void CWebBrowserHost::OnNewWindow(const std::string& url, bool& cancel) {
  if (m_events.newWindow) m_events.newWindow(url, cancel);
}

void CWebBrowserHost::OnHostInfo(DWORD& flags, DWORD& doubleClick) {
  if (m_events.hostInfo) m_events.hostInfo(flags, doubleClick);
}

LRESULT CALLBACK CWebBrowserHost::WindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE is among the first messages a window receives, so the pointer is stored before
  // WM_SIZE can arrive.
  if (msg == WM_NCCREATE) {
    SetWindowLongPtrA(wnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
  }
  auto* self = reinterpret_cast<CWebBrowserHost*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
  if (self && msg == WM_SIZE) self->Resize();
  // The pointer is cleared on the window's last message.
  if (msg == WM_NCDESTROY) SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
  return DefWindowProcA(wnd, msg, wParam, lParam);
}
