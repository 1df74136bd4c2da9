// The city view's interface in the generated folder, read by the game's own
// readers: the layouts built by the layout interpreter with their buttons'
// captions, faces and tips, the dialogs, and the keys through the view's
// accelerator loader.
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Input/cHBWinKeyAcceleratorResFactory.h"
#include "HBFrame/HBWin/Input/cIHBWinKeyAccelerator.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinLineInput.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cJXStringResourceFactory.h"
#include "Platform/StarterData/Interface/GameDataAudioOptions.h"
#include "Platform/StarterData/Interface/GameDataDataViews.h"
#include "Platform/StarterData/Interface/GameDataDialogs.h"
#include "Platform/StarterData/Interface/GameDataKeys.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Interface/GameDataScreens.h"
#include "Platform/StarterData/Residents/GameDataResidentPanel.h"
#include "Platform/StarterData/tests/StarterDataTestFolders.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "Platform/StarterData/tests/WrittenKeyTable.h"
#include "Platform/StarterData/tests/WrittenLayouts.h"
#include "VQM000App/App/VQMKeyAccelerators.h"
#include "VQM000App/CityView/Panel/VQMWindowTree.h"
#include "VQMAudio/cVQMAudioPreferencesWinProc.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Panels/cVQMPanelUIWinProc.h"
#include "VQMUI/Screens/cVQMVideoPreferencesWinProc.h"
#include "VQMUI/Screens/cVQMWinSplashScreen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace
{
// Settings the fixture hands to its base as a template argument. A test below looks for the button
// faces in mPackages.front(), so the package at the front has to be the one that holds the images.
struct sInterfaceLayouts
{
    static constexpr const char* kSuffix = "-interface";
    static constexpr const char* kPackages[] = {"UserInterface.dat", "English/Texts.dat",
                                                GameDataFolder::kAudioOptionsPackage};
};
// The captions and tips come from the texts, as the game reads them.
class GameDataInterface : public tWrittenLayouts<sInterfaceLayouts>
{
protected:
    // The text factory is registered before the base's SetUp, so texts can be made by the time
    // anything is built there. ASSERT_TRUE returns at once on failure, which leaves the base's
    // SetUp undone, and gtest then skips the test's body.
    void SetUp() override
    {
        ASSERT_TRUE(mResources->RegisterObjectFactory(GameDataFolder::cPackageWriter::kStringFactoryClass,
                                                      kVQMTextResourceType, mStrings));
        tWrittenLayouts::SetUp();
    }
    // Google Test builds a new fixture for each test, so each one registers a factory of its own,
    // held here for as long as the fixture lives.
    cJXAutoRefCount<cJXStringResourceFactory> mStrings{new cJXStringResourceFactory};
};

// Copies by length rather than up to the first zero byte. A string without data gives an empty
// result, as building a std::string from a null pointer is undefined.
std::string Text(const cIHBString& text)
{
    return text.Data() ? std::string(text.Data(), text.Strlen()) : std::string();
}

// A one-line field or a text editor that takes typing.
bool IsEditableField(cIHBWin& dialog, uint32 id)
{
    cJXAutoRefCount<cIHBWinLineInput> line;
    // The first interface the child answers to decides: a one-line field that is read-only returns
    // false here and isn't tried again as an editor.
    if (dialog.GetChildAsRecursive(id, cIHBWinLineInput::kIID, line.AsPPVoidParam()))
        return line->IsEditable();
    cJXAutoRefCount<cIHBWinTextEdit> editor;
    // A missing child, or one that is neither kind of input, ends here as false.
    return dialog.GetChildAsRecursive(id, cIHBWinTextEdit::kIID, editor.AsPPVoidParam()) &&
           (editor->GetFlags() & cIHBWinTextEdit::kFlagEditable);
}

// Counts by asking each window the walk visits for the button interface, so toggles and picture
// buttons count like plain ones. Callers compare the exact number, which makes a button that no
// list names fail the test too.
size_t CountButtons(cIHBWin& window)
{
    size_t count = 0;
    auto visit = [&count](cIHBWin& child)
    {
        // Declared inside the visit, so the reference a successful query hands out is released
        // before the next window.
        cJXAutoRefCount<cIHBWinBtn> button;
        count += child.QueryInterface(cIHBWinBtn::kIID, button.AsPPVoidParam()) ? 1 : 0;
    };
    VQMForEachWindowInTree(window, visit);
    return count;
}

// One layout to build: the script's instance, the id of the window to take from it, and the
// buttons it must hold. The buttons are copied into a vector because the control panel's come from
// two separate lists.
struct sLayout
{
    uint32 layout;
    uint32 windowID;
    std::vector<GameDataFolder::sPanelButton> buttons;
};

// The control panel comes first, its tabs and tools joined into one list, then one entry for each
// button column, menus included. Two tests walk this list, so a new column is covered by both
// without a change here.
std::vector<sLayout> PanelLayouts()
{
    std::vector<GameDataFolder::sPanelButton> controlPanel(GameDataFolder::ControlPanelTabs().begin(),
                                                           GameDataFolder::ControlPanelTabs().end());
    controlPanel.insert(controlPanel.end(), GameDataFolder::ControlPanelTools().begin(),
                        GameDataFolder::ControlPanelTools().end());
    // The compass test below builds the control panel with this same window id, so the two have to
    // change together.
    std::vector<sLayout> layouts{{GameDataFolder::kControlPanelLayoutInstance, 0x0987B48F, controlPanel}};
    for (const GameDataFolder::sButtonColumn& column : GameDataFolder::ButtonColumns())
        layouts.push_back({column.layout, column.windowID, {column.buttons.begin(), column.buttons.end()}});
    return layouts;
}

// The count finds buttons that nobody listed, and the search by id finds listed ones that are
// absent; neither check would do alone. Caption, tip and enabled state are then read from the
// built button, not from the layout's text.
TEST_F(GameDataInterface, EveryPanelButtonHasItsCaptionItsTipAndAFaceUnlikeItsNeighbours)
{
    for (const sLayout& layout : PanelLayouts())
    {
        cJXAutoRefCount<cIHBWin> window;
        // Success of the call isn't enough: the window must be there too, as the next lines
        // dereference it.
        ASSERT_TRUE(VQMCreateWindowFromScript(layout.layout, mMain, layout.windowID, cIHBWin::kIID,
                                              window.AsPPVoidParam()) &&
                    window)
            << std::hex << layout.layout;
        // The control panel holds the compass's faces too.
        const size_t faces = layout.layout == GameDataFolder::kControlPanelLayoutInstance
                                 ? std::size(GameDataFolder::kCompassFaceRGB)
                                 : 0;
        // The sum of the listed buttons, the extras the panel declares for its window id, and the
        // compass faces, which are counted for the control panel alone. A column of five listed
        // buttons with one extra must therefore hold exactly six.
        EXPECT_EQ(CountButtons(*window),
                  layout.buttons.size() + GameDataFolder::PanelExtraButtonCount(layout.windowID) + faces)
            << std::hex << layout.layout;
        // Starts empty for each layout, so a caption may come back on another panel but not twice
        // on the same one.
        std::set<std::string> captions;
        for (const GameDataFolder::sPanelButton& expected : layout.buttons)
        {
            cJXAutoRefCount<cIHBWinBtn> found;
            // Fatal on a miss, because the checks below go through the pointer.
            ASSERT_TRUE(window->GetChildAsRecursive(expected.id, cIHBWinBtn::kIID, found.AsPPVoidParam()))
                << std::hex << expected.id;
            cIHBWin* button = found->AsIHBWin();
            cJXString tip;
            found->GetTipText(tip);
            EXPECT_EQ(Text(button->GetCaption()), expected.caption) << std::hex << expected.id;
            // The expected tip is not the plain text of the list: ButtonTip adds the keys of the
            // button's command, so a tip may read "Bulldozer (B)".
            EXPECT_EQ(Text(tip), GameDataFolder::ButtonTip(expected)) << std::hex << expected.id;
            // A button marked as coming later must be built disabled, and any other one enabled.
            EXPECT_EQ(button->IsEnabled(), !expected.later) << std::hex << expected.id;
            EXPECT_TRUE(captions.insert(expected.caption).second) << expected.caption << " twice";
            // A button with a picture has a face of its own in the package.
            if (expected.glyph != GameDataFolder::eGlyph::kNone)
            {
                // The face's record is keyed by the button's own id, so buttons with different ids
                // can't stand on the same record. A size of zero fails.
                EXPECT_GT(mPackages.front()->GetRecordSizeRaw(
                              {GameDataFolder::kImageType, GameDataFolder::kButtonFaceGroup, expected.id}),
                          0u)
                    << expected.caption;
            }
        }
        mManager->DestroyWindow(window);
    }
}

// The buttons whose state the view marks (the game's speed, the day and night
// mode, whether signs show) are toggles: a plain button would not show it.
TEST_F(GameDataInterface, TheButtonsOfAStateShowIt)
{
    // Serves both as the list of ids to look for and as the result the test expects at its end.
    const std::set<uint32> stateButtons = {0xC998BB81, 0x6A4FBB31, 0x4A4FBB60, 0x8998BBDF,
                                           0xCA35CB74, 0xCA35CB76, 0xCA35CB78, 0xEB9541EB};
    // Gathers ids over all the layouts. An id met on two panels goes in once, and its style is
    // checked on both.
    std::set<uint32> found;
    for (const sLayout& layout : PanelLayouts())
    {
        cJXAutoRefCount<cIHBWin> window;
        ASSERT_TRUE(VQMCreateWindowFromScript(layout.layout, mMain, layout.windowID, cIHBWin::kIID,
                                              window.AsPPVoidParam()) &&
                    window)
            << std::hex << layout.layout;
        for (uint32 id : stateButtons)
        {
            cJXAutoRefCount<cIHBWinBtn> button;
            // Not a failure here, since a layout need not hold every state button. One that stands
            // on no layout is caught by the comparison after the loop.
            if (!window->GetChildAsRecursive(id, cIHBWinBtn::kIID, button.AsPPVoidParam()))
                continue;
            found.insert(id);
            EXPECT_EQ(button->GetStyle(), cIHBWinBtn::BtnStyleToggle) << std::hex << id;
        }
        mManager->DestroyWindow(window);
    }
    // Only ids from stateButtons are ever inserted, so the sets can differ only by a button that
    // was never found.
    EXPECT_EQ(found, stateButtons);
}

// The compass's faces are buttons, a press on which turns the view north
// up, each with its tip; the first shows until the view turns.
TEST_F(GameDataInterface, TheCompassFacesArePressableAndTipped)
{
    cJXAutoRefCount<cIHBWin> panel;
    ASSERT_TRUE(VQMCreateWindowFromScript(GameDataFolder::kControlPanelLayoutInstance, mMain, 0x0987B48F,
                                          cIHBWin::kIID, panel.AsPPVoidParam()));
    // The faces have the ids kCompassID + 1 to kCompassID + 4. In a panel just built only the
    // first may be visible, so k = 1 expects true and 2, 3 and 4 expect false.
    for (uint32 k = 1; k <= 4; ++k)
    {
        cJXAutoRefCount<cIHBWinBtn> face;
        ASSERT_TRUE(panel->GetChildAsRecursive(GameDataFolder::kCompassID + k, cIHBWinBtn::kIID,
                                               face.AsPPVoidParam()))
            << k;
        cJXString tip;
        face->GetTipText(tip);
        EXPECT_EQ(Text(tip), GameDataFolder::kCompassTip) << k;
        EXPECT_EQ(face->AsIHBWin()->IsVisible(), k == 1) << k;
    }
    mManager->DestroyWindow(panel);
}

// The buttons the panels' own procedure runs stand on a panel, each running
// the command the procedure gives it.
TEST(GameDataPanels, ThePanelProceduresButtonsStandOnAPanel)
{
    // The u suffixes give the whole list one type. Without them the smaller values would be int
    // and the larger ones unsigned, and the list's type could not be deduced.
    for (uint32 control : {0x26C10A3Du, 0x26C10A3Eu, 0x8A1DA655u, 0xC98F4F48u, 0xCA1DA670u})
    {
        // Searches the tables themselves, with no window built. A button in a menu column doesn't
        // count, so a control that stands only in a menu leaves this null and fails.
        const GameDataFolder::sPanelButton* found = nullptr;
        for (const GameDataFolder::sButtonColumn& column : GameDataFolder::ButtonColumns())
            for (const GameDataFolder::sPanelButton& button : column.buttons)
                if (button.id == control && !column.menu)
                    found = &button;
        ASSERT_NE(found, nullptr) << std::hex << control;
        EXPECT_EQ(found->command, cVQMPanelUIWinProc::CommandOfControl(control)) << std::hex << control;
    }
}

// The rows cover a single key, two keys for one command, a key with a modifier, a command whose
// tip names no key, and no command at all. Pause shows "(0, Space)" because its command 0x6A935CAD
// is bound both to '0' and to 0x20, as the key table's test below has it. Zoom in is reached by
// several key codes there, yet its tip shows one "+".
TEST(GameDataKeys, ATipNamesTheKeysOfItsCommand)
{
    const struct
    {
        const char* tip;
        uint32 command;
        const char* shown;
    } cases[] = {
        {"Bulldozer", 0x6A935D36, "Bulldozer (B)"},   {"Pause", 0x6A935CAD, "Pause (0, Space)"},
        {"Zoom in", 0x6A935CB7, "Zoom in (+)"},       {"Save", 0x6A935E36, "Save (Ctrl+S)"},
        {"Game options", 0x6A935E2A, "Game options"}, {"Police", 0, "Police"},
    };
    // Only the tip and the command vary; the id and the caption are left blank because the result
    // is expected to follow from those two.
    for (const auto& c : cases)
        EXPECT_EQ(GameDataFolder::ButtonTip({0, "", c.tip, c.command, GameDataFolder::eGlyph::kNone, 0}),
                  c.shown);
}

// A button whose feature comes later stands greyed; its tip says so and
// names no keys, which would run nothing.
TEST(GameDataPanels, AButtonOfALaterVersionSaysSoInItsTip)
{
    for (const GameDataFolder::sButtonColumn& column : GameDataFolder::ButtonColumns())
        for (const GameDataFolder::sPanelButton& button : column.buttons)
            if (button.later)
            {
                // Equality with the bare tip is what shows that no keys were added, even if the
                // button carries a command.
                EXPECT_EQ(GameDataFolder::ButtonTip(button), button.tip) << button.caption;
                // The phrase must be the very end of the tip, so even a full stop after it fails.
                EXPECT_TRUE(std::string(button.tip).ends_with("not in this version yet")) << button.caption;
            }
}

TEST_F(GameDataInterface, TheDialogsHaveTheirFieldsAndButtons)
{
    // One row for each dialog. Fields must accept typing, while buttons and texts need only exist
    // and answer to their interface; captions aren't compared here.
    const struct
    {
        uint32 layout;
        uint32 windowID;
        std::vector<uint32> fields;
        // For the city dialog the row names the difficulty buttons at indexes 0 and 2 of their
        // array.
        std::vector<uint32> buttons;
        // Texts the game writes.
        std::vector<uint32> texts = {};
    } cases[] = {
        {GameDataFolder::kEstablishCityLayout,
         GameDataFolder::kEstablishCityWindowID,
         {GameDataFolder::kCityNameEditorID, GameDataFolder::kMayorNameEditorID},
         {GameDataFolder::kEstablishOKButtonID, GameDataFolder::kEstablishCancelButtonID,
          GameDataFolder::kDifficultyButtonIDs[0], GameDataFolder::kDifficultyButtonIDs[2]}},
        {GameDataFolder::kLabelDialogLayout,
         GameDataFolder::kLabelDialogWindowID,
         {GameDataFolder::kLabelEditorID},
         {GameDataFolder::kLabelOKButtonID, GameDataFolder::kLabelCancelButtonID}},
        {GameDataFolder::kQuitDialogLayout,
         GameDataFolder::kLeaveDialogWindowID,
         {},
         {GameDataFolder::kLeaveSaveButtonID, GameDataFolder::kLeaveDontSaveButtonID,
          GameDataFolder::kLeaveCancelButtonID}},
        {GameDataFolder::kSaveDisabledDialogLayout,
         GameDataFolder::kSaveDisabledDialogWindowID,
         {},
         {GameDataFolder::kSaveDisabledGoOnButtonID, GameDataFolder::kLeaveCancelButtonID}},
        {GameDataFolder::kNotificationLayout,
         GameDataFolder::kNotificationWindowID,
         {},
         {GameDataFolder::kNotificationOKButtonID},
         {GameDataFolder::kNotificationTitleID, GameDataFolder::kNotificationTextID}},
        {GameDataFolder::kConfirmationLayout,
         GameDataFolder::kConfirmationWindowID,
         {},
         {GameDataFolder::kConfirmationYesButtonID, GameDataFolder::kConfirmationNoButtonID},
         {GameDataFolder::kConfirmationTitleID, GameDataFolder::kConfirmationTextID}},
        {GameDataFolder::kAudioOptionsLayout,
         cVQMAudioPreferencesWinProc::kWindowID,
         {},
         {cVQMAudioPreferencesWinProc::kSoundOnBox, cVQMAudioPreferencesWinProc::kMusicOnBox,
          cVQMAudioPreferencesWinProc::kSystemPlayerBox, cVQMAudioPreferencesWinProc::kPlayButton,
          cVQMAudioPreferencesWinProc::kStopButton, cVQMAudioPreferencesWinProc::kOKButton,
          cVQMAudioPreferencesWinProc::kCancelButton}},
    };
    for (const auto& c : cases)
    {
        // Searches start from the dialog, so an id that two dialogs share, such as
        // kLeaveCancelButtonID, is looked up in the one under test. Each dialog is destroyed
        // before the next is built.
        cJXAutoRefCount<cIHBWin> dialog;
        ASSERT_TRUE(
            VQMCreateWindowFromScript(c.layout, mMain, c.windowID, cIHBWin::kIID, dialog.AsPPVoidParam()) &&
            dialog)
            << std::hex << c.layout;
        // Misses in these three loops are not fatal, so one run reports every absent control of a
        // dialog, each with its id.
        for (const uint32 id : c.fields)
            EXPECT_TRUE(IsEditableField(*dialog, id)) << std::hex << id;
        for (const uint32 id : c.buttons)
        {
            cJXAutoRefCount<cIHBWinBtn> button;
            EXPECT_TRUE(dialog->GetChildAsRecursive(id, cIHBWinBtn::kIID, button.AsPPVoidParam()))
                << std::hex << id;
        }
        for (const uint32 id : c.texts)
        {
            cJXAutoRefCount<cIHBWinText> text;
            EXPECT_TRUE(dialog->GetChildAsRecursive(id, cIHBWinText::kIID, text.AsPPVoidParam()))
                << std::hex << id;
        }
        mManager->DestroyWindow(dialog);
    }
}

// The view runs the bankruptcy notice as its layout has it, with no
// procedure of its own: the notice says what happened and what comes next,
// and its OK button alone ends the run.
TEST_F(GameDataInterface, TheBankruptcyNoticeTellsThePlayerAndItsButtonClosesIt)
{
    using namespace GameDataFolder;
    cJXAutoRefCount<cIHBWin> dialog;
    ASSERT_TRUE(VQMCreateWindowFromScript(kBudgetFailureLayout, mMain, kBudgetFailureWindowID, cIHBWin::kIID,
                                          dialog.AsPPVoidParam()) &&
                dialog);
    // The first entry spells out std::pair to give the list its element type; the second is then
    // built as the same pair.
    for (const auto& [id, caption] :
         {std::pair{kBudgetFailureTitleID, kBudgetFailureTitle}, {kBudgetFailureTextID, kBudgetFailureText}})
    {
        cJXAutoRefCount<cIHBWinText> text;
        ASSERT_TRUE(dialog->GetChildAsRecursive(id, cIHBWinText::kIID, text.AsPPVoidParam()))
            << std::hex << id;
        // The caption belongs to the window interface, so the child is fetched again as a window.
        // The lookup above already proved that it exists and is a text.
        EXPECT_EQ(Text(dialog->GetChildWindowFromIDRecursive(id)->GetCaption()), caption);
    }
    // Has to be set before DoModalWin, which doesn't return until something ends the notice's run;
    // the click set here is what ends it.
    mPlay = [](cIHBWin& window) { Click(window, kBudgetFailureOKButtonID); };
    // The run's result is the id of the button that ended it, so this checks both that the run
    // ends and that OK was the cause.
    EXPECT_EQ(mManager->DoModalWin(dialog), kBudgetFailureOKButtonID) << "OK does not end the notice's run";
    mManager->DestroyWindow(dialog);
}

// The video settings open on their layout with every setting a button, the
// depths hidden; the start picture's layout builds as the splash screen asks.
TEST_F(GameDataInterface, TheScreensLayoutsHoldTheirControls)
{
    using v = cVQMVideoPreferencesWinProc;
    cJXAutoRefCount<v> video(new v);
    // False is the expected answer even though the dialog opens: the next line finds its window in
    // place.
    ASSERT_FALSE(video->ShowDialog(0));
    ASSERT_NE(video->GetWindow(), nullptr);
    // The groups are static members, so these are plain pointers and one loop can go through
    // groups of different lengths by their own count.
    for (const v::sRadioGroup* group :
         {&v::kVisualEffects, &v::kCarsAndPedestrians, &v::kShadows, &v::kTextureQuality, &v::kGraphicDetail,
          &v::kBuildingLoadSpeed, &v::kDriver, &v::kResolution, &v::kDepth})
        for (uint32 i = 0; i < group->count; ++i)
        {
            cJXAutoRefCount<cIHBWinBtn> button;
            EXPECT_TRUE(video->GetWindow()->GetChildAsRecursive(group->ids[i], cIHBWinBtn::kIID,
                                                                button.AsPPVoidParam()))
                << std::hex << group->ids[i];
        }
    // These are looked up as windows of any kind, unlike the groups' members above, which must
    // answer to the button interface.
    for (uint32 id : {v::kAcceptButton, v::kAcceptNoticeButton, v::kAutomaticButton, v::kCloseButton,
                      v::kAtmosphericToggle, v::kWaterToggle, v::kTranslucentUIToggle, v::kCursorToggle,
                      v::kVariableSpeedToggle})
        EXPECT_NE(video->GetWindow()->GetChildWindowFromIDRecursive(id), nullptr) << std::hex << id;
    // One of the depths stands for its group. It was found above, so what this checks is that it
    // is present but hidden, as the restart notice must be when the settings open.
    EXPECT_FALSE(video->GetWindow()->GetChildWindowFromIDRecursive(v::kDepth.ids[1])->IsVisible());
    EXPECT_FALSE(video->GetWindow()->GetChildWindowFromIDRecursive(v::kRestartNoticePanel)->IsVisible());
    video->EndDialog();

    cJXAutoRefCount<cIHBWin> splash;
    // Asks for the picture by the id the splash screen class itself defines, so a layout written
    // under another id fails here.
    ASSERT_TRUE(VQMCreateWindowFromScript(GameDataFolder::kSplashLayout, mMain,
                                          cVQMWinSplashScreen::kPictureWindowID, cIHBWin::kIID,
                                          splash.AsPPVoidParam()) &&
                splash);
    EXPECT_EQ(splash->GetW(), GameDataFolder::kSplashWidth);
    mManager->DestroyWindow(splash);
}

// The player's keys against the view's commands, as the key codes and
// modifier flags the window system gives.
TEST(GameDataKeys, TheViewsKeysRunItsCommandsThroughTheGamesLoader)
{
    constexpr uint32 kShift = cHBMessage::kShift;
    constexpr uint32 kControl = cHBMessage::kControl;
    // Modifiers must match exactly: 'R' runs three different commands alone, with Shift and with
    // Control, and none with both. The third value separates two events of one key: 0x25 runs
    // 0x6A935CD8 with true and 0x2A948275 with false, while 'B' has a command only with true. A
    // command of 0 means that nothing may run.
    const sWrittenKeyCase cases[] = {
        {0x25, 0, true, 0x6A935CD8},       {0x25, 0, false, 0x2A948275},
        {0x27, 0, true, 0x6A935CE0},       {0x27, 0, false, 0x2A94826E},
        {0x26, 0, true, 0x6A935CDD},       {0x26, 0, false, 0x2A948272},
        {0x28, 0, true, 0x6A935CE2},       {0x28, 0, false, 0x2A94826B},
        {0xBB, 0, true, 0x6A935CB7},       {0xBB, kShift, true, 0x6A935CB7},
        {0x6B, 0, true, 0x6A935CB7},       {0xBD, 0, true, 0x6A935CBA},
        {0xBC, 0, true, 0x6A935CC9},       {0xBE, 0, true, 0x6A935CCC},
        {'1', 0, true, 0x6A935CB0},        {'2', 0, true, 0x6A935CB2},
        {'3', 0, true, 0x6A935CB5},        {'0', 0, true, 0x6A935CAD},
        {0x20, 0, true, 0x6A935CAD},       {'B', 0, true, 0x6A935D36},
        {'R', 0, true, 0x6A935CF7},        {'R', kShift, true, 0x6A935D0B},
        {'R', kControl, true, 0x6A935D0E}, {'C', 0, true, 0x6A935D11},
        {'C', kShift, true, 0x6A935D17},   {'C', kControl, true, 0x6A935D1A},
        {'I', 0, true, 0x6A935D1D},        {'I', kShift, true, 0x6A935D25},
        {'I', kControl, true, 0x6A935D2B}, {'Q', 0, true, 0x6A935CF3},
        {'S', kControl, true, 0x6A935E36}, {'Q', kControl, true, 0x6A935E3C},
        {0x1B, 0, true, 0x6A935CF1},       {'S', 0, true, 0},
        {'R', kShift | kControl, true, 0}, {'B', 0, false, 0},
    };
    ExpectWrittenKeyCommands("-keys", GameDataFolder::kViewKeyAcceleratorInstance, cases);
}

// The README's key table lists every key of the table, as the tips name
// them.
TEST(GameDataKeys, TheReadmeListsEveryKey)
{
    // Read from the checkout, not from a written folder. If the file can't be opened the text
    // stays empty, and every binding with a shown name then fails the search.
    std::ifstream in(std::string(kCheckoutFolder) + "/README.md");
    std::stringstream readme;
    readme << in.rdbuf();
    // A binding with an empty shown name is left out of the check. The test reads the first
    // character, so shown must point to a string, even an empty one.
    for (const GameDataFolder::sKeyBinding& binding : GameDataFolder::KeyBindings())
        if (*binding.shown)
        {
            // Looks for both cells together, separators and spaces included. ShownKeysOf works
            // from the command, so bindings of one command look for the same keys cell, and for
            // Pause the row has to begin "| 0, Space |".
            EXPECT_NE(readme.str().find("| " + GameDataFolder::ShownKeysOf(binding.command) + " | " +
                                        binding.does + " |"),
                      std::string::npos)
                << binding.shown;
        }
}
} // namespace

