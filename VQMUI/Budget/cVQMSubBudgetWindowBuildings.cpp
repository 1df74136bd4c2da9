/*
 * Lists a department's buildings one by one, each with one or two sliders for its local funding.
 * The department ID picks a table entry whose purpose decides which simulator is asked.
 * initIndividualBudget builds a limited set of slots once; updateIndividualBudget then reads the
 * buildings anew, fills the slots from the scroll offset on and totals the whole list.
 * ReadBuilding turns the simulators' fractions into percent for the sliders, and
 * SetOccupantFundingLevel turns percent back into fractions. Control IDs are computed from the
 * slot number, so building, filling and hiding have to use the same formulas.
 */
#include "HBFrame/HBWin/Controls/cIHBWinSlider.h"
#include "HBFrame/HBWin/Window/nsHBWinUtils.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMCameraControl.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"
#include "VQMSim/Protection/cIVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMUI/Budget/VQMBudgetControls.h"
#include "VQMUI/Budget/cVQMSubBudgetWindow.h"

#include <algorithm>
#include <cmath>
#include <list>

namespace
{
using namespace nVQMBudgetLook;
constexpr uint32 kRowImage = 0x2BFEB0CC;
constexpr uint32 kNameHeading = 0xAC04A30F;
constexpr uint32 kFirstSliderHeading = 0x4C04A321;
constexpr uint32 kInformationHeading = 0xCC04A330;
constexpr int kNameFont = int(0xAC0C7170);
constexpr int32 kNameColumnX = 21;
constexpr int32 kNameColumnWidth = 177;
constexpr int32 kFirstSliderX = 200;
constexpr int32 kSecondSliderX = 305;
constexpr int32 kBuildingSliderWidth = 90;
constexpr const char* kNoName = "Error: No name";

constexpr uint32 kSchoolPurpose = 0xEA5654B6;
constexpr uint32 kHospitalPurpose = 0xCA565486;
constexpr uint32 kPolicePurpose = 0x0A567BAA;
constexpr uint32 kFirePurpose = 0xEA567BC3;
constexpr uint32 kPowerPurpose = 0xCA58E540;

// One kind of department whose buildings are funded singly. A secondPurpose of 0 means that its
// buildings have one slider, and FillBuildingSlot then keeps the second one hidden.
struct DepartmentEntry
{
    // Either ID leads to this entry. A kind with a single ID repeats it, since a 0 in the spare
    // place would match a department ID of 0.
    uint32 departments[2];
    uint32 firstPurpose;
    uint32 secondPurpose;
    uint32 title;
    // With 0 no text is loaded, and the heading over the second slider stays empty.
    uint32 secondHeading;
};
constexpr DepartmentEntry kDepartments[] = {
    {{0x09188F4C, 0x4A538CC6}, kSchoolPurpose, 0x4A5654BA, 0x6C04A35E, 0x0C04A37A},
    {{0x09188F42, 0xAA538CB3}, kHospitalPurpose, 0xEA56549E, 0x4C04A355, 0x6C04A36E},
    {{0xA2963983, 0xA2963984}, kPolicePurpose, 0, 0x8C04A34B, 0},
    {{0x28F55A9F, 0x28F55A9F}, kFirePurpose, 0, 0x4C04A33A, 0},
    {{0x8910BC8A, 0x8910BC8A}, kPowerPurpose, 0, 0x2C04A366, 0},
};

// Returns null for a department that is not in the table. initIndividualBudget then leaves both
// purposes at 0, asks for no buildings and shows the empty window.
const DepartmentEntry* FindDepartmentEntry(uint32 departmentID)
{
    for (const DepartmentEntry& entry : kDepartments)
        if (entry.departments[0] == departmentID || entry.departments[1] == departmentID)
            return &entry;
    return nullptr;
}

// The result is empty when building is null or does not offer the occupant interface, so callers
// test it before use. It holds a reference for as long as the caller keeps it.
cJXAutoRefCount<cIVQMOccupant> OccupantOf(cIKZPropertyHolder* building)
{
    cJXAutoRefCount<cIVQMOccupant> occupant;
    if (building)
        building->QueryInterface(cIVQMOccupant::kIID, occupant.AsPPVoidParam());
    return occupant;
}

// A cost at a funding fraction, rounded: the product in single precision,
// the half in double, kept in 64 bits so that no cost wraps.
int64 FundedCost(float cost, float fraction)
{
    const float product = cost * fraction;
    // Adding a half and cutting off the fraction rounds a positive cost to the nearest whole: 101
    // at a fraction of 0.5 is 50.5, becomes 51.0 and stays 51.
    const double rounded = std::trunc(double(product) + 0.5);
    // Infinity and NaN have no integer value, and converting them would be undefined, so they
    // count as no cost. The clamp below does the same duty for finite values, as 9.0e18 still fits
    // in an int64.
    if (!std::isfinite(rounded))
        return 0;
    return int64(std::clamp(rounded, -9.0e18, 9.0e18));
}

// Shared by police and fire stations. The efficiency text is written in either case, 0.5 giving
// "50%", but first and amount are touched only if funded is true; otherwise they keep the zeros
// that ReadBuilding put there.
void StationValues(float efficiency, bool funded, int32 cost, const VQMPercentage& funding, float& first,
                   int64& amount, cJXString& information)
{
    information.Sprintf("%2.0f%%", double(efficiency * 100.0f));
    if (!funded)
        return;
    first = funding.GetFraction() * 100.0f;
    amount = FundedCost(float(cost), funding.GetFraction());
}

// Finds where 100 percent lies on a slider that runs from 0 to the department's maximum. A maximum
// of zero or less has no such place and would divide by zero, so the slider's own left edge is
// returned and shown is false.
int32 SlotMarkerX(const VQMPercentage& maximum, int32 sliderX, bool& shown)
{
    const float scale = maximum.GetFraction() * 100.0f;
    shown = scale > 0.0f;
    if (!shown)
        return sliderX;
    // The 9000 is the slider width of 90 times 100 percent. With a maximum of 150 percent the
    // quotient is 60, two thirds along the slider, less kMarkerShift to place the image. A tiny
    // maximum makes the quotient huge, hence the upper bound before the conversion to int.
    return nVQMBudgetControls::TruncatedInt(
        std::min(std::trunc(9000.0f / scale - float(kMarkerShift)) + double(sliderX), kFarthestMarker));
}
} // namespace

