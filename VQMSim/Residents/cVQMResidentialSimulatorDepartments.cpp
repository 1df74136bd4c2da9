// The education and health departments: creation, funding by purpose and
// the efficiency that funding buys.
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Budget/VQMItemFunding.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"

// Sets up a primary and a secondary budget department for education and for health, then turns a
// single building's funding into staff and vehicle efficiency. Budget items are looked up by
// purpose: Kind(education) supplies the staff and vehicle purposes, and the item found names the
// department in which local funding is written. Efficiency goes the other way, from the item's
// funding through the curves held in Department(education). All of it leans on mpBudgetSimulator;
// without one, CreateDepartmentPair creates nothing and HasBudgetItem answers false.
void cVQMResidentialSimulator::CreateDepartments()
{
    CreateDepartmentPair(mSchoolDepartment, kEducationDepartments);
    CreateDepartmentPair(mHealthDepartment, kHealthDepartments);
}

// Each half of the pair is created only when its pointer is still empty, so a repeated call leaves
// existing departments and the funding set on them alone, and fills in a half that failed to be
// created earlier.
void cVQMResidentialSimulator::CreateDepartmentPair(tDepartmentData& data, const tDepartmentIDs& ids)
{
    if (!mpBudgetSimulator)
        return;
    const VQMPercentage maxFunding(data.mfMaxFunding);
    if (!data.mpDepartment)
    {
        data.mpDepartment = mpBudgetSimulator->CreateDepartmentBudget(ids.primary, kDepartmentGroup);
        if (cIVQMDepartmentBudget* department = data.mpDepartment)
        {
            department->SetDepartmentName(kNameGroup, ids.primaryName);
            department->SetMaxAllowedFundingPercentage(maxFunding);
            department->SetFundingPercentage(VQMPercentage(data.mfInitialFunding), 0);
        }
    }
    if (!data.mpSecondaryDepartment)
    {
        data.mpSecondaryDepartment =
            mpBudgetSimulator->CreateDepartmentBudget(ids.secondary, kDepartmentGroup);
        if (cIVQMDepartmentBudget* department = data.mpSecondaryDepartment)
        {
            department->SetDepartmentName(kNameGroup, ids.secondaryName);
            department->SetMaxAllowedFundingPercentage(maxFunding);
            // The secondary department starts at full funding whatever mfInitialFunding says; that
            // setting reaches the primary one only. Both share the same ceiling.
            department->SetFundingPercentage(kVQMPercentageOneHundred, 0);
            department->CreateLineItem(kSecondaryLineItem, true);
            if (cIVQMLineItem* line = department->GetLineItem(kSecondaryLineItem))
                line->SetDisplayFlag(1, false);
        }
    }
}

bool cVQMResidentialSimulator::GetItemFunding(cIKZPropertyHolder* holder, uint32 purpose,
                                              VQMPercentage& funding)
{
    return VQMGetItemFunding(mpBudgetSimulator, holder, purpose, funding);
}

void cVQMResidentialSimulator::GetOccupantFundingPercentages(cIVQMOccupant* building, VQMPercentage& staff,
                                                             VQMPercentage& vehicle, bool education)
{
    GetRawOccupantFundingPercentages(building, staff, vehicle, education);
}

// Staff is looked up first and decides for both: a building with no staff item gets 100% for
// vehicles too, without a vehicle lookup. With a staff item but no vehicle item, staff keeps its
// own figure and only vehicle falls back to 100%.
void cVQMResidentialSimulator::GetRawOccupantFundingPercentages(cIVQMOccupant* building, VQMPercentage& staff,
                                                                VQMPercentage& vehicle, bool education)
{
    const tKindProperties& kind = Kind(education);
    cIKZPropertyHolder* holder = building ? building->AsPropertyHolder() : nullptr;
    if (!GetItemFunding(holder, kind.staffPurpose, staff))
    {
        // A building without budget items is funded in full.
        staff = kVQMPercentageOneHundred;
        vehicle = kVQMPercentageOneHundred;
        return;
    }
    if (!GetItemFunding(holder, kind.vehiclePurpose, vehicle))
        vehicle = kVQMPercentageOneHundred;
}

