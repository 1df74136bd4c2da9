#include "HBFrame/HBWin/Window/cHBWinDragAndDropManager.h"

#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace
{
// The drag image's buffer: the registry's class when it makes one, the
// built-in buffer otherwise.
cJXAutoRefCount<cIHBBuffer> MakeDragImageBuffer()
{
    cJXAutoRefCount<cIHBBuffer> buffer;
    if (cIHBCOM* registry = ZADID())
        registry->GetClassObject(cHBBuffer::kCLSID, cIHBBuffer::kIID, buffer.AsPPVoidParam());
    if (!buffer)
        buffer = new cHBBuffer;
    return buffer;
}

// The search for the drop target under the cursor, see VisitDropCandidate.
struct cDropTargetSearch
{
    cIHBWin* manager;
    cIHBWin* source;
    int32 cursorX;
    int32 cursorY;
    cJXAutoRefCount<cIHBWin> target;
};

bool IsDropCandidate(cIHBWin* window, const cDropTargetSearch& search)
{
    return window != search.manager && window != search.source && window->GetFlag(cIHBWin::Visible) &&
           window->GetFlag(cIHBWin::AcceptFocus) && !window->GetFlag(cIHBWin::IgnoreMouse) &&
           window->IsPointInWindowScreenCoordinates(search.cursorX, search.cursorY);
}

// Every window that qualifies replaces the target found so far and has its
// children searched in turn, so the deepest and last-enumerated one wins.
bool VisitDropCandidate(cIHBWin*, uint32, void* asWindow, void* data)
{
    auto* window = static_cast<cIHBWin*>(asWindow);
    auto* search = static_cast<cDropTargetSearch*>(data);
    if (IsDropCandidate(window, *search))
    {
        search->target = window;
        window->EnumChildren(cIHBWin::kIID, VisitDropCandidate, data);
    }
    return true;
}
} // namespace

cHBWinDragAndDropManager::cHBWinDragAndDropManager() : cJXSystemService(kServiceID, kPriority, kPriority) {}

// Drop sources hold the manager as their filter, so the list is empty by the
// time the last reference goes; the record goes with the manager.
cHBWinDragAndDropManager::~cHBWinDragAndDropManager() = default;

bool cHBWinDragAndDropManager::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    case cIHBWinDragAndDropManager::kIID:
        *out = static_cast<cIHBWinDragAndDropManager*>(this);
        break;
    case cIHBWinMessageFilter::kIID:
        *out = static_cast<cIHBWinMessageFilter*>(this);
        break;
    case cIHBWin::kIID:
        *out = static_cast<cIHBWin*>(this);
        break;
    case cIHBSystemService::kIID:
        *out = static_cast<cIHBSystemService*>(this);
        break;
    default:
        return false;
    }
    AddRef();
    return true;
}

bool cHBWinDragAndDropManager::Init()
{
    if (!mbInitialized)
    {
        mbInitialized = true;
        if (!mpDragData)
            mpDragData = std::make_unique<DragData>();
    }
    // Also when the drag window joins the main window, which initialises it
    // again.
    SetFlag(PBuffErase, true);
    SetFlag(PBuffTrans, true);
    SetFlag(AlphaBlend, true);
    return cHBWin::Init();
}

bool cHBWinDragAndDropManager::Shutdown()
{
    // Drop sources may be listed before Init as well.
    DetachFromDropSources();
    if (!mbInitialized)
        return false;
    mbInitialized = false;
    mpDragData.reset();
    return cHBWin::Shutdown();
}

bool cHBWinDragAndDropManager::IsDropSource(cIHBWin* window) const
{
    return std::find(mDropSources.begin(), mDropSources.end(), window) != mDropSources.end();
}

// Each drop source holds the manager as a filter: leaving them attached would
// keep the manager alive and filtering after it shut down.
void cHBWinDragAndDropManager::DetachFromDropSources()
{
    std::vector<cJXAutoRefCount<cIHBWin>> sources = std::move(mDropSources);
    mDropSources.clear();
    for (cIHBWin* window : sources)
        window->RemoveMessageFilter(this);
}

