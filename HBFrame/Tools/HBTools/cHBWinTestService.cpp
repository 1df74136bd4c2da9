/*
 * Shows the tests of a test service in a list box and turns button clicks into calls on that
 * service. Init builds the controls, looks up the service, fills the list and starts a timer;
 * Shutdown stops the timer and lets go of the font and the list. Each tick posts kMsgRefresh, and
 * DoMessage answers it by building fresh rows and replacing the list if they differ. A row's text
 * is also the key to its test: SelectedName cuts the name back out of the selected row. The mouse
 * handlers drag the window.
 */
#include "HBFrame/Tools/HBTools/cHBWinTestService.h"

#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBFontSys.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinListBox.h"
#include "HBFrame/HBWin/Window/HBWinCallbackTimers.h"
#include "HBFrame/HBWin/Window/HBWinTakeOver.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Tools/HBTools/cIHBTestService.h"

#include <algorithm>

namespace
{
constexpr int kCaptionFontType = 6;
constexpr uint32 kCaptionFontSize = 15;
constexpr uint32 kListBoxKind = 0x28963E36;
constexpr uint32 kSelectionNotice = 0x08710E0F;
constexpr int32 kCaptionBand = 20;
constexpr int32 kMargin = 8;
constexpr int32 kButtonBase = 206;
constexpr uint32 kFillRGB = 0xC0C0C0;

struct tButton
{
    uint32 id;
    const char* caption;
};
// The order counts: ButtonLeft goes by place, and any place past the third lands at the right
// edge.
constexpr tButton kButtons[] = {{cHBWinTestService::kStartButtonID, "Start"},
                                {cHBWinTestService::kStopButtonID, "Stop"},
                                {cHBWinTestService::kAllButtonID, "All"},
                                {cHBWinTestService::kDoneButtonID, "Done"}};

// The left edge of each button, by its place in kButtons, from its own width.
int32 ButtonLeft(size_t place, int32 width)
{
    // With buttons 80 wide the left edges are 8, 96, 200 and 392, so Done ends at 472, the
    // margin's 8 short of the window's 480.
    switch (place)
    {
    case 0:
        return kMargin;
    case 1:
        return width + 16;
    case 2:
        return 2 * width + 40;
    default:
        return cHBWinTestService::kWidth - kMargin - width;
    }
}

// Each text fills the eight columns of its field; pass sits left and fail right, and any other
// result shows a question mark.
const char* ResultText(int32 result)
{
    if (result == cIHBTestService::kResultPass)
        return "pass    ";
    if (result == cIHBTestService::kResultFail)
        return "    fail";
    return "   ?    ";
}
} // namespace

cHBWinTestService::cHBWinTestService(int32 x, int32 y)
{
    SetArea(x, y, x + kWidth, y + kHeight);
}

cHBWinTestService::~cHBWinTestService()
{
    // The callback holds a bare pointer to this window, so the timer must not outlive it even if
    // Shutdown never ran.
    if (mpTimer)
        mpTimer->Stop();
}

bool cHBWinTestService::Init()
{
    if (GetFlag(Initialized))
        return true;
    if (!JX::WCM())
        return false;
    SetCaption(cJXString("Test Service Control Center"));
    SetFillColor(64, 128, 128);
    if (cIHBFontSys* fonts = JX::FO())
        mpFont = fonts->FontAcquire(kCaptionFontType, kCaptionFontSize, 0, 0, true);
    // The font comes first because CreateListBox hands it to the list box, and the list box must
    // exist before rows go in.
    CreateButtons();
    mpTestService = JX::TS();
    if (mpTestService)
        InitializeTestServiceList();
    StartTimer();
    PrivateBuffer(true);
    return cHBWin::Init();
}

void cHBWinTestService::CreateButtons()
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    int32 doneHeight = 0;
    for (size_t place = 0; place < std::size(kButtons); ++place)
    {
        const tButton& spec = kButtons[place];
        cJXAutoRefCount<cIHBWinBtn> button =
            HBWinTakeOver(controls->CreateButton(spec.id, cJXString(spec.caption), nullptr, nullptr, 0));
        if (!button)
            continue;
        cIHBWin* window = button->AsIHBWin();
        const int32 width = window->GetW();
        const int32 height = window->GetH();
        // Bottoms line up at 206 whatever the height; a button that could not be made leaves the
        // other places as they are.
        window->HBWinMoveTo(ButtonLeft(place, width), kButtonBase - height);
        ChildAdd(window);
        if (spec.id == kDoneButtonID)
            doneHeight = height;
    }
    // A Done button 24 high puts the list's bottom at 206 - 8 - 24 = 174; without one it is 198.
    CreateListBox(kButtonBase - kMargin - doneHeight);
}

