// A layout built by the UI script service, drawn by the window manager into
// the screen buffer and presented through OpenGL on a real display, then
// clicked and typed at; the text controls typed at through SDL's key
// events, with the ticker running on the real clock; and a tree view, a grid
// and a file browser filled from the layout's own records; and one layout
// naming every text-entry, list, value, outline and ticker family by its
// class word.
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
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinCombo.h"
#include "HBFrame/HBWin/Controls/cHBWinListBox.h"
#include "HBFrame/HBWin/Controls/cHBWinOutline.h"
#include "HBFrame/HBWin/Controls/cHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cHBWinSpinner.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Controls/cHBWinTextTicker.h"
#include "HBFrame/HBWin/Dialogs/cHBWinMsgBox.h"
#include "HBFrame/HBWin/Files/cHBWinFileBrowser.h"
#include "HBFrame/HBWin/Files/cHBWinFolders.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"
#include "HBFrame/HBWin/TreeView/cHBWinTreeView.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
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
        AddCls(cHBWinCombo::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cHBWinCombo(true)); });
        AddCls(cHBWinSlider::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cHBWinSlider); });
        AddCls(cHBWinSpinner::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cHBWinSpinner); });
        AddCls(cHBWinFolders::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cHBWinFolders); });
        AddCls(cHBWinOutline::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cHBWinOutline); });
        AddCls(cIHBWinTextTicker::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cHBWinTextTicker); });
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

namespace
{
// Every family of the entry, list, value, outline and ticker controls built
// from one layout by their class words, drawn, clicked and typed at.
TEST_F(LayoutOnScreen, EveryEntryListAndValueFamilyIsBuiltByItsClassWord)
{
    constexpr uint32 kEditID = 0x70, kListID = 0x71, kComboID = 0x72, kSliderID = 0x73, kSpinnerID = 0x74;
    constexpr uint32 kFoldersID = 0x75, kOutlineID = 0x76, kTickerID = 0x77;
    constexpr uint32 kHighlightRGB = 0xC86400;
    constexpr uint32 kOutlineFillRGB = 0x008080;
    constexpr uint32 kOutlineDarkRGB = 0x400040;
    // The slider fills its track and draws its thumb in the inverse.
    constexpr uint32 kSliderRGB = 0xFFFF00;
    constexpr uint32 kThumbRGB = 0x0000FF;
    constexpr uint32 kTickerRGB = 0xFF0000;
    constexpr auto kTickerTimeout = std::chrono::seconds(5);
    const std::string layout =
        "<LEGACY clsid=HBWinTextEdit id=0x70 area=(20,20,220,44) maxtext=8>\n"
        "<LEGACY clsid=HBWinListBox id=0x71 area=(240,20,400,120) listelement=\"One\" listelement=\"Two\" "
        "listelement=\"Three\" initselection=1 highlightcolor=(200,100,0)>\n"
        "<LEGACY clsid=HBWinCombo id=0x72 area=(420,20,560,40) listelement=\"Low\" listelement=\"High\" "
        "initselection=0>\n"
        "<LEGACY clsid=HBWinSlider id=0x73 area=(20,140,220,156) fillcolor=(255,255,0) direction=horizontal "
        "minmaxvalue=(0,10) "
        "initvalue=5>\n"
        "<LEGACY clsid=HBWinSpinner id=0x74 area=(240,140,320,160) minmax=(0,9) initvalue=3>\n"
        "<LEGACY clsid=HBWinFolders id=0x75 area=(20,180,300,210) listelement=\"Roads\" "
        "listelement=\"Rail\">\n"
        "<LEGACY clsid=HBWinOutline id=0x76 pos=(20,240) node=\"(0,0)\" node=\"(0,40)\" node=\"(60,40)\" "
        "node=\"(60,0)\" style=sunken style=fill fillcolor=(0,128,128) colordark=(64,0,64) "
        "colorlight=(255,255,255)>\n"
        "<LEGACY clsid=HBWinTextTicker id=0x77 area=(20,320,420,330) forecolor=(255,0,0) "
        "message=\"Red news\">\n";
    cJXAutoRefCount<cIHBUIScriptService> scripts;
    ASSERT_TRUE(mScripts->QueryInterface(cIHBUIScriptService::kIID, scripts.AsPPVoidParam()));
    *reinterpret_cast<cIHBScriptableControlSet**>(mLayout.AsPPVoidParam()) =
        scripts->ExecuteScriptString(cJXString(layout.c_str()));
    ASSERT_TRUE(mLayout);
    auto* edit = dynamic_cast<cHBWinTextEdit*>(mMain->GetChildWindowFromID(kEditID));
    auto* list = dynamic_cast<cHBWinListBox*>(mMain->GetChildWindowFromID(kListID));
    auto* combo = dynamic_cast<cHBWinCombo*>(mMain->GetChildWindowFromID(kComboID));
    auto* slider = dynamic_cast<cHBWinSlider*>(mMain->GetChildWindowFromID(kSliderID));
    auto* spinner = dynamic_cast<cHBWinSpinner*>(mMain->GetChildWindowFromID(kSpinnerID));
    auto* folders = dynamic_cast<cHBWinFolders*>(mMain->GetChildWindowFromID(kFoldersID));
    auto* outline = dynamic_cast<cHBWinOutline*>(mMain->GetChildWindowFromID(kOutlineID));
    auto* ticker = dynamic_cast<cHBWinTextTicker*>(mMain->GetChildWindowFromID(kTickerID));
    ASSERT_TRUE(edit && list && combo && slider && spinner && folders && outline && ticker);
    EXPECT_EQ(spinner->GetValue(), 3);
    uint32 tabs = 0;
    folders->GetCount(tabs);
    EXPECT_EQ(tabs, 2u);
    EXPECT_EQ(combo->GetSelection(), 0);

    // The ticker's text comes in from the right on the real clock.
    const cJXRect band = ticker->GetAreaAbsolute();
    const auto end = std::chrono::steady_clock::now() + kTickerTimeout;
    Present();
    while (std::chrono::steady_clock::now() < end && !mDriver->Shows(band, kTickerRGB))
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Present();
    }
    EXPECT_TRUE(mDriver->Shows(band, kTickerRGB)) << "the ticker shows no red text";