bool cHBWinDragAndDropManager::IsDragging()
{
    return mpDragData && mpDragData->type != 0;
}

void cHBWinDragAndDropManager::SetDragData(DragData* data)
{
    if (!mpDragData || !data || data == mpDragData.get())
        return;
    const bool pending = mpDragData->pending;
    *mpDragData = *data;
    mpDragData->pending = pending;
}

void cHBWinDragAndDropManager::CreateDragData(DragData* data, uint32 type, cJXVariant& payload,
                                              cIHBWin* source, int button, int grabX, int grabY,
                                              cIHBBuffer* image, cIHBBuffer* secondImage)
{
    if (!data)
        return;
    data->type = type;
    data->data = payload;
    data->source = source;
    data->button = uint32(button);
    data->grabX = grabX;
    data->grabY = grabY;
    data->image = image;
    data->secondImage = secondImage;
    data->target = nullptr;
    data->x = 0;
    data->y = 0;
    data->imageChoice = 0;
    data->pending = false;
}

bool cHBWinDragAndDropManager::AddDropSourceProxy(cIHBWin* window, bool add)
{
    if (!window)
        return false;
    if (add == IsDropSource(window))
        return true;
    if (add)
    {
        if (!window->AddMessageFilter(this))
            return false;
        mDropSources.emplace_back(window);
        return true;
    }
    window->RemoveMessageFilter(this);
    std::erase(mDropSources, window);
    return true;
}

bool cHBWinDragAndDropManager::AddDropSourceProxy(uint32 id, cIHBWin* parent, bool add)
{
    if (!parent)
        parent = GetMainWindow();
    cIHBWin* window = parent ? parent->GetChildWindowFromIDRecursive(id) : nullptr;
    return window && AddDropSourceProxy(window, add);
}

bool cHBWinDragAndDropManager::DoMessage(cIHBWin* window, cHBMessage& message)
{
    if (!IsDropSource(window))
        return false;
    switch (message.mType)
    {
    case cHBMessage::KeyDown:
        if (IsDragging())
            CancelDrag();
        break;
    case cHBMessage::MouseDownL:
    {
        DragData pressed;
        cJXVariant payload(static_cast<cIHBUnknown*>(window));
        CreateDragData(&pressed, kDropSourceDragType, payload, window, kButtonLeft,
                       int32(uint32(message.mData1)), int32(uint32(message.mData2)), nullptr, nullptr);
        StartDrag(&pressed, true);
        break;
    }
    case cHBMessage::MouseUpL:
        CancelDrag();
        break;
    case cHBMessage::MouseMove:
        // The moves that decide whether the drag starts come to the manager.
        if (IsDragging())
            HBSetCapture();
        break;
    default:
        break;
    }
    return false;
}

bool cHBWinDragAndDropManager::StartDrag(DragData* data, bool pending)
{
    if (!mbInitialized)
        return false;
    if (IsDragging())
        CancelDrag();
    if (!data || data->type == 0)
        return true;
    SetDragData(data);
    mpDragData->pending = pending;
    if (!pending)
        AddWindow();
    return true;
}

void cHBWinDragAndDropManager::AddWindow()
{
    cIHBWin* main = GetMainWindow();
    if (!mpDragData || !main || main->ChildExists(this))
        return;
    int32 x = mpDragData->grabX;
    int32 y = mpDragData->grabY;
    if (mpDragData->source)
        mpDragData->source->WindowToWindowCoordinates(main, x, y);
    HBWinMoveTo(x, y);
    if (cIHBBuffer* image = mpDragData->image)
        SetSize(int32(image->Width()), int32(image->Height()));
    else
        SetSize(16, 16);
    main->ChildAdd(this);
}

