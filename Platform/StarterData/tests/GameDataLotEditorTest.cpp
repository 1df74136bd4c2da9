#include "Platform/StarterData/Interface/GameDataLotEditor.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "Platform/StarterData/tests/WrittenLayouts.h"
#include "VQM000App/LotEditor/cVQMWinLotConfigurationChooser.h"
#include "VQM000App/LotEditor/cVQMWinLotConfigurationEditor.h"
#include "VQM000App/LotEditor/cVQMWinNetworkLotChooser.h"
#include "VQM000App/LotEditor/cVQMWinNetworkLotEditor.h"
#include "VQMLib/Windows/VQMGameWindows.h"

#include <gtest/gtest.h>

namespace
{
struct sLotEditorLayouts
{
    static constexpr const char* kSuffix = "-lot-editor";
    static constexpr const char* kPackages[] = {"UserInterface.dat"};
};
// The game's window classes, the editors and choosers among them.
using GameDataLotEditor = tWrittenGameLayouts<sLotEditorLayouts>;

cJXAutoRefCount<cIHBWin> Build(cIHBWin* parent, uint32 layout, uint32 id)
{
    cJXAutoRefCount<cIHBWin> window;
    VQMCreateWindowFromScript(layout, parent, id, cIHBWin::kIID, window.AsPPVoidParam());
    return window;
}

template <class tInterface> bool Has(cIHBWin& root, uint32 id)
{
    cJXAutoRefCount<tInterface> found;
    return root.GetChildAsRecursive(id, tInterface::kIID, found.AsPPVoidParam());
}
} // namespace

// The choosers and editors are made by their classes with every child they
// look for.
TEST_F(GameDataLotEditor, TheLayoutsMakeTheEditorsAndChoosersWithTheirChildren)
{
    const cJXAutoRefCount<cIHBWin> chooser =
        Build(mMain, GameDataFolder::kLotChooserLayout, GameDataFolder::kLotChooserWindowID);
    ASSERT_TRUE(chooser);
    EXPECT_NE(dynamic_cast<cVQMWinLotConfigurationChooser*>(chooser.operator cIHBWin*()), nullptr);
    EXPECT_TRUE(Has<cIHBWinGrid>(*chooser, cVQMWinLotChooserBase::kGridID));
    for (uint32 id : {0x091C91BBu, 0x091C91BCu, 0x091C91BDu, 0x0942D1CBu, 0x0942D1CCu})
        EXPECT_NE(chooser->GetChildWindowFromIDRecursive(id), nullptr) << std::hex << id;

    const cJXAutoRefCount<cIHBWin> networkChooser =
        Build(mMain, GameDataFolder::kNetworkLotChooserLayout, GameDataFolder::kNetworkLotChooserWindowID);
    ASSERT_TRUE(networkChooser);
    EXPECT_NE(dynamic_cast<cVQMWinNetworkLotChooser*>(networkChooser.operator cIHBWin*()), nullptr);
    EXPECT_EQ(networkChooser->GetChildWindowFromIDRecursive(0x091C91BD), nullptr) << "it deletes nothing";

    for (uint32 layout : {GameDataFolder::kLotEditorLayout, GameDataFolder::kNetworkLotEditorLayout})
    {
        const cJXAutoRefCount<cIHBWin> editor = Build(mMain, layout, cVQMWinLotChooserBase::kEditorWindowID);
        ASSERT_TRUE(editor) << std::hex << layout;
        EXPECT_NE(dynamic_cast<cVQMWinLotConfigurationEditor*>(editor.operator cIHBWin*()), nullptr);
        EXPECT_EQ(dynamic_cast<cVQMWinNetworkLotEditor*>(editor.operator cIHBWin*()) != nullptr,
                  layout == GameDataFolder::kNetworkLotEditorLayout);
        EXPECT_TRUE(Has<cIHBWinBMP>(*editor, cVQMWinLotConfigurationEditor::kCanvasID));
        cIHBWin* canvas = editor->GetChildWindowFromIDRecursive(cVQMWinLotConfigurationEditor::kCanvasID);
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->GetW(), 407);
        EXPECT_EQ(canvas->GetH(), 207);
        EXPECT_NE(editor->GetChildWindowFromIDRecursive(cVQMWinLotConfigurationEditor::kCanvasFrameID),
                  nullptr);
        EXPECT_NE(editor->GetChildWindowFromIDRecursive(cVQMWinLotConfigurationEditor::kStatusLineID),
                  nullptr);
        mMain->ChildDelete(editor);
    }
    mMain->ChildDelete(chooser);
    mMain->ChildDelete(networkChooser);
}
