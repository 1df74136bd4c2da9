// The generated data folder's terrain prompts, built by the UI script
// service from their layouts and answered by clicking their buttons.
#include "Platform/StarterData/Terrain/GameDataTerrainPrompts.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinOptGrp.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/tests/WrittenLayouts.h"
#include "VQM000App/Terrain/cTRNChangeTerrainUI.h"
#include "VQM000App/Terrain/cTRNEdgeReconcileInformDamage.h"
#include "VQM000App/Terrain/cTRNEdgeReconcileInformMismatch.h"
#include "VQM000App/Terrain/cTRNEdgeReconcileInformNoMismatch.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Both ids come from the prompts' common base, so one pair serves the mismatch, damage and
// no-mismatch prompts.
constexpr uint32 kAccept = cTRNEdgeReconcilePrompt::kAcceptButtonID;
constexpr uint32 kDecline = cTRNEdgeReconcilePrompt::kDeclineButtonID;

// Settings for the tWrittenLayouts fixture: only the package with the terrain prompts is needed.
struct sPromptLayouts
{
    static constexpr const char* kSuffix = "-terrain-prompts";
    static constexpr const char* kPackages[] = {GameDataFolder::kTerrainPromptPackage};
};
using GameDataTerrainPrompts = tWrittenLayouts<sPromptLayouts>;

TEST_F(GameDataTerrainPrompts, TheEdgePromptsAnswerTheirButtons)
{
    using tAsk = bool (*)();
    // Each instance of the Ask template has the same plain signature, so the prompts fit in one
    // table as function pointers. The no-mismatch prompt has a single row, as it is only accepted.
    const struct
    {
        const char* name;
        tAsk ask;
        uint32 click;
        bool agreed;
    } cases[] = {
        {"mismatch accepted", cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformMismatch>, kAccept, true},
        {"mismatch declined", cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformMismatch>, kDecline, false},
        {"damage accepted", cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformDamage>, kAccept, true},
        {"damage declined", cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformDamage>, kDecline, false},
        {"no mismatch", cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformNoMismatch>, kAccept, true},
    };
    for (const auto& c : cases)
    {
        uint32 shown = 0;
        cJXRect place;
        // Set before Ask is called, because Ask returns only with the answer. The window's id and
        // area are copied out before the click, since the window is gone afterwards.
        mPlay = [&](cIHBWin& window)
        {
            shown = window.GetID();
            place = window.GetArea();
            Click(window, c.click);
        };
        EXPECT_EQ(c.ask(), c.agreed) << c.name;
        // Centred across the screen, a third of the way down.
        EXPECT_EQ(place.left, (mMain->GetW() - place.Width()) / 2) << c.name;
        // The free height is divided, not the screen's: with a main window 600 high and a prompt
        // 150 high, the top is (600 - 150) / 3 = 150.
        EXPECT_EQ(place.top, (mMain->GetH() - place.Height()) / 3) << c.name;
        EXPECT_EQ(shown, cTRNEdgeReconcilePrompt::kWindowID) << c.name;
        EXPECT_EQ(mMain->GetChildCount(), 0u) << c.name << ": the window is gone";
    }
}

TEST_F(GameDataTerrainPrompts, TheMismatchPromptsCheckBoxTurnsTheQuestionOff)
{
    // Starts switched on, so the 0 at the end can only come from the check box.
    mPreferences.mApp.mbTerrainEdgeMismatchNotice = 1;
    mPlay = [](cIHBWin& window)
    {
        // The check box goes first, as the button after it ends the prompt.
        Click(window, cTRNEdgeReconcileInformMismatch::kDontAskCheckBoxID);
        Click(window, kDecline);
    };
    EXPECT_FALSE(cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformMismatch>());
    // The question stays off although the prompt was declined: the check box counts whatever the
    // answer.
    EXPECT_EQ(mPreferences.mApp.mbTerrainEdgeMismatchNotice, 0);
}

TEST_F(GameDataTerrainPrompts, TheChangeTerrainDialogOffersItsOptions)
{
    // Option 0 stands for no click, which leaves the dialog on its first option. The choice handed
    // back is not the button's id: button 2 gives 7.
    const struct
    {
        const char* name;
        uint32 option;
        int choice;
    } cases[] = {{"the first option", 0, 0}, {"the second option", 2, 7}};
    for (const auto& c : cases)
    {
        mPlay = [&](cIHBWin& window)
        {
            if (c.option != 0)
                Click(window, c.option);
            Click(window, cTRNChangeTerrainUI::kOKButtonID);
        };
        // Starting from 7 means the first case's 0 has to be written by the dialog.
        int choice = 7;
        const cJXAutoRefCount<cTRNChangeTerrainUI> dialog(new cTRNChangeTerrainUI);
        EXPECT_TRUE(dialog->DoDialog(choice)) << c.name;
        EXPECT_EQ(choice, c.choice) << c.name;
    }
}
} // namespace