// Levels come back in percent and amount is the cost for one month; updateIndividualBudget turns
// it into a yearly one where needed. Which simulator answers depends on mFirstPurpose, so
// initIndividualBudget must have set it before.
void cVQMSubBudgetWindow::ReadBuilding(cIKZPropertyHolder* building, float& first, float& second,
                                       int64& amount, cJXString& information) const
{
    // Cleared before anything can fail: a missing occupant, simulator or answer just leaves the
    // function, and the row then shows zeros and no information.
    first = second = 0.0f;
    amount = 0;
    information.Resize(0);
    cJXAutoRefCount<cIVQMOccupant> occupant = OccupantOf(building);
    if (!occupant)
        return;
    switch (mFirstPurpose)
    {
    case kPolicePurpose:
    case kFirePurpose:
    {
        int32 cost = 0;
        VQMPercentage funding;
        if (mFirstPurpose == kPolicePurpose && WL::spPoliceSim)
        {
            const bool funded = WL::spPoliceSim->GetStationFunding(occupant, &cost, &funding);
            StationValues(WL::spPoliceSim->GetStationEfficiency(occupant), funded, cost, funding, first,
                          amount, information);
        }
        else if (mFirstPurpose == kFirePurpose && WL::spFireProtectionSim)
        {
            const bool funded = WL::spFireProtectionSim->GetStationFunding(occupant, &cost, &funding);
            StationValues(WL::spFireProtectionSim->GetStationEfficiency(occupant), funded, cost, funding,
                          first, amount, information);
        }
        break;
    }
    case kPowerPurpose:
    {
        cIVQMPowerSimulator* power = WL::spPowerSim;
        if (!power)
            break;
        uint32 current = 0, delivered = 0;
        // A failed query may have written one of the two, so both are set back and the text reads
        // "0/0".
        if (!power->GetOccupantPowerProduced(occupant, current, delivered))
            current = delivered = 0;
        information.Sprintf("%d/%d", int(delivered), int(current));
        VQMPercentage funding;
        if (power->GetPowerPlantFundingPercentage(occupant, funding))
        {
            first = funding.GetFraction() * 100.0f;
            int64 cost = 0;
            // The slider level above is kept even if no cost is known; the amount then stays 0.
            if (power->GetMonthlyPowerGenerationCost(occupant, cost))
                amount = FundedCost(float(cost), funding.GetFraction());
        }
        break;
    }
    case kSchoolPurpose:
    case kHospitalPurpose:
    {
        cIVQMResidentialSimulator* residents = WL::spResidentialSim;
        cIVQMResidentialSimulator::tQueryData data;
        const bool school = mFirstPurpose == kSchoolPurpose;
        if (!residents || !(school ? residents->GetSchoolQueryData(occupant, data)
                                   : residents->GetHospitalQueryData(occupant, data)))
            break;
        uint32 capacity = 0, staff = 0;
        residents->EstimateCurrentOccupantCapacity(occupant, capacity, staff);
        information.Sprintf("%d/%d", int(data.served), int(capacity));
        first = data.staffLocalFunding * 100.0f;
        second = data.vehicleLocalFunding * 100.0f;
        // Staff and vehicles are rounded apart and then added, so the sum can differ from rounding
        // once. Costs of 101 and 51, both at 0.5, give 51 and 26, together 77, where the joint
        // cost of 152 would give 76.
        amount = VQMAddMoney(FundedCost(float(data.staffMonthlyCost), data.staffLocalFunding),
                             FundedCost(float(data.vehicleMonthlyCost), data.vehicleLocalFunding));
        break;
    }
    default:
        break;
    }
}