void cHBWinTestService::CreateListBox(int32 bottom)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    controls->CreateCtrl(kListBoxKind, cIHBWinListBox::kIID, mpListBox.AsPPVoidParam());
    if (!mpListBox)
        return;
    cIHBWin* window = mpListBox->AsIHBWin();
    window->SetID(kListBoxID);
    window->SetArea(kMargin, kCaptionBand, kWidth - kMargin, bottom);
    window->SetFillColor(160, 160, 160);
    mpListBox->SetFontColor(cIHBWinListBox::FontColorSelected, window->ConvertPackedRGBToNative(0));
    mpListBox->SetHighlightColor(window->ConvertPackedRGBToNative(0xFFFFFF));
    if (mpFont)
        mpListBox->SetFont(mpFont);
    mpListBox->SetOutlineColors(0, window->ConvertPackedRGBToNative(0xE0E0E0));
    mpListBox->ResizeWindowForExactLineHeights();
    ChildAdd(window);
}

void cHBWinTestService::StartTimer()
{
    mpPostTarget = GetWindowManager();
    mpTimer = HBWinCallbackTimers::Make();
    // The callback casts its void pointer straight back to cHBWinTestService, so it must be given
    // exactly this type.
    mpTimer->SetCallbackFunction(&StaticListRefreshTimerCallback, this);
    mpTimer->SetResolution(kTimerResolution);
    mpTimer->StartPeriodic(kRefreshPeriod, nullptr);
}

bool cHBWinTestService::Shutdown()
{
    HideWindow();
    // Stopped before anything is released; a refresh already posted then finds no list box and
    // does nothing.
    if (mpTimer)
        mpTimer->Stop();
    if (mpFont)
    {
        if (cIHBFontSys* fonts = JX::FO())
            fonts->FontRelease(mpFont);
        mpFont = nullptr;
    }
    mpListBox = nullptr;
    return cHBWin::Shutdown();
}

void cHBWinTestService::StaticListRefreshTimerCallback(void* window)
{
    // On the timer's thread: only the post, which the manager takes under
    // its own lock; the list is rebuilt when the window handles it.
    auto* self = static_cast<cHBWinTestService*>(window);
    if (self && self->mpPostTarget)
        self->mpPostTarget->PostMessageToTarget(self, kMsgRefresh, 0, 0, 0);
}

bool cHBWinTestService::DoMessage(cHBMessage& message)
{
    if (message.mType != kMsgRefresh)
        return cHBWin::DoMessage(message);
    RefreshTestServiceList();
    return true;
}

void cHBWinTestService::InitializeTestServiceList()
{
    if (!mpListBox)
        return;
    for (const cJXString& row : BuildRows())
        mpListBox->InsertString(row, cIHBWinListBox::kLastIndex, 0);
    if (mpListBox->GetLineCount() > 0)
        mpListBox->SetSelection(0, false);
}

std::vector<cJXString> cHBWinTestService::GetAllTestNames()
{
    std::vector<cJXString> names;
    if (!mpTestService)
        return names;
    // The service itself holds the enumeration's position, so it is rewound before the walk to get
    // every name and after it for the next caller.
    mpTestService->ResetTestNameEnumeration();
    for (cJXString name; mpTestService->GetNextTestName(name);)
        names.push_back(name);
    mpTestService->ResetTestNameEnumeration();
    return names;
}

std::vector<cJXString> cHBWinTestService::BuildRows()
{
    std::vector<cJXString> rows;
    // Without a service there are no names, so the loop body never reaches the null mpTestService.
    for (const cJXString& name : GetAllTestNames())
        rows.push_back(
            FormatRow(name, mpTestService->IsTestRunning(name), mpTestService->GetTestResult(name)));
    return rows;
}

cJXString cHBWinTestService::FormatRow(const cJXString& name, bool running, int32 result)
{
    cJXString row;
    row.Sprintf("%-32s | %-8s | %-8s", name.ToChar(), running ? "running" : "", ResultText(result));
    return row;
}

void cHBWinTestService::RefreshTestServiceList()
{
    if (!mpListBox)
        return;
    const std::vector<cJXString> rows = BuildRows();
    if (!ListShows(rows))
        ReplaceRows(rows);
}

bool cHBWinTestService::ListShows(const std::vector<cJXString>& rows)
{
    // The check below covers only the new rows, so a leftover row of a vanished test shows up only
    // in the count.
    if (mpListBox->GetLineCount() != int(rows.size()))
        return false;
    int index = 0;
    return std::all_of(rows.begin(), rows.end(),
                       [&](const cJXString& row) { return mpListBox->GetIndexFromString(index, row); });
}

