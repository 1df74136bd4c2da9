/*
 * Opens the sub-budget dialog on fake departments, stations and schools and checks its rows,
 * totals, scrolling, sliders and ways of closing. Tests fill the fakes first, since the dialog
 * builds its rows from them when it opens. Opened on a group, it lists departments with their line
 * items; opened on a department, it lists that department's buildings. Click and Release then act
 * on controls by ID, and the outcome is read from captions and visibility or from the values
 * written back into the fakes. Control IDs are a base plus a slot, that is, a visible place and
 * not a row of the list.
 */
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMUI/Budget/VQMBudgetControls.h"
#include "VQMUI/tests/BudgetTestBed.h"

#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <tuple>

namespace
{
using SB = cVQMSubBudgetWindow;
using Item = cIVQMLineItem;
constexpr uint32 kOrdinary = 0x4A357B40;
// In this group a department gets a row of its own only with ideal funding above zero; its items
// are listed either way.
constexpr uint32 kSparse = 0xEA597195;
// The tests open the dialog on this ID or the next to list buildings, and give the department the
// purpose that goes with it: kFirePurpose for stations, kSchoolPurpose for schools.
constexpr uint32 kFireDepartment = 0x28F55A9F;
constexpr uint32 kSchoolDepartment = 0x09188F4C;
constexpr uint32 kSchoolPurpose = 0xEA5654B6;
// Paired with a school's building in the budget's set, this gives that school its second slider.
constexpr uint32 kSecondSchoolPurpose = 0x4A5654BA;
constexpr uint32 kFirePurpose = 0xEA567BC3;

struct SubBudgetWindow : BudgetTestBed
{
    // The expense section's first text ID when the group earns nothing.
    static constexpr uint32 kExpenseFirst = SB::kFirstTextID;
    // A slot's amount text in the expense section of such a group.
    static constexpr uint32 ExpenseAmount(uint32 slot) { return kExpenseFirst + 2 + 3 * slot + 1; }

    // Departments of the ordinary group, each with one expense item; their
    // total expenses are 10, 20, 30, ...
    void AddExpenseDepartments(uint32 count)
    {
        // Each department yields exactly one row, so the count passed is also the number of rows.
        // The expenses add up to 10 times 1 + 2 + ... + count: 780 for twelve departments.
        for (uint32 index = 0; index < count; ++index)
        {
            cFakeDepartment& department = budget.AddDepartment(kOrdinary, 0x1000 + index);
            department.mExpenses = 10 * (index + 1);
            department.Add(200, Item::kLineItemTypeFollowsFunding,
                           0); // not a row: ID above 100, nothing spent
        }
    }
    // Buildings that outlive the dialogs.
    std::vector<cFakeBuilding*> MakeBuildings(size_t count)
    {
        // Only the pointers are returned; the buildings stay in the fixture, so the returned
        // vector may be a temporary.
        std::vector<cFakeBuilding*> made;
        for (size_t index = 0; index < count; ++index)
            made.push_back(&buildings.emplace_back());
        return made;
    }
    // A deque leaves its elements in place when it grows at the end, so pointers from an earlier
    // call stay valid. A vector could move the buildings and leave departments pointing at
    // nothing.
    std::deque<cFakeBuilding> buildings;
};
} // namespace

TEST_F(SubBudgetWindow, IncomeSectionListsDepartmentRowsBeforeTheirItemsAndTotalsTheDepartments)
{
    for (uint32 index = 0; index < 3; ++index)
    {
        cFakeDepartment& department = budget.AddDepartment(kOrdinary, 0x2000 + index);
        department.mIncome = 1000 * (index + 1);
        department.Add(1, Item::kLineItemTypeKeepsExpenses, 7);
        department.Add(2, Item::kLineItemTypeKeepsExpenses, 0); // ID below 101: shown with nothing earned
        department.Add(300, Item::kLineItemTypeKeepsExpenses, 0).mFlags = 1; // neither: no row
        department.Add(4, Item::kLineItemTypeKeepsExpenses, 5).mFlags = 0;   // not to be displayed
    }
    cJXAutoRefCount<SB> dialog = Open(kOrdinary);
    ASSERT_TRUE(dialog->IsInitialised());
    // Three rows for each of the three departments: its own, item 1 because it earned 7, and item
    // 2 because of its low ID. Items 300 and 4 drop out.
    EXPECT_EQ(dialog->GetRowCount(false), 9u);
    // Nothing is spent here, so the expense section stays empty.
    EXPECT_EQ(dialog->GetRowCount(true), 0u);
    EXPECT_EQ(dialog->GetRunningTotal(), 6000); // the departments' income, not the items'
    cIHBWin* background = dialog->GetBackground();
    // Headings take the first two IDs; rows three each: department, item, item.
    const uint32 firstRow = SB::kFirstTextID + 2;
    EXPECT_EQ(Caption(background, firstRow), "department");
    EXPECT_EQ(Caption(background, firstRow + 3), "item");
    // Three rows of three text IDs lie between the first department's caption and the second's.
    EXPECT_EQ(Caption(background, firstRow + 9), "department");
    // Both scroll buttons stay hidden with nine rows.
    EXPECT_FALSE(Shown(Window(), SB::kFirstUp));
    EXPECT_FALSE(Shown(Window(), SB::kFirstDown));
}

