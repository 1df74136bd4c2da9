/*
 * Shows an HTML page in a window and drives its loading. SetURL hands the address to the web
 * system with this window as target, and the result comes back through DoMessage to
 * HandleJobResult, possibly before LoadDocument has returned. InstallDocument parses the text into
 * a new document and replaces the old one only if that works, so a failed load leaves the current
 * page standing. mnLoadStatus ties the steps together: results are taken only while it says
 * loading. Init has to run before SetURL will accept anything.
 */
#include "HBFrame/HBWWW/cHBWinHTML.h"

#include "HBFrame/HBWWW/HTMLDocumentMaker.h"
#include "HBFrame/HBWWW/cHTMLBODY.h"
#include "HBFrame/HBWWW/cIHBWWWSystem.h"
#include "HBFrame/HBWWW/cIHTMLDocument.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/HBWin/Window/HBWinCallbackTimers.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Jaxell/System/cIHBCursor.h"
#include "HBFrame/Jaxell/System/cIHBCursorManager.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

namespace
{
// The repaint the blink timer posts to the main thread.
constexpr uint32 kHTMLMsgBlinkRepaint = 0xE4A85D93;
// Tried in this order until the cursor manager has one; the last entry is the normal cursor, so a
// link falls back to the plain pointer.
constexpr uint32 kHTMLLinkCursors[] = {18, 17, 1};
constexpr uint32 kHTMLNormalCursor = 1;

uint64 AsParam(const void* pointer)
{
    return uint64(reinterpret_cast<uintptr_t>(pointer));
}

// Every byte of a page, NULs too; a page too long for a text's length is
// refused by the document.
cJXString PageText(const std::string& bytes)
{
    cJXString text;
    // A size beyond 32 bits is held at the maximum instead of wrapping: 4294967300 bytes would
    // otherwise pass as a text of 4.
    text.FromChar(bytes.data(), uint32(std::min<size_t>(bytes.size(), UINT32_MAX)));
    return text;
}
} // namespace

cHBWinHTML::cHBWinHTML() : mRedrawTimer(HBWinCallbackTimers::Make())
{
    // The callback casts its untyped argument back to cIHBWin, so exactly that base pointer has to
    // be passed in.
    mRedrawTimer->SetCallbackFunction(PeriodicWindowRedrawCallback, static_cast<cIHBWin*>(this));
    SetFillColor(192, 192, 192);
}

cHBWinHTML::~cHBWinHTML()
{
    Shutdown();
    // The timer keeps no reference to the window, whose count is the main
    // thread's: a blink still being posted is waited for here.
    mRedrawTimer->Stop();
    // Should anything else still hold the timer, it no longer has a pointer to the destroyed
    // window.
    mRedrawTimer->SetCallbackFunction(nullptr, nullptr);
}

bool cHBWinHTML::QueryInterface(uint32 iid, void** out)
{
    // Each interface has its own address within the object, hence the casts. IDs not known here go
    // to cHBWin, which then does the reference counting itself.
    if (iid == cIHBUnknown::kIID || iid == cIHBWinHTML::kIID)
        *out = static_cast<cIHBWinHTML*>(this);
    else if (iid == cIHBWin::kIID)
        *out = static_cast<cIHBWin*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else
        return cHBWin::QueryInterface(iid, out);
    AddRef();
    return true;
}

// ---------------------------------------------------------------------------
// Life cycle

bool cHBWinHTML::Init()
{
    if (GetFlag(Initialized))
        return true;
    const bool initialized = cHBWin::Init();
    cIHBWinMgr* windows = GetWindowManager();
    if (cIHBCursorManager* cursors = windows ? windows->GetCursorManager() : nullptr)
    {
        for (uint32 id : kHTMLLinkCursors)
            if (!mpLinkCursor)
                mpLinkCursor = cursors->GetCursor(id);
        mpNormalCursor = cursors->GetCursor(kHTMLNormalCursor);
    }
    msMissingBitmapPath = "Missing.jpg";
    SetCaption(cJXString("HTML Window"));
    // A system given through SetWWWSystem beforehand is kept. Otherwise the running service is
    // looked up, and failing that, the class registry is asked for an object.
    if (!mpWWWSystem)
        mpWWWSystem = JXFindSystemService<cIHBWWWSystem, cIHBWWWSystem::kIID, cIHBWWWSystem::kServiceID>();
    if (!mpWWWSystem)
        if (cIHBCOM* registry = ZADID())
            registry->GetClassObject(cIHBWWWSystem::kClassID, cIHBWWWSystem::kIID,
                                     mpWWWSystem.AsPPVoidParam());
    mDrawContext.mpWin = this;
    mDrawContext.mpBuffer = GetBufferToDrawTo();
    RecalculatePaintArea();
    return initialized;
}

