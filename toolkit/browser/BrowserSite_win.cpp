/*
 * Acts as the container side of a hosted browser engine: one reference-counted object answers as
 * client site, in-place site and frame, UI handler and event sink. Every callback is forwarded to
 * an IBrowserSiteOwner, and while the owner pointer is null the methods still answer but call no
 * one. Of the events, only document-complete for the top-level browser and new-window requests are
 * passed on. A process-wide counter of live sites lets tests check that every site was freed.
 */
#include "toolkit/browser/BrowserSite_win.h"

#include <exdispid.h>

#include <atomic>

#include "toolkit/browser/ComRef.h"
#include "toolkit/drawing/TextCodec_win.h"

namespace {

// Incremented in the constructor and decremented in the destructor, atomically, so LiveCount is 0
// once every site has been released.
std::atomic<long> g_liveSites{0};

// The text of an event argument that is a string, directly or by reference; empty otherwise.
std::string TextArgument(const VARIANT& v) {
  // Unwraps one level of by-reference variant, the way the engine passes the address in
  // document-complete.
  const VARIANT* value = &v;
  if (v.vt == (VT_BYREF | VT_VARIANT) && v.pvarVal) value = v.pvarVal;
  if (value->vt != VT_BSTR || !value->bstrVal) return {};
  // The length comes from SysStringLen rather than a terminator, and the text is converted to the
  // ANSI code page for the owner.
  return WideToAnsiText(std::wstring(value->bstrVal, SysStringLen(value->bstrVal)));
}

// The returned pointer is borrowed: no reference is added, so callers must not release it.
IDispatch* DispatchArgument(const VARIANT& v) {
  if (v.vt == VT_DISPATCH) return v.pdispVal;
  if (v.vt == (VT_BYREF | VT_DISPATCH) && v.ppdispVal) return *v.ppdispVal;
  return nullptr;
}

}  // namespace

CBrowserSite* CBrowserSite::Create(IBrowserSiteOwner* owner) { return new CBrowserSite(owner); }

CBrowserSite::CBrowserSite(IBrowserSiteOwner* owner) : m_owner(owner) { ++g_liveSites; }

CBrowserSite::~CBrowserSite() { --g_liveSites; }

long CBrowserSite::LiveCount() { return g_liveSites; }

// IUnknown always comes through the IOleClientSite base, so every query for the identity yields
// the same pointer. A failed query leaves *out null.
HRESULT CBrowserSite::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (iid == IID_IUnknown || iid == IID_IOleClientSite) *out = static_cast<IOleClientSite*>(this);
  else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) *out = static_cast<IOleInPlaceSite*>(this);
  else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame) *out = static_cast<IOleInPlaceFrame*>(this);
  else if (iid == IID_IDocHostUIHandler) *out = static_cast<IDocHostUIHandler*>(this);
  else if (iid == IID_IDispatch || iid == DIID_DWebBrowserEvents2) *out = static_cast<IDispatch*>(this);
  else return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

ULONG CBrowserSite::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }

