/*
 * Runs a one-line entry box whose text is tried as a cheat and then as a console command. Init
 * builds the text entry and installs the box as its message filter, so the entry's keys and right
 * clicks reach HBOnKeyDown and HBOnMouseDownR, while Return arrives as a notification and goes to
 * EnterLine. Recalled lines and cheats picked from the menu are only put into the entry by
 * ShowLine; nothing runs until Return. The history is static and outlives each box, while the
 * position in it belongs to one box.
 */
#include "VQMUI/Dialogs/cVQMCheatCodeEntryDialog.h"

#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/System/cIHBKeyboard.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr cJXRect kDefaultArea{8, 8, 248, 28};
constexpr cJXRect kEntryArea{4, 6, 308, 26};
constexpr int32 kMargin = 8;
constexpr int kEntryFlags = 0x17C1;
constexpr int kEntryFontID = 0x68963C4C;
constexpr uint32 kKeyShift = 16;
constexpr uint32 kKeyControl = 17;
constexpr uint32 kKeyEscape = 27;
constexpr uint32 kKeyUp = 38;
constexpr uint32 kKeyDown = 40;
constexpr uint32 kKeyF1 = 112;
constexpr uint32 kKeyF4 = 115;
constexpr uint32 kAltFlag = 4;
constexpr uint32 kPopupListID = 0;
constexpr uint8 kTransparentRed = 255, kTransparentGreen = 0, kTransparentBlue = 255;
} // namespace

// Starting one past the last line makes the first Up recall the newest one.
cVQMCheatCodeEntryDialog::cVQMCheatCodeEntryDialog()
    : cJXAddedFaces(kStyleEdgeWithTitle), mHistoryPosition(mCheatCodeHistoryArray.size())
{
}

cVQMCheatCodeEntryDialog::~cVQMCheatCodeEntryDialog()
{
    Shutdown();
}

cIHBWin* cVQMCheatCodeEntryDialog::Make()
{
    cVQMCheatCodeEntryDialog* dialog = new cVQMCheatCodeEntryDialog;
    dialog->AddRef();
    return dialog;
}

bool cVQMCheatCodeEntryDialog::Init()
{
    if (GetFlag(Initialized))
        return true;
    // A box without a usable size first gets 240 by 20; the SetArea at the end then fits it to the
    // entry.
    if (GetW() < 17 || GetH() <= 16)
        SetArea(kDefaultArea.left, kDefaultArea.top, kDefaultArea.right, kDefaultArea.bottom);
    cHBWinGenDlg::Init();
    // The box's own buffer starts and stays the transparent colour where
    // nothing draws on it, so the view shows around the entry rather than
    // whatever the buffer held.
    SetFillColor(kTransparentRed, kTransparentGreen, kTransparentBlue);
    SetFlag(PBuffTrans, true);
    SetFlag(PBuffErase, true);
    PrivateBuffer(true);
    cIHBWin* entry = AddTextEdit(kEntryArea, cJXString());
    // Without an entry the box still counts as initialised. The methods that use mpTextEntry check
    // it for null, and EnterLine then just closes.
    if (!entry || !entry->QueryInterface(cIHBWinTextEdit::kIID, mpTextEntry.AsPPVoidParam()) || !mpTextEntry)
        return true;
    mpTextEntry->SetFlags(kEntryFlags);
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (cIHBFont* font = controls ? controls->SystemFont(kEntryFontID) : nullptr)
        mpTextEntry->SetFont(font);
    mpTextEntry->SetColor(cIHBWinTextEdit::ColorIndex(0), cJXColor(0xFF000000u));
    // The entry holds the focus, so keys go to it; as its filter the box sees them too and returns
    // true for those it uses.
    entry->AddMessageFilter(this);
    if (cIHBWinMgr* manager = GetWindowManager())
        manager->HBSetFocus(entry);
    // The margin is added once in each direction, so an entry of 304 by 20 makes the box 312 by 28
    // with its top left corner unmoved.
    SetArea(GetL(), GetT(), GetL() + entry->GetW() + kMargin, GetT() + entry->GetH() + kMargin);
    return true;
}