bool cHBWinDragAndDropManager::CancelDrag()
{
    if (!mbInitialized)
        return false;
    if (IsDragging())
    {
        if (!mpDragData->pending && (mpDragData->source || mpDragData->target))
            SendDragMessage(kDragCancel);
        ClearDragData();
    }
    if (HBAmCapturing())
        HBReleaseCapture();
    return true;
}

bool cHBWinDragAndDropManager::Drop()
{
    if (!mbInitialized)
        return false;
    if (!mpDragData)
        return true;
    if (mpDragData->source || mpDragData->target)
        SendDragMessage(kDragDrop);
    ClearDragData();
    return true;
}

void cHBWinDragAndDropManager::ClearDragData()
{
    if (!mpDragData)
        return;
    mpDragData->type = 0;
    mpDragData->source = nullptr;
    mpDragData->target = nullptr;
    mpDragData->image = nullptr;
    mpDragData->secondImage = nullptr;
}

void cHBWinDragAndDropManager::SendDragMessage(uint32 type)
{
    if (mpDragData)
        SendDragMessage(type, mpDragData->target);
}

void cHBWinDragAndDropManager::SendDragMessage(uint32 type, cIHBWin* targetWindow)
{
    // A receiver may end the drag and so clear the record meanwhile.
    cJXAutoRefCount<cIHBWin> target = targetWindow;
    cJXAutoRefCount<cIHBWin> source = mpDragData->source;
    cHBMessage message{type, uint64(reinterpret_cast<std::uintptr_t>(mpDragData.get())),
                       uint64(uint32(mpDragData->x)), uint64(uint32(mpDragData->y))};
    for (cIHBWin* receiver : {static_cast<cIHBWin*>(target), static_cast<cIHBWin*>(source)})
    {
        cJXAutoRefCount<cIHBMessageTarget> asTarget;
        if (receiver && IsWindowValid(receiver) &&
            receiver->QueryInterface(cIHBMessageTarget::kIID, asTarget.AsPPVoidParam()))
            asTarget->DoMessage(message);
    }
}

bool cHBWinDragAndDropManager::HBOnMouseMove(int32 x, int32 y, uint32)
{
    if (!IsDragging())
    {
        CancelDrag();
        return true;
    }
    if (mpDragData->pending)
    {
        if (mpDragData->source)
            return BeginIfFarEnough(x, y);
        mpDragData->pending = false;
    }
    FollowMouse(x, y);
    return true;
}

bool cHBWinDragAndDropManager::BeginIfFarEnough(int32 x, int32 y)
{
    cJXAutoRefCount<cIHBWin> source = mpDragData->source;
    WindowToWindowCoordinates(source, x, y);
    const int64 dx = int64(x) - mpDragData->grabX;
    const int64 dy = int64(y) - mpDragData->grabY;
    if (std::abs(dx) <= kDragThreshold && std::abs(dy) <= kDragThreshold)
        return true;
    mpDragData->pending = false;
    SendDragMessage(kDragBegin);
    if (!IsDragging())
        return true;
    // The source paints into a private buffer from now on, which the next
    // move copies as the drag image.
    mbSavedSourcePBuff = source->GetFlag(PBuff);
    source->SetFlag(PBuff, true);
    AddWindow();
    SetFocus();
    return true;
}

void cHBWinDragAndDropManager::FollowMouse(int32 x, int32 y)
{
    CaptureSourceImage();
    const int32 dx = x - mpDragData->grabX;
    const int32 dy = y - mpDragData->grabY;
    if (dx != 0 || dy != 0)
        HBWinOffset(dx, dy);
    mpDragData->x = x;
    mpDragData->y = y;

    cJXAutoRefCount<cIHBWin> previous = std::move(mpDragData->target);
    mpDragData->target = FindTarget();
    cJXAutoRefCount<cIHBWin> target = mpDragData->target;
    if (previous && previous != target)
    {
        SendDragMessage(kDragLeave, previous);
        if (!IsDragging())
            return;
    }
    if (target && target != previous)
    {
        SendDragMessage(kDragEnter);
        if (!IsDragging())
            return;
    }
    if (mpDragData->source)
        SendDragMessage(kDragOver);
}