// Builds the dialog in the order its layout needs: purposes and texts, the count of buildings, the
// frame, the headings, the slots from top to bottom, the total row, and last the buttons and the
// first fill.
void cVQMSubBudgetWindow::initIndividualBudget(cIHBWin* window)
{
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    cIVQMDepartmentBudget* department = budget ? budget->GetDepartmentBudget(mDepartmentID) : nullptr;
    // Reset first, so that a department without a table entry does not keep the purposes of one
    // shown earlier.
    mFirstPurpose = mSecondPurpose = 0;
    mIndividualTitle.Resize(0);
    mSecondSliderHeading.Resize(0);
    if (const DepartmentEntry* entry = FindDepartmentEntry(mDepartmentID))
    {
        mFirstPurpose = entry->firstPurpose;
        mSecondPurpose = entry->secondPurpose;
        VQMLoadString(mIndividualTitle, kBudgetTexts, entry->title, nullptr);
        if (entry->secondHeading)
            VQMLoadString(mSecondSliderHeading, kBudgetTexts, entry->secondHeading, nullptr);
    }
    std::list<cJXAutoRefCount<cIKZPropertyHolder>> buildings;
    if (department && mFirstPurpose)
        department->GetLocallyFundedItemsByPurpose(mFirstPurpose, buildings);
    mSecondRowCount = uint32(buildings.size());
    TakeGeometry(kRowImage);

    // No department behind the ID, or nothing it funds one by one.
    if (buildings.empty())
    {
        cJXString message;
        VQMLoadString(message, kBudgetTexts, kEmptyMessage, nullptr);
        SetEmptyWindow(window, mIndividualTitle, message);
        mbInitialised = true;
        return;
    }
    // The department is not null here, because the list can have been filled only through it.
    const VQMPercentage maximum = department->GetMaxAllowedFundingPercentage();
    // Only this many slots get controls; further buildings are reached by scrolling. The number is
    // kept in mSecondBuiltRows because the ID of the total depends on it.
    const uint32 built = std::min(mSecondRowCount, kVisibleRows);
    mSecondBuiltRows = built;
    SetupWindowIndiv(window, built);
    // Taken before the loop below moves mSecondRowY down, as the scroll buttons need the top of
    // the first slot.
    mSecondSectionTop = mSecondRowY;
    cIHBWin* background = GetBackground();
    add_text(background, kTitleID, 20, 8, mIndividualTitle, 0, kTitleFont, kText[0], kText[1], kText[2]);

    const int32 headingY = mSecondRowY - mRowHeight;
    cJXString heading;
    VQMLoadString(heading, kBudgetTexts, kNameHeading, nullptr);
    add_text(background, kFirstTextID, 21, headingY, heading, 3, kHeadingFont, kText[0], kText[1], kText[2]);
    // Centred over the name column, as the other headings are over theirs;
    // in the wide window that add_text makes it would stand over the
    // information column.
    if (cIHBWin* nameHeading = background ? background->GetChildWindowFromID(kFirstTextID) : nullptr)
        nameHeading->SetArea(kNameColumnX, headingY, kNameColumnX + kNameColumnWidth,
                             headingY + nameHeading->GetH());
    VQMLoadString(heading, kBudgetTexts, kFirstSliderHeading, nullptr);
    // The box runs from 150 to 340, so its middle, 245, is that of the first slider: 200 plus half
    // of 90. The second heading meets 350 and the information heading 460 in the same way. Moving
    // a column means moving its heading with it.
    add_fixed_text(background, kFirstTextID + 1, 150, headingY, 190, heading, 3, kHeadingFont, kText[0],
                   kText[1], kText[2]);
    add_fixed_text(background, kFirstTextID + 2, 255, headingY, 190, mSecondSliderHeading, 3, kHeadingFont,
                   kText[0], kText[1], kText[2]);
    VQMLoadString(heading, kBudgetTexts, kInformationHeading, nullptr);
    add_fixed_text(background, kFirstTextID + 3, 350, headingY, 220, heading, 3, kHeadingFont, kText[0],
                   kText[1], kText[2]);
    add_fixed_text(background, kFirstTextID + 4, 470, headingY, 135, mS4, 6, kHeadingFont, kText[0], kText[1],
                   kText[2]);
    mRunningTotal = 0;

    const int sliderMaximum = nVQMBudgetControls::TruncatedInt(maximum.GetFraction() * 100.0f);
    cJXString empty;
    for (uint32 slot = 0; slot < built; ++slot)
    {
        const int32 y = mSecondRowY;
        bool marker = false;
        // Each slot takes three IDs in a row: the name button, the information text and the
        // amount. Slot 2 has kNameButtonBase + 6, + 7 and + 8. Captions stay empty until the
        // update at the end.
        add_text_button(window, kNameButtonBase + 3 * slot, kNameColumnX, y, kNameColumnWidth, empty, 1,
                        kNameFont, kText[0], kText[1], kText[2]);
        add_Bitmap(kMarkerImage, SlotMarkerX(maximum, kFirstSliderX, marker), y, window,
                   kMarkerBase + 2 * slot);
        add_slider(window, kFirstSliderBase + slot, kFirstSliderX, y, kBuildingSliderWidth, 1, 0,
                   sliderMaximum, 0);
        add_Bitmap(kMarkerImage, SlotMarkerX(maximum, kSecondSliderX, marker), y, window,
                   kMarkerBase + 2 * slot + 1);
        add_slider(window, kSecondSliderBase + slot, kSecondSliderX, y, kBuildingSliderWidth, 1, 0,
                   sliderMaximum, 0);
        add_fixed_text(background, kNameButtonBase + 1 + 3 * slot, 400, y, 120, empty, 3, kRowFont, kText[0],
                       kText[1], kText[2]);
        add_fixed_text(background, kNameButtonBase + 2 + 3 * slot, 520, y, 85, empty, 6, kRowFont, kText[0],
                       kText[1], kText[2]);
        // Clicks and slider moves are to arrive at the dialog window. The two texts of the slot
        // are not in the list, as nothing is chosen through them.
        for (uint32 id : {kNameButtonBase + 3 * slot, kFirstSliderBase + slot, kSecondSliderBase + slot})
            if (cIHBWin* control = window->GetChildWindowFromIDRecursive(id))
                control->SetNotificationTarget(window);
        mSecondRowY += mRowHeight;
    }
    // The total row always lies an odd number of rows below the first slot: three slots put it at
    // 3, four slots at 5.
    if (built % 2 == 0)
        mSecondRowY += mRowHeight;
    add_text(background, kNameButtonBase + 3 * built, 345, mSecondRowY, mS5, 0, kHeadingFont, kText[0],
             kText[1], kText[2]);
    // This ID, one past the label's, is computed again from mSecondBuiltRows when the total is
    // written.
    add_fixed_text(background, kNameButtonBase + 3 * built + 1, 520, mSecondRowY, 85, empty, 6, kHeadingFont,
                   kExpense[0], kExpense[1], kExpense[2]);
    AddBottomButtons(window, kKeepButton);
    AddScrollButtons(window, kSecondUp, kSecondDown, mSecondSectionTop, mSecondRowCount > kVisibleRows);
    // Comes after the controls exist, since it finds them by ID. The true also records the present
    // levels for a later restore.
    updateIndividualBudget(window, true);
    mbInitialised = true;
}

