/*
 * Checks an option group: how it lays its options out in columns, keeps one selected, tells its
 * parent, and passes colours and the enabled state down. The group gets its options from the
 * control manager, so the fixture installs one that makes real buttons in a size chosen by the
 * test. Notices are posted and arrive when Deliver() runs. Tests therefore deliver and clear after
 * their preparation, and deliver again before they read what the parent received.
 */
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinOptGrp.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <map>

namespace
{
// A control manager whose check buttons come out at a size the test sets.
class cSizedOptionCtrlMgr : public cHBWinCtrlMgr
{
public:
    // Makes static texts and check buttons itself and leaves other kinds to the base.
    // QueryInterface gives the caller a reference of its own, and the local one goes on return, so
    // a control that lacks the interface is not leaked.
    bool CreateCtrl(unsigned kind, unsigned iid, void** out) override
    {
        if (kind == kStaticTextKind)
        {
            cJXAutoRefCount<cIHBWin> text(static_cast<cHBWin*>(new cHBWinText));
            return text->QueryInterface(iid, out);
        }
        if (kind != kCheckButtonKind)
            return cHBWinCtrlMgr::CreateCtrl(kind, iid, out);
        cJXAutoRefCount<cIHBWin> button(static_cast<cHBWin*>(new cHBWinBtn));
        button->SetSize(mNextWidth, mNextHeight);
        return button->QueryInterface(iid, out);
    }

    static constexpr unsigned kCheckButtonKind = 0xA8963E4B;
    static constexpr unsigned kStaticTextKind = 0x48963E33;
    int32 mNextWidth = 30;
    int32 mNextHeight = 20;
};

struct OptionGroup : ControlTestBed
{
    void SetUp() override
    {
        // Both names share one object: controls is what the fixture uses, and options gives the
        // tests access to the next size.
        controls = options = new cSizedOptionCtrlMgr;
        ControlTestBed::SetUp();
        group = new cHBWinOptGrp;
        group->SetID(40);
        // Without a label the options start at the 4-pixel margin, which the expected positions
        // count on.
        group->SetOptGrpFlag(cIHBWinOptGrp::OptGrpLabel, false);
        group->SetAutoFillType(0, 50);
        group->SetArea(0, 0, 100, 50);
        ASSERT_TRUE(parent->ChildAdd(group));
    }

    // Adds an option of the given size (again after adding, in case that
    // changed it) and lays the group out 50 high.
    void AddOption(uint32 id, int32 width, int32 height = 20)
    {
        options->mNextWidth = width;
        options->mNextHeight = height;
        ASSERT_TRUE(group->OptBtnAdd(id, cJXString("option"), 0, nullptr, nullptr));
        group->OptBtnSize(id, width, height);
        // Setting the area lays the options out again, here with the width unchanged.
        group->SetArea(0, 0, group->GetW(), 50);
    }
    cJXRect AreaOf(uint32 id) { return group->GetChildWindowFromID(id)->GetArea(); }
    // GetOptBtn hands out a reference, which is released here. An option that does not exist
    // counts as off.
    bool IsOn(uint32 id)
    {
        cIHBWinBtn* option = nullptr;
        if (!group->GetOptBtn(id, &option))
            return false;
        const bool on = option->IsOn();
        option->Release();
        return on;
    }
    // The OptGrpNotifyValue notices the parent received, as values.
    std::vector<uint64> PostedValues()
    {
        std::vector<uint64> values;
        // Other notices and other senders are skipped; 40 is the group's ID.
        for (const auto& command : parent->Commands())
            if (command[0] == cIHBWinOptGrp::kOptGrpNotifyValue && command[1] == 40)
                values.push_back(command[2]);
        return values;
    }