    // The outline fits its four nodes: filled inside, the dark edge along
    // its top and left.
    const cJXRect shape = outline->GetAreaAbsolute();
    EXPECT_EQ(shape.left, 20);
    EXPECT_EQ(shape.top, 240);
    EXPECT_NEAR(shape.Width(), 60, 1);
    EXPECT_NEAR(shape.Height(), 40, 1);
    EXPECT_TRUE(
        mDriver->Shows({shape.left + 10, shape.top + 10, shape.left + 20, shape.top + 20}, kOutlineFillRGB));
    EXPECT_TRUE(
        mDriver->Shows({shape.left + 10, shape.top, shape.left + 20, shape.top + 1}, kOutlineDarkRGB));
    EXPECT_TRUE(
        mDriver->Shows({shape.left, shape.top + 10, shape.left + 1, shape.top + 20}, kOutlineDarkRGB));

    // The second row is selected, drawn in the highlight colour.
    const cJXRect listArea = list->AsIHBWin()->GetAreaAbsolute();
    const auto rowOf = [&](int index)
    {
        cJXRect row{listArea.left, listArea.bottom, listArea.right, listArea.top};
        for (int32 y = 0; y < listArea.Height(); ++y)
            if (list->GetItemIndexFromCursorPosition(4, y, false) == index)
            {
                row.top = std::min(row.top, listArea.top + y);
                row.bottom = std::max(row.bottom, listArea.top + y + 1);
            }
        return row;
    };
    const cJXRect second = rowOf(1);
    ASSERT_FALSE(second.IsEmpty());
    EXPECT_TRUE(mDriver->Shows(second, kHighlightRGB));
    EXPECT_FALSE(mDriver->Shows(rowOf(0), kHighlightRGB));

    // The thumb of 5 in 0 to 10 stands at the middle of the track.
    const cJXRect track = slider->GetAreaAbsolute();
    const cJXRect thumb = slider->GetThumbRect();
    const int32 middle = track.left + (thumb.left + thumb.right) / 2;
    EXPECT_NEAR(middle, track.left + track.Width() / 2, thumb.Width());
    EXPECT_TRUE(mDriver->Shows({middle - 1, track.top, middle + 1, track.top + 4}, kThumbRGB));
    EXPECT_FALSE(mDriver->Shows({track.left, track.top, track.left + 4, track.top + 4}, kThumbRGB));
    EXPECT_TRUE(mDriver->Shows({track.left, track.top, track.left + 4, track.top + 4}, kSliderRGB));

    // A click into the editor and ten keys keep the eight it allows.
    const cJXRect text = edit->GetAreaAbsolute();
    Click(text.left + 4, text.top + 4);
    TypeAsSDLKeys("abcdefghij");
    EXPECT_EQ(std::string(edit->GetText().Data(), edit->GetTextLength()), "abcdefgh");

    const cJXRect third = rowOf(2);
    ASSERT_FALSE(third.IsEmpty());
    Click(third.left + 10, (third.top + third.bottom) / 2);
    EXPECT_EQ(list->GetSelection(), 2);
    Present();
    EXPECT_TRUE(mDriver->Shows(third, kHighlightRGB));
}
} // namespace