TEST_F(SubBudgetWindow, SparseGroupGivesNoDepartmentRowWithoutIdealFundingYetShowsItsItems)
{
    cFakeDepartment& idle = budget.AddDepartment(kSparse, 0x3000, "idle");
    // Zero ideal funding is what costs this department its own row; busy keeps the fake's default.
    idle.mIdeal = 0;
    idle.Add(1, Item::kLineItemTypeFollowsFunding, 50);
    cFakeDepartment& busy = budget.AddDepartment(kSparse, 0x3001, "busy");
    busy.Add(1, Item::kLineItemTypeFollowsFunding, 50);
    cJXAutoRefCount<SB> dialog = Open(kSparse);
    ASSERT_EQ(dialog->GetRowCount(true), 3u); // idle's item, busy's row and item
    cIHBWin* background = dialog->GetBackground();
    // After two heading IDs each row takes three, so row 0 begins at +2 and row 1 at +5.
    EXPECT_EQ(Caption(background, kExpenseFirst + 2), "item");
    EXPECT_EQ(Caption(background, kExpenseFirst + 5), "busy");
    // Only busy's department row carries a slider that can be seen.
    EXPECT_FALSE(Shown(Window(), SB::kSliderBase + 0));
    // Sliders are numbered by slot: 0 is idle's item, 1 busy's own row and 2 busy's item.
    EXPECT_TRUE(Shown(Window(), SB::kSliderBase + 1));
    EXPECT_FALSE(Shown(Window(), SB::kSliderBase + 2));
}

TEST_F(SubBudgetWindow, ScrollingTwelveRowsShowsThemFromTheThirdAndKeepsTheTotal)
{
    AddExpenseDepartments(12);
    cJXAutoRefCount<SB> dialog = Open(kOrdinary);
    // Three rows more than the nine slots can show, so the section starts at the top with only its
    // down button visible.
    ASSERT_EQ(dialog->GetRowCount(true), 12u);
    const int64 total = dialog->GetRunningTotal();
    EXPECT_EQ(total, 780);
    EXPECT_TRUE(Shown(Window(), SB::kSecondDown));
    EXPECT_FALSE(Shown(Window(), SB::kSecondUp));

    Click(*dialog, SB::kSecondDown);
    // One press moves by two rows. The nine slots now hold rows 3 to 11.
    EXPECT_EQ(dialog->GetScrollOffset(true), 2u);
    EXPECT_TRUE(Shown(Window(), SB::kSecondDown)); // the twelfth row is still below
    EXPECT_TRUE(Shown(Window(), SB::kSecondUp));
    cJXString money;
    VQMMakeMoneyString(30, money);
    // Slot 0 now holds the department at index 2, whose expenses are 10 * 3 = 30.
    EXPECT_EQ(Caption(dialog->GetBackground(), ExpenseAmount(0)), money.ToChar()); // the third department
    // The total covers all rows, not just the visible ones, so redrawing the slots must not add to
    // it again.
    EXPECT_EQ(dialog->GetRunningTotal(), total);

    Click(*dialog, SB::kSecondUp);
    EXPECT_EQ(dialog->GetScrollOffset(true), 0u);
    EXPECT_FALSE(Shown(Window(), SB::kSecondUp));
    EXPECT_TRUE(Shown(Window(), SB::kSecondDown));
}

