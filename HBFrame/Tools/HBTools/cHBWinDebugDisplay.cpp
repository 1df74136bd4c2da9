/*
 * Mirrors the service's entry list as a column of child windows. Init fetches the service and
 * subscribes to its messages, and DoMessage turns them into showing, hiding or a new layout.
 * SelfSetArea does the layout: it reuses, makes and removes entry windows until they match the
 * list, then fits the height. Windows are matched to entries by pointer. Shutdown unsubscribes
 * before it lets go of the entry windows and the service.
 */
#include "HBFrame/Tools/HBTools/cHBWinDebugDisplay.h"

#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Tools/HBTools/cHBRTDEntry.h"
#include "HBFrame/Tools/HBTools/cHBRTDValueEntry.h"
#include "HBFrame/Tools/HBTools/cHBRealtimeDebugDisplay.h"
#include "HBFrame/Tools/HBTools/cHBWinRTDEntry.h"
#include "HBFrame/Tools/HBTools/cHBWinRTDGraphEntry.h"

#include <algorithm>

namespace
{
// Subscribe walks this list both to add and to remove, and DoMessage has a case for each type; a
// new message needs both places.
constexpr uint32 kServiceMessages[] = {
    cIHBRealtimeDebugDisplay::kMsgChanged,
    cIHBRealtimeDebugDisplay::kMsgShow,
    cIHBRealtimeDebugDisplay::kMsgHide,
};
} // namespace

cHBWinDebugDisplay::cHBWinDebugDisplay() : mMaxTextWidth(cHBWinRTDEntry::sDefWidthText) {}

cHBWinDebugDisplay::~cHBWinDebugDisplay()
{
    ReleaseEntryWindows();
}

bool cHBWinDebugDisplay::Init()
{
    // Keeps a second Init from subscribing again.
    if (GetFlag(Initialized))
        return true;
    SetCaption(cJXString("cHBWinDebugDisplay"));
    SetID(kWindowID);
    // GetEntries is a plain method of the service class, so the window asks for the class ID and
    // not just the interface. Without a service the layout does nothing and a change message hides
    // the window.
    if (cIHBRealtimeDebugDisplay* service = JX::RDD())
        service->QueryInterface(cHBRealtimeDebugDisplay::kCLSID, mpService.AsPPVoidParam());
    Subscribe(true);
    return cHBWin::Init();
}

bool cHBWinDebugDisplay::Shutdown()
{
    // Comes first so that a change message cannot build new entry windows while the old ones are
    // being released.
    Subscribe(false);
    ReleaseEntryWindows();
    mpService = nullptr;
    return cHBWin::Shutdown();
}

void cHBWinDebugDisplay::Subscribe(bool subscribe)
{
    cIHBMessageServer* server = JX::MS();
    if (!server)
        return;
    for (uint32 type : kServiceMessages)
        subscribe ? server->AddNotification(this, type) : server->RemoveNotification(this, type);
}

bool cHBWinDebugDisplay::DoMessage(cHBMessage& message)
{
    switch (message.mType)
    {
    case cIHBRealtimeDebugDisplay::kMsgHide:
        HideDisplay();
        return true;
    case cIHBRealtimeDebugDisplay::kMsgShow:
        ShowDisplay();
        return true;
    case cIHBRealtimeDebugDisplay::kMsgChanged:
        // The layout runs even while the display is hidden, so the window of a removed entry goes
        // at once.
        SelfSetArea();
        mpService && mpService->IsVisible() ? ShowDisplay() : HideDisplay();
        return true;
    default:
        return cHBWin::DoMessage(message);
    }
}

void cHBWinDebugDisplay::ShowDisplay()
{
    mbVisible = true;
    // This flag is static and shared by the entry windows, so it is kept in step with mbVisible
    // here and in HideDisplay.
    cHBWinRTDEntry::sbVisible = true;
    ShowWindow();
    PullToFront();
}

void cHBWinDebugDisplay::HideDisplay()
{
    mbVisible = false;
    cHBWinRTDEntry::sbVisible = false;
    HideWindow();
}

bool cHBWinDebugDisplay::ShowWindow()
{
    SelfSetArea();
    PullToFront();
    return cHBWin::ShowWindow();
}

bool cHBWinDebugDisplay::HBPaint()
{
    if (mbVisible)
    {
        PullToFront();
        // Invalidating during the paint asks for the next one, so the window keeps repainting
        // while shown. That matters because the service sends messages for added and removed
        // entries, not for changed text or values.
        InvalidateSelfAndParents();
    }
    return true;
}

bool cHBWinDebugDisplay::HBOnKeyDown(uint32 key, uint32)
{
    if (key == kKeyToggleRects)
    {
        cHBWinRTDEntry::sbShowRects = !cHBWinRTDEntry::sbShowRects;
        return true;
    }
    if (key == kKeyHide)
    {
        // Hides this window only. The service still counts as visible, so its next change message
        // shows the window again.
        HideDisplay();
        return true;
    }
    return false;
}

bool cHBWinDebugDisplay::HBOnMouseMove(int32 x, int32 y, uint32 modifiers)
{
    cIHBWin* parent = GetParentWin();
    if (!parent)
        return false;
    // The position must be in the parent's coordinates before the move is handed on to it.
    WindowToWindowCoordinates(parent, x, y);
    return parent->HBOnMouseMove(x, y, modifiers);
}