    cSizedOptionCtrlMgr* options = nullptr;
    cHBWinOptGrp* group = nullptr;
};

// Children are laid out front first, and the newest child is at the front:
// the tests add options last to first.
TEST_F(OptionGroup, ColumnsWrapAtTheGroupHeight)
{
    AddOption(3, 30);
    AddOption(2, 40);
    AddOption(1, 30);
    group->SetArea(0, 0, 100, 50);
    // From the 4-pixel margin, two options of 20 reach y = 44. A third would end at 64, past the
    // height of 50, so it starts a new column.
    EXPECT_EQ(AreaOf(1), (cJXRect{4, 4, 34, 24}));
    EXPECT_EQ(AreaOf(2), (cJXRect{4, 24, 44, 44}));
    // Right of the wider of the first two.
    EXPECT_EQ(AreaOf(3), (cJXRect{4 + 40 + 4, 4, 78, 24}));
}

TEST_F(OptionGroup, AutoSizeHoldsTheLastColumnWhole)
{
    // The first column is the widest; the third starts right of it, not
    // right of the narrower second column.
    AddOption(5, 20);
    AddOption(4, 20);
    AddOption(3, 20);
    AddOption(2, 60);
    AddOption(1, 60);
    // Only the height wraps columns, so a width of 10 changes nothing. Options 1 and 2, 3 and 4,
    // and 5 form the three columns.
    group->SetArea(0, 0, 10, 50);
    // Columns advance by the widest option so far: the second starts at 4 + 60 + 4 = 68 and the
    // third at 68 + 60 + 4 = 132, although the second column is only 20 wide.
    EXPECT_EQ(AreaOf(5).left, 4 + 60 + 4 + 60 + 4);
    EXPECT_TRUE(group->AutoSize());
    EXPECT_EQ(group->GetW(), AreaOf(5).right + 4);
    // Two options of 20 between two margins of 4.
    EXPECT_EQ(group->GetH(), 48);
}

TEST_F(OptionGroup, ManualPlacementKeepsOptionsWhereTheyAre)
{
    // Type 1 turns the automatic layout off, so later area changes leave the options alone.
    group->SetAutoFillType(1, 50);
    AddOption(1, 30);
    EXPECT_TRUE(group->OptBtnMoveTo(1, 50, 60));
    group->SetArea(0, 0, 10, 10);
    EXPECT_EQ(AreaOf(1), (cJXRect{50, 60, 80, 80}));
    cJXRect limits;
    EXPECT_TRUE(group->GetMinMaxInfo(limits));
    // The smallest size holds the option's right and bottom edges, both at 80, plus the margin of
    // 4.
    EXPECT_EQ(limits, (cJXRect{84, 84, 65535, 65535}));
    EXPECT_FALSE(group->OptBtnMoveTo(9, 0, 0));
}

TEST_F(OptionGroup, ChoosingAnOptionMovesTheSelectionAndTellsTheTarget)
{
    AddOption(3, 30);
    AddOption(7, 30);
    ASSERT_TRUE(group->SetValue(3));
    Deliver();
    parent->mMessages.clear();

    // The notice that option 7 would send when the user activates it.
    cHBMessage activated{cHBMessage::Command, cIHBWinBtn::BtnNotifyActivated, 7, 0};
    EXPECT_TRUE(group->DoMessage(activated));
    Deliver();
    EXPECT_EQ(group->GetValue(), 7u);
    EXPECT_FALSE(IsOn(3));
    EXPECT_TRUE(IsOn(7));
    EXPECT_EQ(PostedValues(), (std::vector<uint64>{7}));
}

TEST_F(OptionGroup, UnknownValueKeepsTheSelection)
{
    AddOption(3, 30);
    ASSERT_TRUE(group->SetValue(3));
    Deliver();
    parent->mMessages.clear();
    EXPECT_FALSE(group->SetValue(9));
    // 0 is what GetValue returns when nothing is selected; it is no option's ID and cannot be
    // chosen.
    EXPECT_FALSE(group->SetValue(0));
    Deliver();
    EXPECT_EQ(group->GetValue(), 3u);
    EXPECT_TRUE(IsOn(3));
    EXPECT_TRUE(PostedValues().empty());
}

TEST_F(OptionGroup, DeletingTheSelectedOptionClearsTheValueSilently)
{
    AddOption(7, 30);
    AddOption(3, 30);
    group->SetValue(3);
    Deliver();
    parent->mMessages.clear();
    EXPECT_TRUE(group->OptBtnDelete(3));
    EXPECT_FALSE(group->OptBtnDelete(3));
    Deliver();
    EXPECT_EQ(group->GetValue(), 0u);
    EXPECT_TRUE(PostedValues().empty());
    // Option 7 stays in second place, as deleting does not lay the group out again.
    EXPECT_EQ(AreaOf(7).top, 24);
}

TEST_F(OptionGroup, AddingRefusesZeroAndDuplicateIDs)
{
    AddOption(3, 30);
    EXPECT_FALSE(group->OptBtnAdd(3, cJXString("again"), 0, nullptr, nullptr));
    EXPECT_FALSE(group->OptBtnAdd(0, cJXString("zero"), 0, nullptr, nullptr));
    EXPECT_EQ(group->GetChildCount(), 1u);
}

TEST_F(OptionGroup, FontColoursPassDownToTheOptions)
{
    AddOption(3, 30);
    EXPECT_FALSE(group->SetFontColor(cIHBWinOptGrp::tOptGrpFontColorIdx(5), 0x123456));
    unsigned colour = 0;
    EXPECT_FALSE(group->GetFontColor(cIHBWinOptGrp::tOptGrpFontColorIdx(5), colour));

    ASSERT_TRUE(group->SetFontColor(cIHBWinOptGrp::kOptionHighlighted, 0xFF00FF00));
    cJXAutoRefCount<cIHBWinBtn> option;
    ASSERT_TRUE(group->GetChildAs(3, cIHBWinBtn::kIID, option.AsPPVoidParam()));
    // One highlighted colour of the group sets two colours of each option.
    for (int index : {2, 3})
    {
        ASSERT_TRUE(option->GetFontColor(index, colour));
        EXPECT_EQ(colour, 0xFF00FF00u);
    }
    ASSERT_TRUE(group->ClearFontColor(cIHBWinOptGrp::kOptionHighlighted));
    EXPECT_TRUE(group->GetFontColor(cIHBWinOptGrp::kOptionHighlighted, colour));
    // Once cleared, the colour falls back to the font's own, and the query still succeeds.
    EXPECT_EQ(colour, font->GetFontColor());
}

TEST_F(OptionGroup, DisablingTheGroupDisablesItsOptions)
{
    AddOption(3, 30);
    group->SetFlag(cIHBWin::Enabled, false);
    EXPECT_FALSE(group->GetChildWindowFromID(3)->IsEnabled());
    group->SetFlag(cIHBWin::Enabled, true);
    EXPECT_TRUE(group->GetChildWindowFromID(3)->IsEnabled());
}

TEST_F(OptionGroup, LabelSitsAboveTheOptions)
{
    group->SetCaption(cJXString("Group"));
    ASSERT_TRUE(group->SetOptGrpFlag(cIHBWinOptGrp::OptGrpLabel, true));
    cIHBWin* label = group->GetChildWindowFromID(cHBWinOptGrp::kLabelID);
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->GetCaption().ToChar(), "Group");
    AddOption(2, 30);
    AddOption(1, 30);
    group->SetArea(0, 0, 100, 80);
    // The label's height with a margin above and below it.
    const int32 top = label->GetH() + 2 * 4;
    EXPECT_EQ(label->GetL(), 4);
    EXPECT_EQ(label->GetT(), 4);
    EXPECT_EQ(AreaOf(1).top, top);
    EXPECT_EQ(AreaOf(2).top, top + 20);