TEST_F(SubBudgetWindow, TenRowsScrolledDownClearTheSlotBelowTheLast)
{
    AddExpenseDepartments(10);
    cJXAutoRefCount<SB> dialog = Open(kOrdinary);
    Click(*dialog, SB::kSecondDown);
    // The step is two even though one would bring the tenth row into view, so rows 3 to 10 fill
    // slots 0 to 7 and slot 8 has no row.
    EXPECT_EQ(dialog->GetScrollOffset(true), 2u);
    EXPECT_FALSE(Shown(Window(), SB::kSecondDown));
    // Left alone, slot 8 would still show the amount of the ninth row, which has moved up to slot
    // 6.
    EXPECT_EQ(Caption(dialog->GetBackground(), ExpenseAmount(8)), "");
    EXPECT_FALSE(Shown(Window(), SB::kSliderBase + 8));
}

TEST_F(SubBudgetWindow, ReleasedSliderSetsFundingOnceAndRestoreButtonPutsBackTheOpeningFunding)
{
    AddExpenseDepartments(1);
    cFakeDepartment& department = *budget.mDepartments.front();
    // Set before the dialog opens, because the restore button returns to the funding found at that
    // moment.
    department.mFunding = VQMPercentage(0.9f);
    cJXAutoRefCount<SB> dialog = Open(kOrdinary);
    // Slider values are whole percent, so 120 becomes a fraction of 1.2.
    Release(*dialog, SB::kSliderBase, 120);
    EXPECT_FLOAT_EQ(department.mFunding.GetFraction(), 1.2f);
    EXPECT_EQ(department.mFundingChanges, 1); // the update's SetValue starts no change
    Click(*dialog, SB::kRestoreButton);
    EXPECT_FLOAT_EQ(department.mFunding.GetFraction(), 0.9f);
}

TEST_F(SubBudgetWindow, NoMaximumHidesTheMarkerAndFixedFundingHidesTheSlider)
{
    AddExpenseDepartments(2);
    // The two departments separate the cases: a maximum of zero takes away the marker but leaves
    // the slider, while fixed funding takes away both.
    budget.mDepartments[0]->mMaximum = VQMPercentage(0.0f);
    budget.mDepartments[1]->mbFixed = true;
    cJXAutoRefCount<SB> dialog = Open(kOrdinary);
    EXPECT_FALSE(Shown(Window(), SB::kMarkerBase + 0));
    EXPECT_TRUE(Shown(Window(), SB::kSliderBase + 0));
    EXPECT_FALSE(Shown(Window(), SB::kMarkerBase + 1));
    EXPECT_FALSE(Shown(Window(), SB::kSliderBase + 1));
    Click(*dialog, SB::kSecondDown); // an update keeps them so
    EXPECT_FALSE(Shown(Window(), SB::kMarkerBase + 0));
    EXPECT_FALSE(Shown(Window(), SB::kSliderBase + 1));
}

// Fundings come from the saved city: any float is held to the sliders'
// whole-number range.
TEST_F(SubBudgetWindow, FundingsBeyondTheSlidersRangeAreHeldToIt)
{
    // In percent the first department's values lie far above what an int32 can hold, and the
    // second's maximum is a tiny fraction that comes out as 0.
    AddExpenseDepartments(2);
    budget.mDepartments[0]->mMaximum = VQMPercentage(1e30f);
    budget.mDepartments[0]->mFunding = VQMPercentage(1e30f);
    budget.mDepartments[1]->mMaximum = VQMPercentage(1e-30f);
    cJXAutoRefCount<SB> dialog = Open(kOrdinary);
    cJXAutoRefCount<cIHBWinSlider> huge = nVQMBudgetControls::Find<cIHBWinSlider>(Window(), SB::kSliderBase);
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->GetMaximumValue(), INT32_MAX);
    EXPECT_EQ(huge->GetValue(), INT32_MAX);
    cJXAutoRefCount<cIHBWinSlider> tiny =
        nVQMBudgetControls::Find<cIHBWinSlider>(Window(), SB::kSliderBase + 1);
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->GetMaximumValue(), 0);
    // The fraction is cut towards zero (-2.7 gives -2), values outside the range go to its nearer
    // end, and not-a-number gives 0. A plain cast is undefined in C++ for a value that does not
    // fit and for not-a-number, so these cases must be sorted out before it.
    for (const auto& [value, truncated] :
         {std::pair{1e30, INT32_MAX}, {-1e30, INT32_MIN}, {std::nan(""), 0}, {-2.7, -2}, {87.4, 87}})
        EXPECT_EQ(nVQMBudgetControls::TruncatedInt(value), truncated) << value;
}

