// A layout built by the UI script service, drawn by the window manager into
// the screen buffer and presented through OpenGL on a real display, then
// clicked and typed at; the text controls typed at through SDL's key
// events, with the ticker running on the real clock; and a tree view, a grid
// and a file browser filled from the layout's own records.
#include "HBFrame/Game/HBScript/cHBScriptCOMDirector.h"
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptTreeViewTables.h"
#include "HBFrame/Game/HBUIScript/cHBUIScriptCOMDirector.h"
#include "HBFrame/Game/HBUIScript/cHBUIScriptService.h"
#include "HBFrame/Game/HBUIScript/cIHBScriptableControlSet.h"
#include "HBFrame/Game/HBUIScript/tests/LayoutResourceFactory.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/display/ActingWin.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/display/ModalWatchdog.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/display/WindowsOnScreen.h"
#include "HBFrame/HBWin/cHBWinBtn.h"
#include "HBFrame/HBWin/cHBWinCombo.h"
#include "HBFrame/HBWin/cHBWinFileBrowser.h"
#include "HBFrame/HBWin/cHBWinGrid.h"
#include "HBFrame/HBWin/cHBWinListBox.h"
#include "HBFrame/HBWin/cHBWinMsgBox.h"
#include "HBFrame/HBWin/cHBWinText.h"
#include "HBFrame/HBWin/cHBWinTextEdit.h"
#include "HBFrame/HBWin/cHBWinTextTicker.h"
#include "HBFrame/HBWin/cHBWinTreeView.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "Platform/Events/SDLHandleEvent.h"
#include "Platform/Tools/MacTools.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr uint32 kButtonID = 0x10;
constexpr uint32 kTextID = 0x20;
constexpr uint32 kListID = 0x30;
const cJXRect kButtonTagArea{0, 0, 80, 24};
// The button fits itself to its caption: "OK" in the 8 x 10 test font, at
// the top left of the area its tag gives.
const cJXRect kFittedButtonArea{0, 0, 16, 10};
const cJXRect kTextArea{100, 40, 260, 60};
constexpr uint32 kTextRGB = 0xFF0000;
constexpr uint32 kButtonFaceRGB = 0xC0C0C0;
constexpr uint32 kBoxFaceRGB = 0x7C90FF;

constexpr const char* kLayout =
    "<LEGACY clsid=HBWinBtn id=0x10 area=(0,0,80,24) caption=\"OK\">\n"
    "<LEGACY clsid=HBWinText id=0x20 area=(100,40,260,60) caption=\"Hello\" forecolor=(255,0,0)>\n"
    "<LEGACY clsid=0x598 id=0x30 area=(300,40,400,140)>\n";

// The classes the layout names.
class cOnScreenDirector : public cJXCOMDllDirector
{
public:
    cOnScreenDirector()
    {
        AddCls(cHBWinBtn::kCLSID, []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cHBWinBtn); });
        AddCls(cHBWinText::kCLSID, []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cHBWinText); });
        AddCls(cHBWinListBox::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cHBWinListBox(false)); });
        // The editable combo box's text field.
        AddCls(cIHBWinTextEdit::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cHBWinTextEdit); });
        AddCls(cIHBWinGrid::kCLSID, []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cHBWinGrid); });
        AddCls(cHBWinTreeView::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cHBWinTreeView); });
        AddCls(cIHBWinFileBrowser::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cHBWinFileBrowser); });
    }
    uint32 GetDirectorID() const override { return 0x7E57D1A5; }
};

class LayoutOnScreen : public WindowsOnScreen
{
protected:
    void SetUp() override
    {
        WindowsOnScreen::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(mFramework->GetCOMObject()->GetClassObject(
            cHBUIScriptService::kCLSID, cIHBSystemService::kIID, reinterpret_cast<void**>(&mScripts)));
        ASSERT_TRUE(mFramework.Start(mScripts));
        mScripts->Release(); // the framework holds it
    }

    void TearDown() override
    {
        mLayout = nullptr;
        WindowsOnScreen::TearDown();
    }

    void AddDirectors() override
    {
        static const bool sAdded = []
        {
            static cOnScreenDirector sDirector;
            JXGetCOMDllDirector()->AddDirector(GetHBScriptCOMDirector());
            JXGetCOMDllDirector()->AddDirector(GetHBUIScriptCOMDllDirector());
            JXGetCOMDllDirector()->AddDirector(&sDirector);
            return true;
        }();
        (void)sAdded;
    }

