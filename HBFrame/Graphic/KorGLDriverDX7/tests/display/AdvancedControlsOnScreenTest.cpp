// The tree view, the folders and a pie menu drawn by the window manager into
// the screen buffer and presented through OpenGL on a real display, then
// clicked.
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/display/ActingWin.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/display/ModalWatchdog.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/display/WindowsOnScreen.h"
#include "HBFrame/HBWin/Controls/cHBWinPieMenu.h"
#include "HBFrame/HBWin/Files/cHBWinFolderRow.h"
#include "HBFrame/HBWin/Files/cHBWinFolders.h"
#include "HBFrame/HBWin/TreeView/cHBWinTreeView.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const cJXRect kTreeArea{20, 20, 220, 220};
const cJXRect kFoldersArea{300, 20, 500, 60};
const cJXRect kOwnerArea{20, 260, 520, 560};
constexpr uint32 kNodeTextRGB = 0xC80000;
constexpr uint32 kTabRGB = 0x2040C0;
constexpr uint32 kSelectedTabRGB = 0x20C040;
constexpr uint32 kLabelFillRGB = 0x767676;
constexpr int32 kTabHeight = 20;

// Opens a pie menu of four items where it is pressed and keeps what the
// menu chose.
class cPieOwner : public cNotedWin
{
public:
    bool HBOnMouseDownL(int32 x, int32 y, uint32) override
    {
        chosen = menu->Popup(x, y, 0, 1);
        menu->AsIHBWin()->HideWindow();
        return true;
    }

    cHBWinPieMenu* menu = nullptr;
    int chosen = -2;

protected:
    ~cPieOwner() override = default;
};

class AdvancedControlsOnScreen : public WindowsOnScreen
{
protected:
    void Mouse(uint32 type, int32 x, int32 y, uint32 modifiers)
    {
        cHBMessage message = cHBMessage::Mouse(type, x, y, modifiers);
        mWindows->ProcessMouseMessage(message);
        mWindows->OnTick(1);
    }

    // The types of the messages the main window received.
    std::vector<uint32> Received(uint32 type)
    {
        std::vector<uint32> seen;
        for (const cHBMessage& message : mMain->mMessages)
            if (message.mType == type)
                seen.push_back(type);
        return seen;
    }
};

