#include "HBFrame/HBWin/Input/cHBWinIMEProxy.h"

#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBFontSys.h"
#include "HBFrame/HBWin/Input/cIHBWinIMECandidateList.h"
#include "HBFrame/HBWin/Input/cIHBWinIMEComposition.h"
#include "HBFrame/HBWin/Input/cIHBWinIMEServer.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <utility>

namespace
{
constexpr uint32 kProxyAnnouncements[] = {
    cIHBWinIMEServer::kCompositionStart,
    cIHBWinIMEServer::kCompositionEnd,
    cIHBWinIMEServer::kCandidateListStart,
    cIHBWinIMEServer::kCandidateListEnd,
};

template <class I> void AcquireSystemService(cJXAutoRefCount<I>& held, uint32 serviceID)
{
    held = nullptr;
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->GetSystemService(serviceID, I::kIID, held.AsPPVoidParam());
}

template <class I> cJXAutoRefCount<I> MakeRegisteredIMEWindow()
{
    cJXAutoRefCount<I> window;
    if (cIHBCOM* registry = ZADID())
        registry->GetClassObject(I::kCLSID, I::kIID, window.AsPPVoidParam());
    return window;
}

bool AnswersInterface(cIHBWin* window, uint32 iid)
{
    void* answer = nullptr;
    if (!window || !window->QueryInterface(iid, &answer))
        return false;
    static_cast<cIHBUnknown*>(answer)->Release();
    return true;
}
} // namespace

cHBWinIMEProxy::cHBWinIMEProxy() : cJXSystemService(kServiceID, kPriority) {}

cHBWinIMEProxy::~cHBWinIMEProxy() = default;

bool cHBWinIMEProxy::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBWinIMEProxy::kIID || iid == cIHBUnknown::kIID)
        *out = static_cast<cIHBWinIMEProxy*>(this);
    else if (iid == cIHBMessageTarget::kIID)
        *out = static_cast<cIHBMessageTarget*>(this);
    else
        return cJXSystemService::QueryInterface(iid, out);
    AddRef();
    return true;
}

uint32 cHBWinIMEProxy::AddRef()
{
    return cJXSystemService::AddRef();
}

uint32 cHBWinIMEProxy::Release()
{
    if (RefCount() < 2 && mbInitialized)
    {
        // Shutting down may take and drop references of its own.
        AddRef();
        Shutdown();
        RemoveRef();
    }
    return cJXSystemService::Release();
}

bool cHBWinIMEProxy::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    AcquireSystemService(mpMessageServer, cIHBMessageServer::kServiceID);
    AcquireSystemService(mpServer, cIHBWinIMEServer::kServiceID);
    AcquireSystemService(mpWinMgr, cIHBWinMgr::kServiceID);
    if (mpServer)
        mpServer->SetEnabled(true);
    Subscribe(true);
    cIHBFrameWork* framework = JXGetFramework();
    if (framework && mpServer && mpServer->IsIMEAvailable())
        framework->AddToTick(this);
    return true;
}

bool cHBWinIMEProxy::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    cIHBFrameWork* framework = JXGetFramework();
    if (framework)
        framework->RemoveFromTick(this);
    Subscribe(false);
    // Open windows go while the window manager is still held: a window let
    // go after its manager would reach for a manager that is gone.
    EndComposition();
    EndCandidateList();
    mpMessageServer = nullptr;
    mpServer = nullptr;
    mpWinMgr = nullptr;
    mpLastFocus = nullptr;
    mpCompositionFont = nullptr;
    mpCandidateListFont = nullptr;
    cJXAutoRefCount<cIHBWinIMEServer> server;
    AcquireSystemService(server, cIHBWinIMEServer::kServiceID);
    if (server)
        server->SetEnabled(false);
    return true;
}

bool cHBWinIMEProxy::Subscribe(bool on)
{
    if (!mpMessageServer)
        return false;
    HBSetNotifications(*mpMessageServer, this, kProxyAnnouncements, on);
    return true;
}

bool cHBWinIMEProxy::GetCompositionWinEnabled()
{
    return mbCompositionWinEnabled;
}

bool cHBWinIMEProxy::SetCompositionWinEnabled(bool enabled)
{
    return std::exchange(mbCompositionWinEnabled, enabled);
}

cIHBWinIMEComposition* cHBWinIMEProxy::GetCompositionWin()
{
    return mpCompositionWin;
}

cIHBFont* cHBWinIMEProxy::GetCompositionFont()
{
    return mpCompositionFont;
}

bool cHBWinIMEProxy::SetCompositionFont(cIHBFont* font)
{
    mpCompositionFont = font;
    return true;
}

bool cHBWinIMEProxy::GetCandidateListWinEnabled()
{
    return mbCandidateListWinEnabled;
}

bool cHBWinIMEProxy::SetCandidateListWinEnabled(bool enabled)
{
    return std::exchange(mbCandidateListWinEnabled, enabled);
}

cIHBWinIMECandidateList* cHBWinIMEProxy::GetCandidateListWin()
{
    return mpCandidateListWin;
}