bool cHBWinHTML::Shutdown()
{
    if (GetFlag(Initialized))
    {
        // Needs mpWWWSystem, which is cleared just below, to cancel the job by its number.
        CancelCurrentLoadRequest();
        if (mRedrawTimer->IsRunning())
            mRedrawTimer->Stop();
        mpWWWSystem = nullptr;
        mpLinkCursor = nullptr;
        mpNormalCursor = nullptr;
        // The old document is shut down inside this call, which makes it let go of the window.
        ReplaceDocument(nullptr);
        RemoveScrollBars(true, true);
        mpVerticalScrollbarImage = nullptr;
        mpHorizontalScrollbarImage = nullptr;
    }
    return cHBWin::Shutdown();
}

bool cHBWinHTML::DoMessage(cHBMessage& message)
{
    if (message.mType != kHTMLMsgBlinkRepaint)
        return cHBWin::DoMessage(message);
    InvalidateSelfAndParents();
    return true;
}

void cHBWinHTML::PeriodicWindowRedrawCallback(void* window)
{
    // Windows are the main thread's: the repaint goes there as a post, which
    // the window manager drops if the window is gone by then.
    auto* self = static_cast<cIHBWin*>(window);
    self->PostMsg(self, kHTMLMsgBlinkRepaint, 0, 0, 0);
}

// ---------------------------------------------------------------------------
// Loading

bool cHBWinHTML::SetWWWSystem(cIHBWWWSystem* web)
{
    mpWWWSystem = web;
    return true;
}

void cHBWinHTML::SetLoadStatus(uint32 status, uint64 previous)
{
    // Stored before the message goes out, so a target that asks for the status or starts another
    // load while handling it finds the new state.
    mnLoadStatus = status;
    SendMsg(GetNotificationTarget(), kHTMLMsgLoadStatus, AsParam(static_cast<cIHBWin*>(this)), status,
            previous);
}

bool cHBWinHTML::SetURL(const cJXString& text, bool force)
{
    cJXURL url(text);
    return SetURL(url, force);
}

// True means the request was accepted, not that a page arrived; success or failure is told by the
// load status messages. Asking for the page already shown does nothing unless force is set.
bool cHBWinHTML::SetURL(cJXURL& url, bool force)
{
    if (!GetFlag(Initialized) || !mpWWWSystem || url.GetFullURL().Strlen() == 0)
        return false;
    // Compared with the page on display, not with one still loading.
    const bool same = url.GetFullURL().IsEqual(mURL.GetFullURL(), true);
    if (same && !force)
        return true;
    if (same)
        mNewURL = mURL;
    else
        mNewURL.ChangeURL(url.GetFullURL(), &mBaseURL);
    if (mnLoadStatus == kHTMLLoadStatusLoading)
    {
        if (same)
            return true;
        CancelCurrentLoadRequest();
    }
    // Must come before LoadDocument: the result may arrive within that call, and DoMessage ignores
    // results while the status is anything but loading.
    SetLoadStatus(kHTMLLoadStatusLoading, kHTMLLoadStatusNone);
    // A URL handler answers inside this call; the job number comes after.
    mnJobID = 0;
    // The extra reference keeps the system alive through the call, even if a notified target shuts
    // this window down and mpWWWSystem is cleared.
    cJXAutoRefCount<cIHBWWWSystem> web(mpWWWSystem);
    const uint32 job = web->LoadDocument(mNewURL, static_cast<cIHBMessageTarget2*>(this),
                                         cIHBWWWSystem::kRAMDataDefault, nullptr, !same);
    // The result was already handled inside the call, so the job number is spent and must not be
    // stored as a running one.
    if (mnLoadStatus != kHTMLLoadStatusLoading)
        return true;
    mnJobID = job;
    // Some loads end with 0 and no message, as the web system's HTTP loader does, so the status is
    // taken back here or the window would stay in loading for good.
    if (job == 0)
        SetLoadStatus(kHTMLLoadStatusNone, kHTMLLoadStatusLoading);
    return true;
}