void cHBWinTestService::ReplaceRows(const std::vector<cJXString>& rows)
{
    // The selection follows its test, whose row changes as the test starts,
    // stops or ends.
    cJXString selected;
    // Read before the list is emptied, as the name comes from the selected row itself. If that
    // test is gone, nothing is selected here.
    const bool hadSelection = SelectedName(selected);
    mpListBox->RemoveAllStrings();
    for (const cJXString& row : rows)
        mpListBox->InsertString(row, cIHBWinListBox::kLastIndex, 0);
    const auto kept =
        std::find_if(rows.begin(), rows.end(),
                     [&](const cJXString& row)
                     { return hadSelection && ConvertListBoxStringToName(row).IsEqual(selected, true); });
    if (kept != rows.end())
        mpListBox->SetSelection(int(kept - rows.begin()), false);
}

cJXString cHBWinTestService::ConvertListBoxStringToName(const cJXString& row)
{
    const char* text = row.ToChar();
    // For "Load" padded to 32 columns, length is 32 and end moves back from 32 to 4. A shorter row
    // uses its own length, and a blank one gives an empty name.
    const size_t length = std::min<size_t>(row.Strlen(), kNameColumns);
    size_t first = 0;
    while (first < length && text[first] == ' ')
        ++first;
    size_t end = length;
    while (end > first && text[end - 1] == ' ')
        --end;
    cJXString name;
    name.FromChar(text + first, uint32(end - first));
    return name;
}

bool cHBWinTestService::SelectedName(cJXString& name)
{
    if (!mpListBox)
        return false;
    const int selection = mpListBox->GetSelection();
    cJXString row;
    if (selection < 0 || !mpListBox->GetStringFromIndex(selection, row))
        return false;
    name = ConvertListBoxStringToName(row);
    return true;
}

bool cHBWinTestService::HBOnCommand(uint32 type, uint64 id)
{
    // Nothing to do on a selection: it is read when a button needs it.
    if (type == kSelectionNotice)
        return true;
    if (type == cHBMessage::kStandardNotification)
        return ProcessButtonClick(uint32(id));
    return false;
}

bool cHBWinTestService::ProcessButtonClick(uint32 id)
{
    if (id == kDoneButtonID)
    {
        // This may destroy the window, so no member is touched afterwards.
        if (cIHBWin* parent = GetParentWin())
            parent->ChildDelete(this);
        return true;
    }
    if (!mpTestService)
        return false;
    if (id == kAllButtonID)
    {
        mpTestService->RunAllTests();
        RefreshTestServiceList();
        return true;
    }
    cJXString name;
    if ((id != kStartButtonID && id != kStopButtonID) || !SelectedName(name))
        return false;
    const bool running = mpTestService->IsTestRunning(name);
    // Start needs an idle test and Stop a running one; anything else is refused without a call.
    if (id == kStartButtonID ? running : !running)
        return false;
    if (id == kStartButtonID)
        mpTestService->StartTest(name);
    else
        mpTestService->StopTest(name);
    // Shows the change now instead of waiting up to 500 ms for the timer.
    RefreshTestServiceList();
    return true;
}

bool cHBWinTestService::HBPaint()
{
    cHBWinSurface surface(*this, GetDrawArea());
    surface.RaisedRect(surface.Area(), kFillRGB, true);
    if (mpFont)
    {
        const cJXRect& area = surface.Area();
        // Centres the caption in its band: a character height of 14 gives (20 - 14) / 2 = 3 below
        // the top.
        const int32 top = area.top + (kCaptionBand - mpFont->CharHeight(nullptr, 0)) / 2;
        mpFont->DrawTextLine(GetBufferToDrawTo(), area.left + kMargin, top, GetCaption().Data(),
                             GetCaption().Strlen(), kFontColorUnset, kFontColorUnset, nullptr, nullptr);
    }
    return true;
}

bool cHBWinTestService::HBOnMouseDownL(int32 x, int32 y, uint32)
{
    mPressX = x;
    mPressY = y;
    SetFlag(kDragging, true);
    // Capture keeps the moves coming when the pointer leaves the window during a fast drag.
    HBSetCapture();
    return true;
}

bool cHBWinTestService::HBOnMouseMove(int32 x, int32 y, uint32)
{
    if (!GetFlag(kDragging))
        return false;
    // The press point stays fixed: pressed at (10, 5) and now at (13, 9), the window moves by (3,
    // 4), which brings that point back under the pointer.
    HBWinOffset(x - mPressX, y - mPressY);
    return true;
}

bool cHBWinTestService::HBOnMouseUpL(int32, int32, uint32)
{
    SetFlag(kDragging, false);
    HBReleaseCapture();
    return true;
}

cIHBUnknown* ZADID_CreatecHBWinTestService()
{
    return static_cast<cIHBWin*>(new cHBWinTestService(16, 16));
}

uint32 ZADID_cHBWinTestServiceCLSID()
{
    return cHBWinTestService::kCLSID;
}