TEST_F(SubBudgetWindow, NothingToListGivesTheEmptyWindowWhateverIsMissing)
{
    // No group at all, a group without rows, a department ID without a
    // department.
    for (uint32 department : {0u, 0u, 0x7777u})
    {
        // The rounds differ by what the previous one left behind. The first finds no group, the
        // second finds the group with department 0x5000, which has nothing to list, and the third
        // asks for a department ID that was not added.
        cJXAutoRefCount<SB> dialog = Open(kOrdinary, 0, department);
        // Having nothing to show still counts as a successful start: the dialog builds a small
        // window with a close box.
        EXPECT_TRUE(dialog->IsInitialised());
        EXPECT_EQ(Window()->GetW(), 300);
        EXPECT_TRUE(Window()->GetChildWindowFromIDRecursive(SB::kEmptyCloseBox));
        // Closes this round's dialog before the next one is opened.
        Click(*dialog, SB::kEmptyCloseArea);
        budget.AddDepartment(kOrdinary, 0x5000);
    }
}

TEST_F(SubBudgetWindow, InitialisingTwiceBuildsOnceAndEveryCloseResumesItsOwnPause)
{
    AddExpenseDepartments(1);
    cJXAutoRefCount<SB> dialog = Open(kOrdinary);
    EXPECT_EQ(simulator.mPauses, 1);
    const uint32 children = dialog->GetBackground()->GetChildCount();
    // A repeated call reports success but adds neither children nor a second pause. One extra
    // pause would be left over after closing, which resumes only once.
    EXPECT_TRUE(dialog->on_init(Window()));
    EXPECT_EQ(dialog->GetBackground()->GetChildCount(), children);
    EXPECT_EQ(simulator.mPauses, 1);
    dialog->DestroySubBudgetWindow();
    EXPECT_EQ(simulator.mPauses, 0);

    // A dialog that never initialised resumes nothing.
    cJXAutoRefCount<SB> unopened(new SB);
    // A resume without a pause of its own would take the count from 0 to -1.
    unopened->DestroySubBudgetWindow();
    EXPECT_EQ(simulator.mPauses, 0);
}

TEST_F(SubBudgetWindow, EscapeClosesAndReturnOrF4CloseOnlyWithTheModifier)
{
    AddExpenseDepartments(1);
    cJXAutoRefCount<SB> dialog = Open(kOrdinary);
    // 0x1B is Escape, 0x0D Return and 0x73 F4. Escape needs no modifier, the other two need the 4,
    // and a letter does not close even with it.
    const struct
    {
        uint32 key;
        uint32 modifiers;
        bool closes;
    } cases[] = {{0x1B, 0, true},  {0x0D, 0, false}, {0x0D, 4, true},
                 {0x73, 0, false}, {0x73, 4, true},  {'a', 4, false}};
    // One dialog takes all six keys and is not reopened after a closing one, so the answer has to
    // depend on the key and modifier alone.
    for (const auto& entry : cases)
        EXPECT_EQ(dialog->DoWinMsg(Window(), cHBMessage::KeyDown, entry.key, entry.modifiers, 0),
                  entry.closes)
            << entry.key << " " << entry.modifiers;
}

TEST_F(SubBudgetWindow, RightAlignedTextEndsAtItsXWhateverItsLength)
{
    for (const char* text : {"1", "12345", "a much longer caption"})
    {
        // The value returned is not the label's width but 1000 less it: a label 60 wide gives 940.
        const int32 width = SB::add_text(parent, 0x77, 200, 10, cJXString(text), 6, kDefaultFontID, 0, 0, 0);
        cIHBWin* label = parent->GetChildWindowFromID(0x77);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetW(), 1000 - width);
        // The x passed in is the right edge here, so a longer text moves the left edge and not
        // this one.
        EXPECT_EQ(label->GetR(), 200) << text;
        // The ID is used again in the next round, where the lookup must not find this label.
        parent->ChildDelete(label);
    }
}