    // A new caption reaches the label that is already there.
    group->SetCaption(cJXString("Other"));
    EXPECT_STREQ(label->GetCaption().ToChar(), "Other");
    EXPECT_TRUE(group->SetOptGrpFlag(cIHBWinOptGrp::OptGrpLabel, false));
    // The check waits for delivery, as the label may leave by a posted message. Its pointer is not
    // used after this.
    Deliver();
    EXPECT_FALSE(group->ChildExists(cHBWinOptGrp::kLabelID));
}
} // namespace

namespace
{
// Packed colours carry no alpha; drawn through a blending draw context they
// must still show.
TEST_F(OptionGroup, FillAndOutlineAreOpaqueThroughABlendingDrawContext)
{
    graphics->DrawThroughContext();
    main->SetBufferToDrawToRecursive();

    group->SetArea(0, 0, 40, 30);
    group->SetFlag(cIHBWin::AlphaBlend, true);
    group->SetOptGrpFlag(cIHBWinOptGrp::OptGrpFill, true);
    group->SetFillColorRGB(0x3366CC);
    group->SetOutlineColors(0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFFFF0000);
    main->SetBufferToDrawToRecursive();
    main->Plot();
    // The group covers (100, 100) to (140, 130) on the screen. The three points lie in the fill,
    // on the left edge, and on the bottom row 129, which takes the fourth outline colour.
    EXPECT_EQ(graphics->ScreenRGB(110, 110), 0x3366CCu);
    EXPECT_EQ(graphics->ScreenRGB(100, 110), 0x00FF00u);
    EXPECT_EQ(graphics->ScreenRGB(110, 129), 0xFF0000u);
}
} // namespace