// Asks the department for its buildings each time, so the rows follow what has been built or
// removed since. The total covers the whole list, not just the rows in view.
void cVQMSubBudgetWindow::updateIndividualBudget(cIHBWin* window, bool first)
{
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    cIVQMDepartmentBudget* department = budget ? budget->GetDepartmentBudget(mDepartmentID) : nullptr;
    std::list<cJXAutoRefCount<cIKZPropertyHolder>> buildings;
    if (department && mFirstPurpose)
        department->GetLocallyFundedItemsByPurpose(mFirstPurpose, buildings);
    mSecondRowCount = uint32(buildings.size());
    // No more slots than there are buildings, visible rows or slots built at opening, since a
    // later list may be longer than the first.
    const uint32 limit = std::min({mSecondRowCount, kVisibleRows, mSecondBuiltRows});
    mRunningTotal = 0;
    if (first)
        mIndividualRestoreList.clear();
    uint32 index = 0;
    uint32 slot = 0;
    for (const cJXAutoRefCount<cIKZPropertyHolder>& building : buildings)
    {
        float firstLevel = 0.0f, secondLevel = 0.0f;
        int64 amount = 0;
        cJXString information;
        ReadBuilding(building, firstLevel, secondLevel, amount, information);
        // Recorded on the opening pass alone; a later pass would overwrite the old levels with
        // those the player has just set.
        if (first)
            mIndividualRestoreList.push_back(IndividualRestoreInfo{building, firstLevel, secondLevel});
        // Done before the amount is both shown and added, so the rows and the total speak of the
        // same period: 200 a month becomes 2400.
        if (mPeriod == 1)
            amount = VQMMultiplyMoney(amount, 12);
        // With twelve buildings, eight slots and an offset of 2, buildings 2 to 9 fill slots 0 to
        // 7, while the other four are only counted in the total.
        if (slot < limit && index >= mSecondScrollOffset)
        {
            FillBuildingSlot(window, slot, building, firstLevel, secondLevel, amount, information);
            ++slot;
        }
        mRunningTotal = VQMAddMoney(mRunningTotal, amount);
        ++index;
    }
    // Scrolled to the end, the list can run out first: nine buildings at offset 2 fill seven of
    // eight slots, and the eighth is hidden.
    for (; slot < limit; ++slot)
        HideBuildingSlot(window, slot);
    cJXString total;
    nVQMBudgetControls::MoneyText(mRunningTotal, total);
    nsHBWinUtils::SetWindowCaption(window, kNameButtonBase + 3 * mSecondBuiltRows + 1, total);
}