cIHBFont* cHBWinIMEProxy::GetCandidateListFont()
{
    return mpCandidateListFont;
}

bool cHBWinIMEProxy::SetCandidateListFont(cIHBFont* font)
{
    mpCandidateListFont = font;
    return true;
}

bool cHBWinIMEProxy::DoMessage(cHBMessage& message)
{
    switch (message.mType)
    {
    case cIHBWinIMEServer::kCompositionStart:
        StartComposition();
        break;
    case cIHBWinIMEServer::kCompositionEnd:
        EndComposition();
        break;
    case cIHBWinIMEServer::kCandidateListStart:
        StartCandidateList();
        break;
    case cIHBWinIMEServer::kCandidateListEnd:
        EndCandidateList();
        break;
    default:
        break;
    }
    return true;
}

void cHBWinIMEProxy::StartComposition()
{
    cIHBWin* window = OpenWindow(mbCompositionWinEnabled, mpCompositionWin, mpCompositionFont);
    if (window && mCompositionX != kUnsetPosition && mCompositionY != kUnsetPosition)
        window->HBWinMoveTo(mCompositionX, mCompositionY);
}

void cHBWinIMEProxy::EndComposition()
{
    CloseWindow(mpCompositionWin);
}

// The candidate list places itself under the focus window.
void cHBWinIMEProxy::StartCandidateList()
{
    OpenWindow(mbCandidateListWinEnabled, mpCandidateListWin, mpCandidateListFont);
}

void cHBWinIMEProxy::EndCandidateList()
{
    CloseWindow(mpCandidateListWin);
}

// A start opens the window class registered for the kind; with none
// registered it opens nothing.
template <class I>
cIHBWin* cHBWinIMEProxy::OpenWindow(bool enabled, cJXAutoRefCount<I>& window,
                                    const cJXAutoRefCount<cIHBFont>& font)
{
    if (!enabled || window || !mpWinMgr)
        return nullptr;
    cIHBWin* main = mpWinMgr->GetMainWindow();
    if (!main)
        return nullptr;
    cJXAutoRefCount<I> made = MakeRegisteredIMEWindow<I>();
    if (!made)
        return nullptr;
    SetupDefaultFonts();
    made->SetFont(font);
    cIHBWin* opened = made->AsIHBWin();
    if (!main->ChildAdd(opened))
        return nullptr;
    window = made;
    opened->PullToFront();
    // Input-method windows stay where they are put, above the text.
    opened->SetFlag(cIHBWin::Raisable, false);
    return opened;
}

template <class I> void cHBWinIMEProxy::CloseWindow(cJXAutoRefCount<I>& window)
{
    if (!window)
        return;
    if (mpWinMgr)
        mpWinMgr->DestroyWindow(window->AsIHBWin());
    window = nullptr;
}

// Missing fonts take the face of the control manager's system font at a size
// that suits composed characters; fonts set beforehand are kept.
void cHBWinIMEProxy::SetupDefaultFonts()
{
    if (mpCompositionFont && mpCandidateListFont)
        return;
    cIHBFontSys* fonts = JX::FO();
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (!fonts || !controls)
        return;
    cJXString face;
    if (cIHBFont* systemFont = controls->SystemFont(kSystemFontID))
        systemFont->GetName(face);
    for (cJXAutoRefCount<cIHBFont>* font : {&mpCompositionFont, &mpCandidateListFont})
    {
        if (*font)
            continue;
        cIHBFont* acquired = fonts->FontAcquire(face, 0, kDefaultFontSize, 0, true);
        *font = acquired;
        if (acquired)
            acquired->Release();
    }
}

bool cHBWinIMEProxy::OnTick(uint32)
{
    ++mTickCount;
    if (mTickCount % 4 != 0 || !mpServer || !mpWinMgr)
        return true;
    cIHBWin* focus = mpWinMgr->HBGetFocus();
    // An unchanged focus is looked at again less often.
    if (focus == mpLastFocus && mTickCount % 8 != 0)
        return true;
    mpLastFocus = focus;
    mCompositionX = kUnsetPosition;
    mCompositionY = kUnsetPosition;
    if (mbPositionOverride || AcceptsTextItself(focus))
        return true;
    AskForCompositionPosition();
    return true;
}

// Text editors and the input-method windows place the composition themselves.
bool cHBWinIMEProxy::AcceptsTextItself(cIHBWin* focus)
{
    for (uint32 iid : {cIHBWinTextEdit::kIID, cIHBWinIMEComposition::kIID, cIHBWinIMECandidateList::kIID})
        if (AnswersInterface(focus, iid))
            return true;
    return false;
}

void cHBWinIMEProxy::AskForCompositionPosition()
{
    cHBMessage request{kCompositionPositionRequest, 0, 2, 2};
    if (mpMessageServer)
        mpMessageServer->MessageSend(request);
    if (request.mData1 != 0)
    {
        mCompositionX = int32(uint32(request.mData2));
        mCompositionY = int32(uint32(request.mData3));
    }
    else if (mpServer->GetCompositionEnabled())
        mpServer->SetCompositionEnabled(false);
}