cJXAutoRefCount<cIHBWin> cHBWinDragAndDropManager::FindTarget()
{
    cDropTargetSearch search{this, mpDragData->source, 0, 0, {}};
    if (cIHBWinMgr* manager = GetWindowManager())
        manager->GetCursorScreenPosition(search.cursorX, search.cursorY);
    cIHBWin* ancestor = mpDragData->source ? mpDragData->source->GetParentWin() : nullptr;
    for (; ancestor && !search.target; ancestor = ancestor->GetParentWin())
        ancestor->EnumChildren(cIHBWin::kIID, VisitDropCandidate, &search);
    return search.target;
}

void cHBWinDragAndDropManager::CaptureSourceImage()
{
    DragData& drag = *mpDragData;
    if (!IsDragging() || (drag.image && drag.secondImage) || !drag.source)
        return;
    cJXAutoRefCount<cIHBBuffer> image = MakeDragImageBuffer();
    cIHBBuffer* painted = drag.source->GetPrivateBuffer();
    if (image && painted && painted->IsReady() &&
        image->Init(painted->Width(), painted->Height(), {cHBBufferColorType::kColorType8888, 32}))
    {
        uint32 key = 0;
        image->GetTransparentColor(key);
        image->Fill(key, nullptr);
        image->Blt(painted, painted->GetBufferArea(), image->GetBufferArea(), nullptr);
        drag.image = image;
        drag.secondImage = image;
        SetSize(int32(image->Width()), int32(image->Height()));
    }
    drag.source->SetFlag(PBuff, mbSavedSourcePBuff);
}

bool cHBWinDragAndDropManager::HBPaint()
{
    if (!IsDragging())
    {
        // The drag is over: the window leaves the tree at its first paint.
        cJXAutoRefCount<cIHBWin> self(this);
        if (cIHBWin* parent = GetParentWin())
            parent->ChildRemove(this);
        SetParentWin(nullptr);
        return true;
    }
    cIHBBuffer* image = mpDragData->imageChoice == 1 ? mpDragData->secondImage : mpDragData->image;
    if (!image)
        return true;
    cHBWinSurface surface(*this, GetDrawArea());
    const cJXRect& area = surface.Area();
    surface.Blt(image, image->GetBufferArea(),
                {area.left, area.top, area.left + int32(image->Width()), area.top + int32(image->Height())});
    return true;
}

bool cHBWinDragAndDropManager::EndDragWithButton(uint32 button)
{
    if (IsDragging() && mpDragData->button == button)
    {
        if (mpDragData->pending)
            CancelDrag();
        else
            Drop();
    }
    return true;
}

bool cHBWinDragAndDropManager::HBOnMouseUpL(int32, int32, uint32)
{
    return EndDragWithButton(kButtonLeft);
}

bool cHBWinDragAndDropManager::HBOnMouseUpR(int32, int32, uint32)
{
    return EndDragWithButton(kButtonRight);
}

bool cHBWinDragAndDropManager::HBOnMouseDownL(int32, int32, uint32)
{
    if (IsDragging())
        CancelDrag();
    return true;
}

bool cHBWinDragAndDropManager::HBOnMouseDownR(int32 x, int32 y, uint32 modifiers)
{
    return HBOnMouseDownL(x, y, modifiers);
}

// The window swallows every key while it has the focus.
bool cHBWinDragAndDropManager::HBOnKeyDown(uint32 key, uint32)
{
    if (key == kEscapeKey && IsDragging())
        CancelDrag();
    return true;
}

bool cHBWinDragAndDropManager::HBOnCaptureChanged(cIHBWin*, cIHBWin* gained)
{
    if (gained != static_cast<cIHBWin*>(this) && IsDragging())
        CancelDrag();
    return true;
}