    // The leftmost column within the area that shows the colour; -1 for
    // none.
    int32 LeftmostOf(const cJXRect& area, uint32 rgb) const
    {
        for (int32 x = area.left; x < area.right; ++x)
            if (mDriver->Shows({x, area.top, x + 1, area.bottom}, rgb))
                return x;
        return -1;
    }

    // Each event as the game's main loop hands it on: through SDL's queue
    // and the event translator to the canvas, then to the window manager.
    void PumpSDLEvents()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            SDLHandleEvent(mFramework.operator->(), &event);
        mWindows->OnTick(1);
    }

    // The keys of the text pressed and released, with the text input SDL
    // sends between, Shift held for capitals as the keyboard shows it.
    void TypeAsSDLKeys(const std::string& text)
    {
        for (const char character : text)
        {
            const bool capital = character >= 'A' && character <= 'Z';
            const SDL_Keymod mod = capital ? KMOD_LSHIFT : KMOD_NONE;
            SDL_SetModState(mod);
            const char key = capital ? char(character - 'A' + 'a') : character;
            PushKey(SDL_KEYDOWN, SDL_GetScancodeFromKey(SDL_Keycode(key)), mod);
            SDL_Event input{};
            input.type = SDL_TEXTINPUT;
            input.text.text[0] = character;
            SDL_PushEvent(&input);
            PushKey(SDL_KEYUP, SDL_GetScancodeFromKey(SDL_Keycode(key)), mod);
            PumpSDLEvents();
        }
        SDL_SetModState(KMOD_NONE);
    }

    static void PushKey(uint32 type, SDL_Scancode scancode, SDL_Keymod mod)
    {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        event.key.keysym.mod = uint16(mod);
        SDL_PushEvent(&event);
    }

    cIHBSystemService* mScripts = nullptr;
    cJXAutoRefCount<cIHBScriptableControlSet> mLayout;
};

TEST_F(LayoutOnScreen, TheBuiltLayoutIsDrawnClickedAndCoveredByAMessageBox)
{
    cJXAutoRefCount<cIHBUIScriptService> scripts;
    ASSERT_TRUE(mScripts->QueryInterface(cIHBUIScriptService::kIID, scripts.AsPPVoidParam()));
    *reinterpret_cast<cIHBScriptableControlSet**>(mLayout.AsPPVoidParam()) =
        scripts->ExecuteScriptString(cJXString(kLayout));
    ASSERT_TRUE(mLayout);
    for (const uint32 id : {kButtonID, kTextID, kListID})
        ASSERT_NE(mMain->GetChildWindowFromID(id), nullptr) << id;

    const cJXRect button = mMain->GetChildWindowFromID(kButtonID)->GetAreaAbsolute();
    ASSERT_EQ(button, kFittedButtonArea);

    Present();
    // The face shows between the caption's glyph cells, and nowhere in the
    // rest of the tag's area.
    EXPECT_TRUE(mDriver->Shows(button, kButtonFaceRGB));
    const cJXRect& tag = kButtonTagArea;
    EXPECT_FALSE(mDriver->Shows({button.right, tag.top, tag.right, tag.bottom}, kButtonFaceRGB));
    EXPECT_FALSE(mDriver->Shows({tag.left, button.bottom, tag.right, tag.bottom}, kButtonFaceRGB));
    EXPECT_TRUE(mDriver->Shows(kTextArea, kTextRGB));
    EXPECT_FALSE(mDriver->Shows({0, 40, 100, 60}, kTextRGB));

    // Hover notices come and go with the pointer; the press is what counts.
    mMain->mMessages.clear();
    Click(button.left + button.Width() / 2, button.top + button.Height() / 2);
    std::vector<std::vector<uint64>> pressed;
    for (const std::vector<uint64>& command : mMain->Commands())
        if (command[0] != cIHBWinBtn::BtnNotifyHoverChanged)
            pressed.push_back(command);
    const std::vector<std::vector<uint64>> expected = {
        {cIHBWinBtn::BtnNotifyPressedChanged, kButtonID, 1},
        {cIHBWinBtn::BtnNotifyPressedChanged, kButtonID, 0},
        {cIHBWinBtn::BtnNotifyOnChanged, kButtonID, 1},
        {cIHBWinBtn::BtnNotifyActivated, kButtonID, 1},
    };
    EXPECT_EQ(pressed, expected);

    // The box is drawn and answered from inside its modal loop.
    bool boxDrawn = false;
    auto* actor = new cActingWin;
    actor->SetArea(0, 0, 1, 1);
    ASSERT_TRUE(mMain->ChildAdd(actor));
    actor->act = [&]
    {
        cIHBWin* box = mMain->GetChildWindowFromID(cHBWinMsgBox::kMsgBoxID);
        ASSERT_NE(box, nullptr);
        Present();
        const cJXRect area = box->GetAreaAbsolute();
        boxDrawn = !area.IsEmpty() && mDriver->Shows(area, kBoxFaceRGB);
        cHBMessage enter{cHBMessage::KeyDown, 13, 0, 0};
        mWindows->ProcessKeyboardMessage(enter);
    };
    mWindows->PostMessageToTarget(actor, cActingWin::kAct, 0, 0, 0);
    ModalWatchdog watchdog;
    EXPECT_EQ(mWindows->HBMsgBox(cJXString("Saved."), cJXString("Done"), 0, false, 0),
              int64(cHBWinMsgBox::kOK));
    EXPECT_TRUE(boxDrawn);
}
} // namespace