// Slots are reused as the list scrolls, so everything that depends on the building is set again
// here, including visibility and the link from control to building.
void cVQMSubBudgetWindow::FillBuildingSlot(cIHBWin* window, uint32 slot, cIKZPropertyHolder* building,
                                           float first, float second, int64 amount,
                                           const cJXString& information)
{
    cJXString name;
    cJXAutoRefCount<cIVQMBuildingOccupant> occupant;
    if (!building || !building->QueryInterface(cIVQMBuildingOccupant::kIID, occupant.AsPPVoidParam()) ||
        !occupant->GetName(name))
        name = cJXString(kNoName);
    cIVQMBudgetSimulator::BudgetItem item;
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    // The department having a second purpose is not enough; this building must have a budget item
    // for it too, or its second slider and marker are hidden.
    const bool secondWanted =
        mSecondPurpose != 0 && budget && budget->GetBudgetItemForPurpose(building, mSecondPurpose, item);
    const uint32 nameID = kNameButtonBase + 3 * slot;
    const uint32 firstSlider = kFirstSliderBase + slot;
    const uint32 secondSlider = kSecondSliderBase + slot;
    for (uint32 id : {nameID, firstSlider, kMarkerBase + 2 * slot})
        nsHBWinUtils::SetWindowVisible(window, id, true, true);
    nsHBWinUtils::SetWindowVisible(window, secondSlider, secondWanted, true);
    nsHBWinUtils::SetWindowVisible(window, kMarkerBase + 2 * slot + 1, secondWanted, true);
    // Ties the controls to their building. MoveViewToBuilding reads this link back, so a stale one
    // would lead to the building that held the slot before.
    for (uint32 id : {nameID, firstSlider, secondSlider})
        set_window_indiv_item(window, id, building);
    if (cJXAutoRefCount<cIHBWinSlider> slider = nVQMBudgetControls::Find<cIHBWinSlider>(window, firstSlider))
        slider->SetValue(nVQMBudgetControls::TruncatedInt(first));
    if (mSecondPurpose != 0)
        if (cJXAutoRefCount<cIHBWinSlider> slider =
                nVQMBudgetControls::Find<cIHBWinSlider>(window, secondSlider))
            slider->SetValue(nVQMBudgetControls::TruncatedInt(second));
    cJXString money;
    nVQMBudgetControls::MoneyText(amount, money);
    nsHBWinUtils::SetWindowCaption(window, nameID, name);
    nsHBWinUtils::SetWindowCaption(window, nameID + 1, information);
    nsHBWinUtils::SetWindowCaption(window, nameID + 2, money);
}