bool cHBWinHTML::SetRelativeURL(const cJXString& text)
{
    // Plain appending to the current address, with no resolving of folders: "a.html" and "#top"
    // give "a.html#top".
    cJXString full(mURL.GetFullURL());
    full.Append(text);
    return SetURL(full, false);
}

bool cHBWinHTML::SetBaseURL(const cJXString& text)
{
    mBaseURL = cJXURL(text);
    return true;
}

bool cHBWinHTML::GetURL(cJXString& out)
{
    out = mURL.GetFullURL();
    return out.Strlen() != 0;
}

// The address last asked for. It differs from GetURL while a load runs and after one that failed.
bool cHBWinHTML::GetNewURL(cJXString& out)
{
    out = mNewURL.GetFullURL();
    return out.Strlen() != 0;
}

// Returns true when nothing was loading and false when a load was broken off. A job number of 0
// means LoadDocument has not returned one yet, so there is nothing to cancel by ID.
bool cHBWinHTML::CancelCurrentLoadRequest()
{
    if (mnLoadStatus != kHTMLLoadStatusLoading)
        return true;
    if (mpWWWSystem && mnJobID != 0)
        mpWWWSystem->CancelDocumentLoadRequest(mnJobID);
    mnJobID = 0;
    SetLoadStatus(kHTMLLoadStatusNone, kHTMLLoadStatusLoading);
    return false;
}

bool cHBWinHTML::DoMessage(cIHBMessage2* message)
{
    if (!message || message->GetType() != cIHBWWWSystem::kMsgJobResult)
        return false;
    // A result that comes after a cancel is swallowed: it is reported as handled but changes
    // nothing.
    if (mnLoadStatus == kHTMLLoadStatusLoading)
        HandleJobResult(message);
    return true;
}

bool cHBWinHTML::HandleJobResult(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> result;
    if (!message->QueryInterface(cIHBMessage2Standard::kIID, result.AsPPVoidParam()) || !result)
        return false;
    const auto* job = static_cast<const cIHBWWWSystem::Job*>(result->GetVoid3());
    // A result of a load that was superseded meanwhile is not this page's.
    if (job && mnJobID != 0 && job->mnJobID != mnJobID)
        return false;
    mnJobID = 0;
    bool succeeded = result->GetData2() != 0 && job;
    // A successful job with an empty document installs nothing; the old page stays and the load
    // still counts as a success.
    if (succeeded && !job->msDocument.empty())
        succeeded = InstallDocument(PageText(job->msDocument), mNewURL.GetFullURL());
    // A page that does not parse is a failed load: the old page stays.
    const uint32 status = succeeded || mpDocument ? kHTMLLoadStatusLoaded : kHTMLLoadStatusNone;
    SetLoadStatus(status, kHTMLLoadStatusLoading);
    InvalidateSelf();
    return true;
}

// All parsing is done on a separate document, so until it succeeds the current page, its address
// and its base are untouched.
bool cHBWinHTML::InstallDocument(const cJXString& text, const cJXString& baseURL)
{
    cJXAutoRefCount<cIHTMLDocument> document(HTMLDocumentMaker::Make());
    if (!document)
        return false;
    document->Init(this, mpWWWSystem, baseURL);
    // A zero in the first entry means that no size table was set, and the document keeps its own
    // sizes.
    if (mnTextSizeTable[0] != 0)
        document->SetFontSizeTable(mnTextSizeTable, int32(std::size(mnTextSizeTable)));
    if (!document->ParseSGMLElements(text))
    {
        // The document was given this window in Init and has to be shut down to let go of it
        // before it is dropped.
        document->Shutdown();
        return false;
    }
    mCriticalSection.Lock();
    UpdateBlinkTimer(document->IsBlinkingPresent());
    // A page's BASE stands over the address it was loaded from.
    cJXString pageBase(baseURL);
    document->GetBaseURL(pageBase);
    SetBaseURL(pageBase);
    // Scrolls back to the top left: the visible area keeps the size of the paint area but starts
    // at 0, 0.
    mDrawContext.mrVisibleArea = {0, 0, mDrawContext.mrPaintArea.Width(), mDrawContext.mrPaintArea.Height()};
    ReplaceDocument(document);
    // The address moves on together with the document, so a failed load still shows the old page
    // under its old address.
    mURL = mNewURL;
    RemoveScrollBars(true, true);
    mCriticalSection.Unlock();
    return true;
}