TEST_F(AdvancedControlsOnScreen, ANodeOpensATabRowComesDownAndAPieMenuChooses)
{
    // The tree: a collapsed node holding three children.
    auto* tree = new cHBWinTreeView;
    tree->SetArea(kTreeArea);
    ASSERT_TRUE(mMain->ChildAdd(tree->AsIHBWin()));
    tree->SetDefaultNodeTextColor(0, tree->MakeFillColor(200, 0, 0));
    const int node = tree->InsertNode(0, -3, cJXString("Region"), nullptr);
    for (const char* text : {"North", "South", "West"})
        tree->InsertNode(node, -3, cJXString(text), nullptr);

    // The folders: five tabs in two rows, from an outline image whose
    // halves are two plain colours.
    cJXAutoRefCount<cIHBBuffer> outline(new cHBBuffer);
    ASSERT_TRUE(outline->Init(48, kTabHeight, {cHBBufferColorType::kColorTypeScreen, 0}));
    outline->Fill(outline->ConvertRGBValueToNative(0x20, 0x40, 0xC0), {0, 0, 24, kTabHeight}, nullptr);
    outline->Fill(outline->ConvertRGBValueToNative(0x20, 0xC0, 0x40), {24, 0, 48, kTabHeight}, nullptr);
    auto* folders = new cHBWinFolders;
    folders->SetFont(mFont);
    folders->SetOutlineBmp(outline);
    folders->SetArea(kFoldersArea);
    ASSERT_TRUE(mMain->ChildAdd(folders->AsIHBWin()));
    for (uint32 id = 0; id < 5; ++id)
        folders->AddFolder(cJXString(("Tab " + std::to_string(id)).c_str()), id);

    // The pie menu's owner.
    auto* owner = new cPieOwner;
    owner->SetArea(kOwnerArea);
    ASSERT_TRUE(mMain->ChildAdd(owner));
    auto* menu = new cHBWinPieMenu;
    for (const char* text : {"Up", "Right", "Down", "Left"})
        menu->InsertString(cJXString(text), nullptr);
    menu->AsIHBWin()->HideWindow();
    ASSERT_TRUE(owner->ChildAdd(menu->AsIHBWin()));
    owner->menu = menu;

    Present();
    const cJXRect childRows{kTreeArea.left, kTreeArea.top + 3 + 16, kTreeArea.right, kTreeArea.top + 3 + 64};
    EXPECT_FALSE(mDriver->Shows(childRows, kNodeTextRGB));
    const cJXRect topBand{kFoldersArea.left, kFoldersArea.top, kFoldersArea.right, kFoldersArea.top + 16};
    const cJXRect bottomBand{kFoldersArea.left, kFoldersArea.top + 20, kFoldersArea.right,
                             kFoldersArea.top + 36};
    ASSERT_EQ(folders->Rows().size(), 2u);
    EXPECT_TRUE(mDriver->Shows(topBand, kTabRGB));
    EXPECT_FALSE(mDriver->Shows(bottomBand, kSelectedTabRGB));

    // A click on the node's box shows its three children.
    cJXRect box;
    ASSERT_TRUE(tree->GetNodeHitRects(node, &box, nullptr, nullptr));
    const cJXPoint boxAt = tree->ContentToWindow(box.left + box.Width() / 2, box.top + box.Height() / 2);
    mMain->mMessages.clear();
    Click(kTreeArea.left + boxAt.x, kTreeArea.top + boxAt.y);
    EXPECT_EQ(Received(cIHBWinTreeView::kTVNoticeExpanded).size(), 1u);
    Present();
    for (int row = 1; row <= 3; ++row)
        EXPECT_TRUE(mDriver->Shows({kTreeArea.left, kTreeArea.top + 3 + 16 * row, kTreeArea.right,
                                    kTreeArea.top + 3 + 16 * (row + 1)},
                                   kNodeTextRGB))
            << row;

    // A click on a tab of the back (top) row brings that row to the bottom.
    mMain->mMessages.clear();
    Click(kFoldersArea.left + 10, kFoldersArea.top + 5);
    std::vector<std::vector<uint64>> commands = mMain->Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], (std::vector<uint64>{cIHBWinFolders::kFoldersNotice, folders->GetID(), 0}));
    uint32 chosenFolder = 99;
    EXPECT_TRUE(folders->GetSelectedFolderID(chosenFolder));
    EXPECT_EQ(chosenFolder, 1u);
    Present();
    EXPECT_TRUE(mDriver->Shows(bottomBand, kSelectedTabRGB));
    EXPECT_FALSE(mDriver->Shows(topBand, kSelectedTabRGB));

    // A press opens the pie menu; a move 40 pixels right and a release
    // choose the label drawn there.
    const int32 pressX = kOwnerArea.left + 250, pressY = kOwnerArea.top + 150;
    bool labelDrawn = false;
    auto* actor = new cActingWin;
    actor->SetArea(0, 0, 1, 1);
    ASSERT_TRUE(mMain->ChildAdd(actor));
    actor->act = [&]
    {
        Mouse(cHBMessage::MouseMove, pressX + 40, pressY, cHBMessage::kLeftButton);
        Present();
        labelDrawn = mDriver->Shows({pressX + 41, pressY - 2, pressX + 60, pressY + 2}, kLabelFillRGB);
        Mouse(cHBMessage::MouseUpL, pressX + 40, pressY, 0);
    };
    mWindows->PostMessageToTarget(actor, cActingWin::kAct, 0, 0, 0);
    ModalWatchdog watchdog;
    Mouse(cHBMessage::MouseDownL, pressX, pressY, cHBMessage::kLeftButton);
    EXPECT_EQ(owner->chosen, 1);
    EXPECT_TRUE(labelDrawn);
    bool chosenNotice = false;
    for (const std::vector<uint64>& command : owner->Commands())
        chosenNotice = chosenNotice || command[0] == cIHBWinPieMenu::kPieNoticeChosen;
    EXPECT_TRUE(chosenNotice);
}
} // namespace