TEST_F(SubBudgetWindow, FixedWidthControlsStandAtTheirPlaceWithOrWithoutTheirFont)
{
    // An ID for which no font is expected, so that the controls have to be placed without one.
    constexpr int kMissingFontID = 0x5E5E5E5E;
    for (const int font : {kDefaultFontID, kMissingFontID})
    {
        // The numbers after the ID are left, top and width; the same three are expected back
        // whether or not the font is found.
        SB::add_fixed_text(parent, 0x78, 150, 40, 190, cJXString("Funding"), 3, font, 0, 0, 0);
        SB::add_text_button(parent, 0x79, 21, 70, 177, cJXString("Station"), 1, font, 0, 0, 0);
        for (const auto& [id, x, y, width] :
             {std::tuple{0x78u, 150, 40, 190}, std::tuple{0x79u, 21, 70, 177}})
        {
            cIHBWin* control = parent->GetChildWindowFromID(id);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->GetL(), x) << font;
            EXPECT_EQ(control->GetT(), y) << font;
            EXPECT_EQ(control->GetW(), width) << font;
            // No height is passed in, so a missing font must not leave the control with a height
            // of zero, which could not be seen.
            EXPECT_GT(control->GetH(), 0) << font;
            parent->ChildDelete(control);
        }
    }
}

TEST_F(SubBudgetWindow, FireDepartmentShowsOneSliderPerStationAndEfficiencyInWholePercent)
{
    cFakeDepartment& department = budget.AddDepartment(kOrdinary, kFireDepartment);
    department.mPurpose = kFirePurpose;
    std::vector<cFakeBuilding*> stations = MakeBuildings(3);
    const float efficiencies[3] = {0.874f, 0.05f, 1.0f};
    for (size_t index = 0; index < stations.size(); ++index)
    {
        // The department lists the building, while the fire fake keeps the station's figures under
        // the same building's pointer. Both entries are needed for a row with values.
        department.mBuildings.push_back(stations[index]->Holder());
        fire.mStations[stations[index]].efficiency = efficiencies[index];
    }
    cJXAutoRefCount<SB> dialog = Open(0, 0, kFireDepartment);
    ASSERT_EQ(dialog->GetRowCount(true), 3u);
    // Percentages are whole numbers padded to two places: 0.874 gives 87%, 0.05 gives 5% with a
    // space before it, and 100% simply takes one place more.
    const char* expected[3] = {"87%", " 5%", "100%"};
    for (uint32 slot = 0; slot < 3; ++slot)
    {
        EXPECT_TRUE(Shown(Window(), SB::kFirstSliderBase + slot));
        // The second slider is for schools, so stations leave it hidden in every slot.
        EXPECT_FALSE(Shown(Window(), SB::kSecondSliderBase + slot));
        // Each slot has three IDs from this base: the name button, the efficiency and then the
        // amount.
        EXPECT_EQ(Caption(dialog->GetBackground(), SB::kNameButtonBase + 1 + 3 * slot), expected[slot]);
        // The test gives the stations no name, so the button shows the dialog's text for that
        // case.
        EXPECT_EQ(Caption(Window(), SB::kNameButtonBase + 3 * slot), "Error: No name");
    }
    // The name column's heading stands over the name buttons.
    cIHBWin* heading = dialog->GetBackground()->GetChildWindowFromID(SB::kFirstTextID);
    cIHBWin* name = Window()->GetChildWindowFromIDRecursive(SB::kNameButtonBase);
    ASSERT_TRUE(heading && name);
    EXPECT_EQ(heading->GetL(), name->GetL());
    EXPECT_EQ(heading->GetR(), name->GetR());
    Release(*dialog, SB::kFirstSliderBase + 1, 50);
    // Slider 1 belongs to the second station, and its 50 percent is written to that station as
    // 0.5.
    EXPECT_FLOAT_EQ(fire.mStations[stations[1]].funding, 0.5f);
    Click(*dialog, SB::kRestoreButton);
    // This test never sets the funding, so 1.0 is what the station had when the dialog opened.
    EXPECT_FLOAT_EQ(fire.mStations[stations[1]].funding, 1.0f);
}