void cHBWinHTML::ReplaceDocument(cIHTMLDocument* document)
{
    // The document holds its window: shutting it down breaks the cycle.
    cJXAutoRefCount<cIHTMLDocument> old(mpDocument);
    mpDocument = document;
    mDrawContext.mpDocument = document;
    mDrawContext.ClearPendingState();
    if (old)
        old->Shutdown();
}

void cHBWinHTML::UpdateBlinkTimer(bool blinking)
{
    // A timer that already runs is left alone, so going from one blinking page to another does not
    // restart the period.
    if (blinking && !mRedrawTimer->IsRunning())
        mRedrawTimer->StartPeriodic(kBlinkPeriod, nullptr);
    else if (!blinking && mRedrawTimer->IsRunning())
        mRedrawTimer->Stop();
}

bool cHBWinHTML::SetDocument(const std::string& text, const cJXString& baseURL)
{
    if (!InstallDocument(PageText(text), baseURL))
        return false;
    // If a load was still running, moving the status to loaded makes DoMessage ignore its late
    // result, so it can't replace this page. No message is sent when the status was loaded
    // already.
    const uint32 previous = mnLoadStatus;
    if (previous != kHTMLLoadStatusLoaded)
        SetLoadStatus(kHTMLLoadStatusLoaded, previous);
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinHTML::GetDocument(std::string& out)
{
    if (!mpDocument)
        return false;
    const cJXString& text = mpDocument->GetDocument();
    // Copied by length, so NUL bytes inside the page survive.
    out.assign(text.Data(), text.Strlen());
    return true;
}

bool cHBWinHTML::SetMissingBitmapPath(const cIHBString& path)
{
    msMissingBitmapPath = cJXString(path);
    return true;
}

bool cHBWinHTML::SetTextSizeTable(const uint32* sizes)
{
    if (!sizes)
        return false;
    // The caller's array must have at least as many entries as mnTextSizeTable. The sizes apply
    // from the next document installed, not to the page on display.
    std::copy_n(sizes, std::size(mnTextSizeTable), mnTextSizeTable);
    return true;
}

// ---------------------------------------------------------------------------
// Links and flags

bool cHBWinHTML::DoLinkJump(const cIHBString& link)
{
    // Made on the heap with a reference count, as the receiver gets it through an interface
    // pointer and may hold on to it.
    cJXAutoRefCount<cJXString> text(new cJXString(link));
    const bool taken =
        SendMsg(GetNotificationTarget(), kHTMLMsgLinkJump, AsParam(static_cast<cIHBWin*>(this)),
                AsParam(static_cast<cIHBString*>(text)), 0);
    // The link is followed here only if the target accepted the message and the flag asks for it;
    // otherwise the jump is left to the target.
    if (taken && (mnFlags & kHTMLFlagFollowLinks))
        SetURL(*text, false);
    return taken;
}

bool cHBWinHTML::SetFlag(int bits)
{
    // Changes go through SetFlags, and only when needed. Setting 4 on flags of 1 gives 5, and
    // clearing 4 again gives 1.
    if (!IsFlagSet(bits))
        SetFlags(int(mnFlags | uint32(bits)));
    return true;
}

bool cHBWinHTML::ClearFlag(int bits)
{
    if (IsFlagSet(bits))
        SetFlags(int(mnFlags & ~uint32(bits)));
    return true;
}

bool cHBWinHTML::SetFlags(int flags)
{
    mnFlags = uint32(flags);
    return true;
}