// Writes in the same order as the getter reads, staff and then vehicle. The loop stops at the
// first purpose that has no budget item, so a building without a staff item has no vehicle funding
// written either.
void cVQMResidentialSimulator::SetOccupantFundingPercentages(cIVQMOccupant* building,
                                                             const VQMPercentage& staff,
                                                             const VQMPercentage& vehicle, bool education)
{
    const tKindProperties& kind = Kind(education);
    cIKZPropertyHolder* holder = building ? building->AsPropertyHolder() : nullptr;
    cIVQMBudgetSimulator::BudgetItem item;
    const std::pair<uint32, const VQMPercentage*> fundings[] = {{kind.staffPurpose, &staff},
                                                                {kind.vehiclePurpose, &vehicle}};
    for (size_t i = 0; i < 2; ++i)
    {
        const auto& [purpose, funding] = fundings[i];
        if (!holder || !mpBudgetSimulator ||
            !mpBudgetSimulator->GetBudgetItemForPurpose(holder, purpose, item))
            break;
        cIVQMDepartmentBudget* department = mpBudgetSimulator->GetDepartmentBudget(item.departmentID);
        if (!department)
            return;
        // The purpose is passed along with the holder because staff and vehicle funding of one
        // building are set separately.
        department->SetLocalFundingPercent(holder, *funding, purpose);
    }
    mbCycleDirty = true;
}

// With ignoreStrike false, a strike replaces the staff curve by a straight product:
// mfStrikeEfficiency 0.25 at 80% funding gives 0.2. Vehicle efficiency comes from its curve in
// either case. Without a staff budget item both ratings stay at 1.
void cVQMResidentialSimulator::GetOccupantEfficiencyRatings(cIVQMOccupant* building, float& staff,
                                                            float& vehicle, bool education, bool ignoreStrike)
{
    staff = 1.0f;
    vehicle = 1.0f;
    VQMPercentage staffFunding = kVQMPercentageOneHundred, vehicleFunding = kVQMPercentageOneHundred;
    GetRawOccupantFundingPercentages(building, staffFunding, vehicleFunding, education);
    if (!HasBudgetItem(building, Kind(education).staffPurpose))
        return;
    const tDepartmentData& data = Department(education);
    if (!ignoreStrike && StrikeDay(building) != 0)
        staff = data.mfStrikeEfficiency * staffFunding.GetFraction();
    else
        staff = data.mStaffEfficiencyCurve.GetOutputValue(staffFunding.GetFraction() * 100.0f) * 0.01f;
    // The curves take and return percentages, while callers work with fractions, hence the factor
    // 100 going in and 0.01 coming out: funding 0.5 enters as 50, and an output of 60 becomes 0.6.
    vehicle = data.mVehicleEfficiencyCurve.GetOutputValue(vehicleFunding.GetFraction() * 100.0f) * 0.01f;
}

// Takes the staff curve without looking at strikes, so ComputeOccupantGrade can tell what the
// funding alone would buy from what the building delivers today.
float cVQMResidentialSimulator::GetBaseStaffEfficiency(cIVQMOccupant* building, bool education)
{
    VQMPercentage staffFunding = kVQMPercentageOneHundred, vehicleFunding = kVQMPercentageOneHundred;
    GetRawOccupantFundingPercentages(building, staffFunding, vehicleFunding, education);
    if (!HasBudgetItem(building, Kind(education).staffPurpose))
        return staffFunding.GetFraction();
    return Department(education).mStaffEfficiencyCurve.GetOutputValue(staffFunding.GetFraction() * 100.0f) *
           0.01f;
}

bool cVQMResidentialSimulator::HasBudgetItem(cIVQMOccupant* building, uint32 purpose)
{
    cIKZPropertyHolder* holder = building ? building->AsPropertyHolder() : nullptr;
    cIVQMBudgetSimulator::BudgetItem item;
    return holder && mpBudgetSimulator && mpBudgetSimulator->GetBudgetItemForPurpose(holder, purpose, item);
}