// The message boxes' buttons take their captions from these texts, each
// instance paired with its button by the application (Yes, No, OK, Cancel,
// Abort, Retry, Ignore); the budget's restore button shares Cancel's, and
// no other writer may put another word there.
TEST(GameDataMessageBoxTexts, ReadWhatTheirButtonsDo)
{
    cWrittenDataPackage data("-message-box-texts", "English/Texts.dat");
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    // The factory has to be in place before the first text is loaded. The checks up to here are
    // fatal and come before the global manager is set, so leaving early changes nothing for other
    // tests.
    ASSERT_TRUE(data.Manager()->RegisterObjectFactory(
        GameDataFolder::cPackageWriter::kStringFactoryClass, kVQMTextResourceType,
        cJXAutoRefCount<cJXStringResourceFactory>(new cJXStringResourceFactory)));
    WL::spRM = data.Manager();
    // Instance and exact caption, compared with case. All seven are loaded from the one group
    // 0x6A231EAA.
    const std::pair<uint32, const char*> expected[] = {
        {0x0A56B09E, "Yes"},   {0x8A56B0AF, "No"},    {0x4A56B0B4, "OK"},     {0x6A56B0BB, "Cancel"},
        {0x2A56B0BE, "Abort"}, {0xAA56B0C3, "Retry"}, {0xCA56B0C8, "Ignore"},
    };
    for (const auto& [instance, text] : expected)
    {
        cJXString loaded;
        // Not fatal, so the loop always goes on to the line that clears the global manager.
        EXPECT_TRUE(VQMLoadString(loaded, 0x6A231EAA, instance, nullptr)) << std::hex << instance;
        EXPECT_STREQ(loaded.ToChar(), text) << std::hex << instance;
    }
    // The package is local to this test and is destroyed right after this line; left set, the
    // global would point to a manager that is gone.
    WL::spRM = nullptr;
}