bool cVQMCheatCodeEntryDialog::Shutdown()
{
    if (!GetFlag(Initialized))
        return true;
    // The entry knows this box as its filter, so the link is cut before the reference is dropped;
    // an entry that lived on could otherwise call a box that is gone.
    if (mpTextEntry)
        mpTextEntry->AsIHBWin()->RemoveMessageFilter(this);
    mpTextEntry = nullptr;
    SetFlag(Visible, false);
    return cHBWinGenDlg::Shutdown();
}

bool cVQMCheatCodeEntryDialog::DoMessage(cIHBWin*, cHBMessage& message)
{
    switch (message.mType)
    {
    case cHBMessage::MouseDownR:
        // Each coordinate is the low 16 bits read as signed, so 0xFFFF means -1 and not 65535. The
        // modifier flags are bits 16 to 31 of mData3.
        return HBOnMouseDownR(int32(int16(message.mData1 & 0xFFFF)), int32(int16(message.mData2 & 0xFFFF)),
                              uint32(message.mData3 >> 16) & 0xFFFF);
    case cHBMessage::KeyDown:
        return HBOnKeyDown(uint32(message.mData1), uint32(message.mData2));
    default:
        return false;
    }
}

bool cVQMCheatCodeEntryDialog::DoMessage(cHBMessage& message)
{
    // Focus given to the box moves on to the entry, so that typing lands there; the base class
    // still gets the message afterwards.
    if (message.mType == cHBMessage::SetFocus && mpTextEntry)
    {
        if (cIHBWinMgr* manager = GetWindowManager())
            manager->HBSetFocus(mpTextEntry->AsIHBWin());
    }
    else if (message.mType == cIHBWinTextEdit::kNotifyReturn)
        return EnterLine();
    return cHBWinGenDlg::DoMessage(message);
}

bool cVQMCheatCodeEntryDialog::HBOnKeyDown(uint32 key, uint32 flags)
{
    switch (key)
    {
    case kKeyUp:
    case kKeyDown:
        RecallLine(key == kKeyUp);
        return true;
    case kKeyF1:
        DoPopupStringListMenu();
        return true;
    case kKeyF4:
        // F4 closes the box only together with Alt; alone it is left unhandled.
        if (!(flags & kAltFlag))
            return false;
        [[fallthrough]];
    case kKeyEscape:
        Close(kClosed);
        return true;
    default:
        return false;
    }
}

bool cVQMCheatCodeEntryDialog::HBOnMouseDownR(int32, int32, uint32)
{
    DoPopupStringListMenu();
    return true;
}

// Up goes back through the history, down forward; past the last line the
// entry is empty again. Nothing happens at either end.
void cVQMCheatCodeEntryDialog::RecallLine(bool back)
{
    const size_t count = mCheatCodeHistoryArray.size();
    if (count == 0 || !mpTextEntry)
        return;
    // ClearHistory can empty the history while this box holds an old position, so the position is
    // clamped before it serves as an index.
    mHistoryPosition = std::min(mHistoryPosition, count);
    // The second condition already moves the position forward, and the third branch relies on
    // that. With three lines and position 1, Down makes it 2 and shows the line at index 2; the
    // next Down makes it 3, the count, and empties the entry.
    if (back && mHistoryPosition > 0)
        ShowLine(mCheatCodeHistoryArray[--mHistoryPosition]);
    else if (!back && mHistoryPosition < count && ++mHistoryPosition == count)
        ShowLine(cJXString());
    else if (!back && mHistoryPosition < count)
        ShowLine(mCheatCodeHistoryArray[mHistoryPosition]);
}

void cVQMCheatCodeEntryDialog::ShowLine(const cIHBString& text)
{
    if (!mpTextEntry)
        return;
    mpTextEntry->SetText(text, false);
    mpTextEntry->SetInsertionIndex(text.Strlen());
}