// An editor that takes 10 bytes, an editable combo box and a ticker in one
// window. A click into the editor and the keys of "Hello, world" keep
// "Hello, wor", drawn where the field showed only its fill; Backspace takes
// the last glyph away. The combo box shows its text field, and the ticker's
// text moves left between two looks on the real clock.
TEST_F(LayoutOnScreen, KeysTypeIntoTheEditorAndTheTickerScrolls)
{
    constexpr uint32 kEditRGB = 0x00C000;
    constexpr uint32 kComboRGB = 0xFF00FF;
    constexpr uint32 kTickerRGB = 0x0000FF;
    constexpr auto kTickerTimeout = std::chrono::seconds(5);
    const cJXRect editArea{100, 100, 300, 124};
    const cJXRect comboArea{100, 200, 300, 220};
    const cJXRect tickerArea{100, 300, 500, 310};

    cJXAutoRefCount<cHBWinTextEdit> edit(new cHBWinTextEdit);
    edit->SetArea(editArea.left, editArea.top, editArea.right, editArea.bottom);
    ASSERT_TRUE(mMain->ChildAdd(edit));
    ASSERT_TRUE(edit->Init());
    edit->SetMaximumTextToAllow(10);
    edit->SetColor(cIHBWinTextEdit::kColorText, cJXColor(0xFF000000 | kEditRGB));
    edit->SetColor(cIHBWinTextEdit::kColorCaret, cJXColor(0xFF00FFFF));

    cJXAutoRefCount<cHBWinCombo> combo(new cHBWinCombo(true));
    combo->SetArea(comboArea.left, comboArea.top, comboArea.right, comboArea.bottom);
    ASSERT_TRUE(mMain->ChildAdd(combo->AsIHBWin()));
    ASSERT_TRUE(combo->Init());
    combo->SetFontColor(cIHBWinCombo::FontColorNormal, 0xFF000000 | kComboRGB);
    combo->InsertString(cJXString("Maple"), -2);
    combo->SetSelection(0, false);

    cJXAutoRefCount<cHBWinTextTicker> ticker(new cHBWinTextTicker);
    ticker->SetArea(tickerArea.left, tickerArea.top, tickerArea.right, tickerArea.bottom);
    ASSERT_TRUE(mMain->ChildAdd(ticker));
    ASSERT_TRUE(ticker->Init());
    ticker->AddMessage(cJXAutoRefCount<cJXString>(new cJXString("News of the day")), 0xFF000000 | kTickerRGB,
                       0xFF000000, 0, nullptr, nullptr);

    Present();
    const cJXRect text = edit->GetAreaAbsolute();
    EXPECT_FALSE(mDriver->Shows(text, kEditRGB)) << "the empty field shows only its fill";
    ASSERT_NE(combo->GetTextEdit(), nullptr) << "the editable combo box has no text field";
    EXPECT_TRUE(mDriver->Shows(combo->AsIHBWin()->GetAreaAbsolute(), kComboRGB))
        << "the combo box's text field shows no text";

    Click(text.left + 4, text.top + 4);
    EXPECT_EQ(mWindows->HBGetFocus(), edit.operator cHBWinTextEdit*());
    TypeAsSDLKeys("Hello, world");
    EXPECT_EQ(std::string(edit->GetText().Data(), edit->GetTextLength()), "Hello, wor");
    Present();
    EXPECT_TRUE(mDriver->Shows(text, kEditRGB)) << "the typed text does not show";
    int x = 0, y = 0;
    ASSERT_TRUE(edit->GetPositionFromLineAndColumn(0, 9, x, y));
    const cJXRect lastGlyph{text.left + x, text.top + y, text.left + x + 8,
                            text.top + y + int32(edit->GetLineHeight())};
    EXPECT_TRUE(mDriver->Shows(lastGlyph, kEditRGB)) << "the last glyph does not show";

    PushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, KMOD_NONE);
    PushKey(SDL_KEYUP, SDL_SCANCODE_BACKSPACE, KMOD_NONE);
    PumpSDLEvents();
    EXPECT_EQ(std::string(edit->GetText().Data(), edit->GetTextLength()), "Hello, wo");
    Present();
    EXPECT_FALSE(mDriver->Shows(lastGlyph, kEditRGB)) << "Backspace left the last glyph";
    EXPECT_TRUE(mDriver->Shows(text, kEditRGB));

    // The ticker steps as it is painted, once more than its frequency has
    // passed: its text comes in from the right and moves left.
    const auto presentFor = [&](std::chrono::milliseconds span, const std::function<bool()>& until)
    {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end && !until())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            Present();
        }
    };
    const cJXRect band = ticker->GetAreaAbsolute();
    presentFor(kTickerTimeout, [&] { return mDriver->Shows(band, kTickerRGB); });
    const int32 first = LeftmostOf(band, kTickerRGB);
    ASSERT_GE(first, 0) << "the ticker shows no text";
    presentFor(std::chrono::milliseconds(250), [] { return false; });
    const int32 second = LeftmostOf(band, kTickerRGB);
    RecordProperty("ticker_moved_pixels", std::to_string(first - second));
    EXPECT_LT(second, first) << "the ticker's text did not move left";
    EXPECT_GE(second, 0);
}