TEST_F(SubBudgetWindow, SchoolSlidersWriteBothFractionsAndShowTheSecondOnlyWithItsItem)
{
    cFakeDepartment& department = budget.AddDepartment(kOrdinary, kSchoolDepartment);
    department.mPurpose = kSchoolPurpose;
    std::vector<cFakeBuilding*> schools = MakeBuildings(2);
    for (cFakeBuilding* school : schools)
    {
        department.mBuildings.push_back(school->Holder());
        cIVQMResidentialSimulator::tQueryData& data = residents.mSchools[school];
        // At these figures a school costs 100 * 1.0 for staff and 50 * 0.6 = 30 for vehicles.
        data.staffLocalFunding = 1.0f;
        data.staffMonthlyCost = 100;
        data.vehicleLocalFunding = 0.6f;
        data.vehicleMonthlyCost = 50;
    }
    // Only the second school gets the extra item. The vehicle figures are the same for both, so
    // the item alone decides whether the second slider shows.
    budget.mItemsForPurpose.insert({schools[1]->Holder(), kSecondSchoolPurpose});
    cJXAutoRefCount<SB> dialog = Open(0, 0, kSchoolDepartment);
    EXPECT_FALSE(Shown(Window(), SB::kSecondSliderBase + 0));
    EXPECT_TRUE(Shown(Window(), SB::kSecondSliderBase + 1));
    Release(*dialog, SB::kFirstSliderBase, 80);
    EXPECT_FLOAT_EQ(residents.mSchools[schools[0]].staffLocalFunding, 0.8f);
    // The first slider writes the staff fraction only; the vehicle fraction must come through the
    // same update unchanged.
    EXPECT_FLOAT_EQ(residents.mSchools[schools[0]].vehicleLocalFunding, 0.6f);
    // The first school now costs 100 * 0.8 = 80 for staff. Its vehicle cost of 30 counts although
    // its second slider is hidden, so the total is 240.
    EXPECT_EQ(dialog->GetRunningTotal(), (80 + 30) + (100 + 30));
}

TEST_F(SubBudgetWindow, TwelveBuildingsScrollAndTheYearlyTotalCoversAllOfThem)
{
    cFakeDepartment& department = budget.AddDepartment(kOrdinary, kFireDepartment);
    department.mPurpose = kFirePurpose;
    std::vector<cFakeBuilding*> stations = MakeBuildings(12);
    for (size_t index = 0; index < stations.size(); ++index)
    {
        department.mBuildings.push_back(stations[index]->Holder());
        // Costs of 1 to 12 add up to 78 and make each station recognisable by its amount.
        fire.mStations[stations[index]].cost = int32(index + 1);
    }
    // The second argument is 1 here and makes the amounts yearly, twelve times the monthly cost:
    // 12 * 78 = 936 in total.
    cJXAutoRefCount<SB> dialog = Open(0, 1, kFireDepartment);
    EXPECT_EQ(dialog->GetRunningTotal(), 12 * 78);
    Click(*dialog, SB::kSecondDown);
    EXPECT_EQ(dialog->GetScrollOffset(true), 2u);
    cJXString money;
    VQMMakeMoneyString(12 * 3, money); // the third station, yearly
    EXPECT_EQ(Caption(dialog->GetBackground(), SB::kNameButtonBase + 2), money.ToChar());
    // Scrolling changes which stations are shown, not which are counted.
    EXPECT_EQ(dialog->GetRunningTotal(), 12 * 78);
}

TEST_F(SubBudgetWindow, RowButtonOpensTheNestedDialogWhosePauseEndsWithIt)
{
    cFakeDepartment& department = budget.AddDepartment(kOrdinary, kFireDepartment);
    department.mExpenses = 10;
    // The department has an ordinary expense row in the group and, further down, a building of its
    // own for the nested dialog to list.
    department.Add(1, Item::kLineItemTypeFollowsFunding, 10);
    department.mPurpose = kFirePurpose;
    department.mBuildings.push_back(MakeBuildings(1).front()->Holder());
    cJXAutoRefCount<SB> dialog = Open(kOrdinary);
    EXPECT_TRUE(Shown(Window(), SB::kRowButtonBase));
    // No count taken inside the loop would be -1, so a nested dialog that was not run fails the
    // check below.
    int pausesInside = -1;
    // Takes the place of the nested dialog's modal loop: it notes the pauses while that dialog is
    // open and ends it at once. Capturing locals by reference works because the loop runs within
    // the click below.
    windows->modalLoop = [&](cIHBWin*)
    {
        pausesInside = simulator.mPauses;
        return uint64(SB::kEndResult);
    };
    Click(*dialog, SB::kRowButtonBase);
    // One pause from the outer dialog and one from the nested; after the nested one ends, only the
    // outer dialog's remains.
    EXPECT_EQ(pausesInside, 2);
    EXPECT_EQ(simulator.mPauses, 1);
    // The outer dialog must not keep a pointer to the nested window once that has ended.
    EXPECT_EQ(dialog->GetNestedWindow(), nullptr);
}