// The list of every cheat is a developer's aid.
bool cVQMCheatCodeEntryDialog::DoPopupStringListMenu()
{
    cIVQMApp* app = WL::spVQM;
    cIHBCheatCodeManager* cheats = WL::spCCM;
    if (!app || !app->GetDebugFunctionalityEnabled() || !cheats)
        return false;
    uint32 count = 0;
    // The first call, with no array, only asks for the number; the second fills the array. The
    // loop checks both counts, so a larger second answer cannot read past the vector.
    count = cheats->GetListOfAllCheatStrings(nullptr, count);
    std::vector<cIHBString*> texts(count, nullptr);
    count = texts.empty() ? 0 : cheats->GetListOfAllCheatStrings(texts.data(), count);
    std::vector<cJXString> items;
    for (uint32 i = 0; i < count && i < texts.size(); ++i)
        if (texts[i])
            items.emplace_back(*texts[i]);
    // strcmp compares bytes, so capitals sort before small letters.
    std::sort(items.begin(), items.end(),
              [](const cJXString& a, const cJXString& b) { return std::strcmp(a.Data(), b.Data()) < 0; });
    cIHBWin* parent = GetParentWin();
    int32 x = 0, y = 0;
    if (cIHBWinMgr* manager = GetWindowManager())
        manager->GetCursorRelativePosition(parent, x, y);
    cJXString chosen;
    // A negative answer means nothing was picked, and the entry keeps its text.
    if (VQMDoPopupStringListMenu(parent, x, y, items, &chosen, kPopupListID) >= 0)
        ShowLine(chosen);
    return true;
}

bool cVQMCheatCodeEntryDialog::EnterLine()
{
    cIHBCheatCodeManager* cheats = WL::spCCM;
    if (!cheats || !mpTextEntry)
    {
        Close(kClosed);
        return false;
    }
    const cJXString line(mpTextEntry->GetText());
    if (line.Strlen() == 0)
    {
        Close(kClosed);
        return true;
    }
    uint32 id = 0;
    // An id left at 0 means no cheat took the line, and only then is it tried as a command. Any
    // result but kNoSuchCommand counts as accepted, whatever else the command reported.
    cheats->DoDefaultCheatCodeProcessing(line, id);
    cIHBCommandServer* commands = WL::spCommandServer;
    // Neither a cheat nor a command: the text stays for correction.
    if (id == 0 &&
        (!commands || commands->ExecuteCommand(line.Data(), line.Strlen(), nullptr) == kNoSuchCommand))
        return true;
    AddToHistory(line);
    // Holding Control or Shift with Return keeps the box open and empty for another line.
    if (IsKeyHeld(kKeyControl) || IsKeyHeld(kKeyShift))
        ShowLine(cJXString());
    else
        Close(kAccepted);
    return true;
}

// Only the latest lines are kept, so a long session cannot grow it without end.
void cVQMCheatCodeEntryDialog::AddToHistory(const cJXString& line)
{
    mCheatCodeHistoryArray.push_back(line);
    // Dropping from the front shifts the indices, so the position is set anew afterwards, past the
    // newest line.
    while (mCheatCodeHistoryArray.size() > kHistoryLimit)
        mCheatCodeHistoryArray.pop_front();
    mHistoryPosition = mCheatCodeHistoryArray.size();
}

bool cVQMCheatCodeEntryDialog::IsKeyHeld(uint32 key)
{
    cIHBKeyboard* keyboard = GetKeyboard();
    return keyboard && keyboard->IsKeyDown(key);
}

void cVQMCheatCodeEntryDialog::Close(uint64 result)
{
    VQMEndModalRun(this, result);
    cIHBWin* view = WL::spView3DWin;
    cIHBWinMgr* manager = GetWindowManager();
    if (view && manager)
        manager->HBSetFocus(view);
}