// Covers the slot's three name IDs, both sliders and both markers. A control added to the slots in
// initIndividualBudget has to be added here as well.
void cVQMSubBudgetWindow::HideBuildingSlot(cIHBWin* window, uint32 slot)
{
    const uint32 nameID = kNameButtonBase + 3 * slot;
    for (uint32 id : {nameID, nameID + 1, nameID + 2, kFirstSliderBase + slot, kSecondSliderBase + slot,
                      kMarkerBase + 2 * slot, kMarkerBase + 2 * slot + 1})
        nsHBWinUtils::SetWindowVisible(window, id, false, true);
}

// The counterpart of ReadBuilding: percent is in slider units, so 85 is stored as 0.85. Returns
// false if nothing was written, which includes a second level for police, fire and power, as those
// have one level only.
bool cVQMSubBudgetWindow::SetOccupantFundingLevel(cIKZPropertyHolder* building, bool second, float percent)
{
    cJXAutoRefCount<cIVQMOccupant> occupant = OccupantOf(building);
    if (!occupant)
        return false;
    const VQMPercentage fraction(percent * 0.01f);
    switch (mFirstPurpose)
    {
    case kPolicePurpose:
        // The comma expression makes the call and then yields true. The result therefore tells
        // that a simulator was there to take the level, not that the level changed.
        return !second && WL::spPoliceSim && (WL::spPoliceSim->SetStationFunding(occupant, fraction), true);
    case kFirePurpose:
        return !second && WL::spFireProtectionSim &&
               (WL::spFireProtectionSim->SetStationFunding(occupant, fraction), true);
    case kPowerPurpose:
        return !second && WL::spPowerSim &&
               (WL::spPowerSim->SetPowerPlantFundingPercentage(occupant, fraction), true);
    case kSchoolPurpose:
    case kHospitalPurpose:
    {
        cIVQMResidentialSimulator* residents = WL::spResidentialSim;
        cIVQMResidentialSimulator::tQueryData data;
        const bool school = mFirstPurpose == kSchoolPurpose;
        if (!residents || !(school ? residents->GetSchoolQueryData(occupant, data)
                                   : residents->GetHospitalQueryData(occupant, data)))
            return false;
        // Both fractions are written: the one not changed as it is now.
        VQMPercentage staff(data.staffLocalFunding);
        VQMPercentage vehicle(data.vehicleLocalFunding);
        (second ? vehicle : staff) = fraction;
        // The assignment above replaced one of the two local copies; school tells the simulator
        // which kind of building the pair belongs to.
        residents->SetOccupantFundingPercentages(occupant, staff, vehicle, school);
        return true;
    }
    default:
        return false;
    }
}

// Goes from the control to the building linked to it by FillBuildingSlot. A control without a
// building, or a missing renderer or camera, leaves the view where it is.
void cVQMSubBudgetWindow::MoveViewToBuilding(cIHBWin* window, uint32 id)
{
    cJXAutoRefCount<cIVQMOccupant> occupant = OccupantOf(get_window_indiv_item(window, id));
    cIVQMCameraControl* camera = WL::spRenderer ? WL::spRenderer->GetCameraControl() : nullptr;
    if (!occupant || !camera)
        return;
    float position[3] = {0.0f, 0.0f, 0.0f};
    occupant->GetPosition(position);
    camera->SetViewTargetPosition(cQ3DVector3{position[0], position[1], position[2]});
}
