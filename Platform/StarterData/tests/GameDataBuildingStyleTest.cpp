/*
 * Creates the building style panel from its written layout and checks it in two passes. First the
 * controls are inspected as the layout alone leaves them: which picture and mark they show, and
 * whether they sit inside the folding page. Then the panel's own code is attached to the same
 * window and sent its fold and unfold commands, and the window's area is read back after both. The
 * second pass relies on the window still being unfolded when the panel takes it over.
 */
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/StarterData/Interface/GameDataControlPictures.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Interface/GameDataPreferences.h"
#include "Platform/StarterData/tests/CheckButtonLooks.h"
#include "Platform/StarterData/tests/WrittenLayouts.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMUI/Panels/cVQMBuildingSelectWinProc.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct sBuildingStyleLayouts
{
    static constexpr const char* kSuffix = "-styles";
    static constexpr const char* kPackages[] = {"UserInterface.dat"};
};
using GameDataBuildingStyle = tWrittenLayouts<sBuildingStyleLayouts>;
using BSP = cVQMBuildingSelectWinProc;
constexpr uint32 kStyleWindowID = 0xABC619D2;
// Built by the same ResourceRef helper as a full attribute, closing quote included, so a reference
// that merely begins with these characters doesn't match.
const std::string kTickBoxImage =
    "image=\"" +
    GameDataFolder::ResourceRef(GameDataFolder::kInterfaceImageGroup, GameDataFolder::kCheckBoxPicture) +
    "\"";

// The layout's tag of the control.
std::string Tag(uint32 id)
{
    const std::string text = GameDataFolder::BuildingStyleLayoutText();
    // The trailing space ends the id: a search for id 0x12 can't stop at 0x123.
    const size_t at = text.find("id=" + GameDataFolder::Hex(id) + " ");
    // The result runs from the id up to the closing bracket, so attributes written before the id
    // are not in it. An unknown id gives an empty string, in which the image search finds nothing
    // and the check fails.
    return at == std::string::npos ? std::string() : text.substr(at, text.find('>', at) - at);
}
} // namespace

// Each style is a check box with the tick picture, outside the page that
// folds, whose two modes show their dots; Fewer folds the panel to the
// styles and More brings the page back, the panel ending with the page it
// shows.
TEST_F(GameDataBuildingStyle, TheStylesShowTheirTicksAndFewerFoldsThePanelToThem)
{
    cJXAutoRefCount<cIHBWin> window;
    ASSERT_TRUE(VQMCreateWindowFromScript(GameDataFolder::kBuildingStyleLayout, mMain, kStyleWindowID,
                                          cIHBWin::kIID, window.AsPPVoidParam()) &&
                window);
    EXPECT_EQ(window->GetArea(), GameDataFolder::BuildingStyleArea());
    cIHBWin* expanded = window->GetChildWindowFromID(BSP::kExpandedPanel);
    ASSERT_NE(expanded, nullptr);
    EXPECT_GT(
        mPackages.front()->GetRecordSizeRaw({GameDataFolder::kImageType, GameDataFolder::kInterfaceImageGroup,
                                             GameDataFolder::kCheckBoxPicture}),
        0u);
    for (uint32 style = BSP::kFirstStyleButton; style < BSP::kFirstStyleButton + BSP::kStyleCount; ++style)
    {
        cJXAutoRefCount<cIHBWinBtn> button;
        ASSERT_TRUE(window->GetChildAs(style, cIHBWinBtn::kIID, button.AsPPVoidParam())) << std::hex << style;
        EXPECT_EQ(button->GetStyle(), cIHBWinBtn::BtnStyleRadioCheck) << std::hex << style;
        EXPECT_NE(Tag(style).find(kTickBoxImage), std::string::npos) << std::hex << style << " shows no tick";
        EXPECT_TRUE(ShowsItsMark(*button, eCheckMark::kTick)) << std::hex << style;
        // Searched recursively, because a style nested deeper in the page would vanish with it
        // too.
        EXPECT_EQ(expanded->GetChildWindowFromIDRecursive(style), nullptr)
            << std::hex << style << " folds away";
    }
    for (uint32 mode : {BSP::kOneStyleRadio, BSP::kAllStylesRadio})
    {
        cJXAutoRefCount<cIHBWinBtn> button;
        // Looked up through the page rather than the window, which also shows that the modes
        // belong to what folds.
        ASSERT_TRUE(expanded->GetChildAs(mode, cIHBWinBtn::kIID, button.AsPPVoidParam())) << std::hex << mode;
        EXPECT_TRUE(ShowsItsMark(*button, eCheckMark::kDot)) << std::hex << mode;
    }

    cJXAutoRefCount<BSP> panel(new BSP(window));
    ASSERT_TRUE(panel->Init());
    // The order matters: the window starts unfolded, so Fewer comes first and More must then bring
    // back the starting area.
    const struct
    {
        uint32 button;
        cJXRect area;
    } presses[] = {{BSP::kCollapseButton, GameDataFolder::BuildingStyleCollapsedArea()},
                   {BSP::kExpandButton, GameDataFolder::BuildingStyleArea()}};
    for (const auto& press : presses)
    {
        cHBMessage pressed{cHBMessage::Command, cHBMessage::kStandardNotification, press.button, 0};
        window->DoMessage(pressed);
        EXPECT_EQ(window->GetArea(), press.area) << std::hex << press.button;
        EXPECT_EQ(expanded->IsVisible(), press.button == BSP::kExpandButton) << std::hex << press.button;
        // The button that undoes the press lies inside what shows.
        const uint32 next = press.button == BSP::kCollapseButton ? BSP::kExpandButton : BSP::kCollapseButton;
        // For example, a panel folded to a height of 120 passes with a button ending at 110 and
        // fails with one ending at 130.
        EXPECT_LE(GameDataFolder::BuildingStyleButtonArea(next).bottom, press.area.Height())
            << std::hex << next;
    }
    // The panel was built on this window, so it shuts down while the window still exists.
    panel->Shutdown();
    mManager->DestroyWindow(window);
}