// A tree of three coloured children under the hidden root, the first of
// them collapsed over a child of its own; a grid with headings whose cell
// (2, 3) says "Total"; a file browser showing the ".lua" files of a folder.
// The rows show in the order of the tag, and a click on the collapsed
// node's box shows its child.
TEST_F(LayoutOnScreen, RecordsFillATreeAGridAndAFileBrowser)
{
    constexpr uint32 kTreeID = 0x40;
    constexpr uint32 kGridID = 0x50;
    constexpr uint32 kBrowserID = 0x60;
    constexpr int32 kTreeFirstRow = 3;
    const uint32 childRGB[] = {0xFF0000, 0x00C000, 0x0000FF};
    constexpr uint32 kInnerRGB = 0xC0C000;
    constexpr uint32 kCellTextRGB = 0x0000C8;
    constexpr uint32 kBrowserTextRGB = 0x000000;

    const std::string folder = mFolder.Path() + "/scripts/";
    std::filesystem::create_directories(folder);
    for (const char* name : {"alpha.lua", "beta.lua", "gamma.txt"})
        if (FILE* file = std::fopen((folder + name).c_str(), "w"))
            std::fclose(file);

    cJXAutoRefCount<cLayoutResourceFactory> resources(new cLayoutResourceFactory);
    resources->Add(1, 1, 16, 16);
    resources->Add(1, 2, 16, 16);
    cJXAutoRefCount<cIHBUIScriptService> scripts;
    ASSERT_TRUE(mScripts->QueryInterface(cIHBUIScriptService::kIID, scripts.AsPPVoidParam()));
    scripts->SetResourceFactory(resources);
    const std::string layout =
        "<LEGACY clsid=HBWinTreeView id=0x40 area=(20,20,220,220) image=\"closed:{1,1}:\" "
        "image=\"open:{1,2}:(0,0,0,0)\" "
        "node=\"n:North:Root:last:closed::open::(255,0,0)::::::\" "
        "node=\"i:Inner:n:last:::::(192,192,0)::::::\" "
        "node=\"s:South:Root:last:::::(0,192,0)::::::\" "
        "node=\"w:West:Root:last:::::(0,0,255)::::::\">\n"
        "<LEGACY clsid=HBWinGrid id=0x50 area=(240,20,560,220) enablehdr=0 colhdrsz=20 rowhdrsz=30 "
        "fontcolor=(0,0,200) wingridcell=\"2,3,40000,Total\" wingridrow=\"3,3,30\">\n"
        "<LEGACY clsid=HBWinFileBrowser id=0x60 area=(20,240,416,476) defaultpath=\"" +
        folder + "\" filter=\"*.lua:0:\">\n";
    *reinterpret_cast<cIHBScriptableControlSet**>(mLayout.AsPPVoidParam()) =
        scripts->ExecuteScriptString(cJXString(layout.c_str()));
    ASSERT_TRUE(mLayout);
    auto* tree = dynamic_cast<cHBWinTreeView*>(mMain->GetChildWindowFromID(kTreeID));
    auto* grid = dynamic_cast<cHBWinGrid*>(mMain->GetChildWindowFromID(kGridID));
    auto* browser = dynamic_cast<cHBWinFileBrowser*>(mMain->GetChildWindowFromID(kBrowserID));
    ASSERT_TRUE(tree && grid && browser);
    Present();

    const cJXRect treeArea = tree->GetAreaAbsolute();
    const auto treeRow = [&](int32 row)
    {
        const int32 height = int32(tree->GetRowHeight());
        const int32 top = treeArea.top + kTreeFirstRow + height * row;
        return cJXRect{treeArea.left, top, treeArea.right, top + height};
    };
    for (int32 row = 0; row < 3; ++row)
        EXPECT_TRUE(mDriver->Shows(treeRow(row), childRGB[row])) << "tree row " << row;
    EXPECT_FALSE(mDriver->Shows(treeArea, kInnerRGB)) << "the collapsed node's child shows";

    cJXRect cell;
    ASSERT_TRUE(grid->GetCellRect(2, 3, cell));
    const cJXRect gridArea = grid->GetAreaAbsolute();
    cell = {gridArea.left + cell.left, gridArea.top + cell.top, gridArea.left + cell.right,
            gridArea.top + cell.bottom};
    EXPECT_EQ(cell.Height(), 30);
    EXPECT_TRUE(mDriver->Shows(cell, kCellTextRGB)) << "the cell (2, 3) shows no text";
    EXPECT_TRUE(grid->IsFlagSet(cIHBWinGrid::kColumnHeadings) && grid->IsFlagSet(cIHBWinGrid::kRowHeadings));

    // The parent row and the two scripts.
    ASSERT_EQ(browser->GetFileListEntries().size(), 3u);
    const cJXRect browserArea = browser->AsIHBWin()->GetAreaAbsolute();
    const auto nameCell = [&](int32 row)
    {
        const int32 top = browserArea.top + 33 + row * 20;
        return cJXRect{browserArea.left + 30, top, browserArea.left + 90, top + 20};
    };
    for (int32 row = 0; row < 3; ++row)
        EXPECT_TRUE(mDriver->Shows(nameCell(row), kBrowserTextRGB)) << "browser row " << row;
    EXPECT_FALSE(mDriver->Shows(nameCell(3), kBrowserTextRGB));

    const auto* ids = OwnedParam<TreeViewTable::tNameToIndex>(tree, TreeViewTable::kNodeIDByName);
    ASSERT_TRUE(ids && ids->count("n"));
    cJXRect box;
    ASSERT_TRUE(tree->GetNodeHitRects(ids->at("n"), &box, nullptr, nullptr));
    const cJXPoint boxAt = tree->ContentToWindow(box.left + box.Width() / 2, box.top + box.Height() / 2);
    Click(treeArea.left + boxAt.x, treeArea.top + boxAt.y);
    Present();
    EXPECT_TRUE(mDriver->Shows(treeRow(1), kInnerRGB)) << "the click did not show the child";
    EXPECT_TRUE(mDriver->Shows(treeRow(2), childRGB[1]));
}