void cHBWinDebugDisplay::SetStatus(cJXString* status)
{
    if (status)
        mStatus = *status;
}

void cHBWinDebugDisplay::SetGrowUpward(bool growUpward)
{
    mbGrowUpward = growUpward;
}

std::vector<cHBWinRTDEntry*> cHBWinDebugDisplay::GetEntryWindows() const
{
    std::vector<cHBWinRTDEntry*> windows;
    for (const cJXAutoRefCount<cHBWinRTDEntry>& window : mEntryWindows)
        windows.push_back(window);
    return windows;
}

void cHBWinDebugDisplay::SelfSetArea()
{
    if (!mpService)
        return;
    // A copy of the list, so the loop is not disturbed if the service's vector changes meanwhile.
    // It takes no references to the entries.
    const std::vector<cHBRTDEntry*> entries = mpService->GetEntries();
    int32 y = 0;
    for (cHBRTDEntry* entry : entries)
    {
        cHBWinRTDEntry* window = FindEntryWindow(entry);
        if (window)
            window->HBWinMoveTo(0, y);
        else if (cJXAutoRefCount<cHBWinRTDEntry> made = CreateEntryWindow(entry))
        {
            PlaceEntryWindow(made, y);
            mEntryWindows.push_back(made);
            window = made;
        }
        // CreateEntryWindow makes nothing for a strip meter, so such an entry takes up no height.
        if (!window)
            continue;
        y += window->GetH();
        // The loop only grows the window; shrinking waits until the total is known. Two rows of 20
        // in a window of 30 grow it to 40 at the second row. With one row removed, y ends at 20
        // and the check after the loop shrinks it.
        if (y > GetH())
            SetHeight(y);
    }
    RemoveGoneEntryWindows(entries);
    if (y < GetH())
        SetHeight(y);
}

cJXAutoRefCount<cHBWinRTDEntry> cHBWinDebugDisplay::CreateEntryWindow(cHBRTDEntry* entry)
{
    cJXAutoRefCount<cHBWinRTDEntry> window;
    if (entry->GetKind() == cHBRTDEntry::kKindBarGraph)
        window = new cHBWinRTDGraphEntry(static_cast<cHBRTDValueEntry*>(entry));
    else if (entry->GetKind() == cHBRTDEntry::kKindLine)
    {
        window = new cHBWinRTDEntry(entry);
        window->SetTextWidth(mMaxTextWidth);
    }
    return window;
}

void cHBWinDebugDisplay::PlaceEntryWindow(cHBWinRTDEntry* window, int32 y)
{
    // The first text window's set-up measures the font: sizes come after it.
    ChildAdd(window);
    const bool bar = window->GetEntry()->GetKind() == cHBRTDEntry::kKindBarGraph;
    const int32 width = bar ? cHBWinRTDEntry::sDefWidthBar : int32(mMaxTextWidth);
    const int32 height = bar ? cHBWinRTDEntry::sDefHeightBar : cHBWinRTDEntry::sDefHeightText;
    window->SetArea(0, y, width, y + height);
}

cHBWinRTDEntry* cHBWinDebugDisplay::FindEntryWindow(const cHBRTDEntry* entry) const
{
    // Comparing pointers is enough while each window holds a reference to its entry, since a new
    // entry cannot then take the same address.
    for (const cJXAutoRefCount<cHBWinRTDEntry>& window : mEntryWindows)
        if (window->GetEntry() == entry)
            return window;
    return nullptr;
}

void cHBWinDebugDisplay::RemoveGoneEntryWindows(const std::vector<cHBRTDEntry*>& entries)
{
    auto gone = [&entries](const cJXAutoRefCount<cHBWinRTDEntry>& window)
    { return std::find(entries.begin(), entries.end(), window->GetEntry()) == entries.end(); };
    // The search starts over after each removal because erase invalidates the iterators.
    for (auto it = std::find_if(mEntryWindows.begin(), mEntryWindows.end(), gone); it != mEntryWindows.end();
         it = std::find_if(mEntryWindows.begin(), mEntryWindows.end(), gone))
    {
        // This reference keeps the window alive between its erasure and the end of its Shutdown.
        cJXAutoRefCount<cHBWinRTDEntry> window = *it;
        mEntryWindows.erase(it);
        ChildRemove(window);
        window->Shutdown();
    }
}

void cHBWinDebugDisplay::ReleaseEntryWindows()
{
    std::vector<cJXAutoRefCount<cHBWinRTDEntry>> windows;
    windows.swap(mEntryWindows);
    for (cJXAutoRefCount<cHBWinRTDEntry>& window : windows)
    {
        ChildRemove(window);
        window->Shutdown();
    }
}

void cHBWinDebugDisplay::SetHeight(int32 height)
{
    // Growing upward keeps the bottom edge in place, otherwise the top edge stays. For a window
    // from 100 to 140 and a height of 60, the first gives 80 to 140 and the second 100 to 160.
    if (mbGrowUpward)
        SetArea(GetL(), GetB() - height, GetR(), GetB());
    else
        SetArea(GetL(), GetT(), GetR(), GetT() + height);
}

cIHBUnknown* ZADID_CreatecHBWinDebugDisplay()
{
    return static_cast<cIHBWin*>(new cHBWinDebugDisplay);
}

uint32 ZADID_cHBWinDebugDisplayCLSID()
{
    return cHBWinDebugDisplay::kCLSID;
}