// The count left is kept in a local because the object may already be deleted when it is returned.
ULONG CBrowserSite::Release() {
  const LONG left = InterlockedDecrement(&m_refs);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT CBrowserSite::GetMoniker(DWORD, DWORD, IMoniker** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

HRESULT CBrowserSite::GetContainer(IOleContainer** out) {
  if (out) *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT CBrowserSite::GetWindow(HWND* out) {
  if (!out) return E_POINTER;
  *out = m_owner ? m_owner->SiteWindow() : nullptr;
  return *out ? S_OK : E_FAIL;
}

HRESULT CBrowserSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT pos, LPRECT clip,
                                       LPOLEINPLACEFRAMEINFO info) {
  if (!frame || !doc || !pos || !clip || !info) return E_POINTER;
  *frame = this;
  // The frame handed out is the site itself, and the caller receives a counted reference to it. No
  // separate document window is offered.
  AddRef();
  *doc = nullptr;
  const HWND wnd = m_owner ? m_owner->SiteWindow() : nullptr;
  RECT r{0, 0, 0, 0};
  // With no window the position and clip rectangles stay empty, at 0,0,0,0.
  if (wnd) GetClientRect(wnd, &r);
  *pos = r;
  *clip = r;
  info->fMDIApp = FALSE;
  info->hwndFrame = wnd ? GetAncestor(wnd, GA_ROOT) : nullptr;
  info->haccel = nullptr;
  info->cAccelEntries = 0;
  return S_OK;
}

HRESULT CBrowserSite::GetHostInfo(DOCHOSTUIINFO* info) {
  // A structure smaller than DOCHOSTUIINFO is refused; for example, a cbSize of 4 gets
  // E_INVALIDARG.
  if (!info || info->cbSize < sizeof(DOCHOSTUIINFO)) return E_INVALIDARG;
  // With no owner the engine gets no flags and the default double-click action.
  DWORD flags = 0, doubleClick = DOCHOSTUIDBLCLK_DEFAULT;
  if (m_owner) m_owner->OnHostInfo(flags, doubleClick);
  info->dwFlags = flags;
  info->dwDoubleClick = doubleClick;
  return S_OK;
}

HRESULT CBrowserSite::GetOptionKeyPath(LPOLESTR* key, DWORD) {
  if (key) *key = nullptr;
  return E_NOTIMPL;
}

HRESULT CBrowserSite::GetDropTarget(IDropTarget*, IDropTarget** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

HRESULT CBrowserSite::GetExternal(IDispatch** out) {
  if (out) *out = nullptr;
  return S_FALSE;
}

HRESULT CBrowserSite::TranslateUrl(DWORD, LPWSTR, LPWSTR* out) {
  if (out) *out = nullptr;
  return S_FALSE;
}

HRESULT CBrowserSite::FilterDataObject(IDataObject*, IDataObject** out) {
  if (out) *out = nullptr;
  return S_FALSE;
}

HRESULT CBrowserSite::GetTypeInfoCount(UINT* count) {
  if (count) *count = 0;
  return S_OK;
}

// The frame and the browser are compared by their IUnknown identity, because one object's
// IDispatch and IUnknown pointers can differ. A null frame, a missing browser or a failed query
// counts as not top-level.
bool CBrowserSite::IsTopLevel(IDispatch* frame) const {
  IUnknown* browser = m_owner ? m_owner->BrowserIdentity() : nullptr;
  CComRef<IUnknown> identity;
  if (!frame || !browser || FAILED(frame->QueryInterface(IID_IUnknown, identity.ReceiveVoid()))) return false;
  return identity.Get() == browser;
}

HRESULT CBrowserSite::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  if (!params || !params->rgvarg) return S_OK;
  // The owner may take the browser down while it hears an event; the site outlives the call.
  AddRef();
  // For document-complete, args[1] is the frame and args[0] the address. For new-window, args[0]
  // is the address and args[3] the cancel flag.
  const VARIANT* args = params->rgvarg;  // in reverse order: the last argument comes first
  // The argument counts are checked first, so a call with too few arguments is ignored rather than
  // read past.
  if (id == DISPID_DOCUMENTCOMPLETE && params->cArgs >= 2) {
    if (m_owner && IsTopLevel(DispatchArgument(args[1]))) m_owner->OnDocumentComplete(TextArgument(args[0]));
  } else if (id == DISPID_NEWWINDOW3 && params->cArgs >= 5) {
    bool cancel = false;
    if (m_owner) m_owner->OnNewWindow(TextArgument(args[0]), cancel);
    const VARIANT& flag = args[3];
    // The owner's answer reaches the engine only through a by-reference boolean; any other
    // argument shape is left untouched.
    if (flag.vt == (VT_BYREF | VT_BOOL) && flag.pboolVal) *flag.pboolVal = cancel ? VARIANT_TRUE : VARIANT_FALSE;
  }
  Release();
  // Every event is answered with S_OK, whether it was handled or not.
  return S_OK;
}
