/*
 * Keeps the city's departments and the budget groups that total them. mDepartments holds the
 * references that keep departments alive, while a group holds only department IDs and cached
 * totals. Whatever changes a group's membership or its departments' amounts must end in
 * DoBudgetGroupChanged, which adds the totals up afresh and posts a message if they moved.
 * Departments leave through Shutdown as well as through the map, because they and their line items
 * hold each other.
 */
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMLib/Windows/cWLString.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Budget/cVQMDepartmentBudget.h"

namespace
{
// The department class behind a department's interface; null for any other
// implementation.
cJXAutoRefCount<cVQMDepartmentBudget> AsDepartmentClass(cIVQMDepartmentBudget* department)
{
    cJXAutoRefCount<cVQMDepartmentBudget> concrete;
    if (department)
        department->QueryInterface(cVQMDepartmentBudget::kCLSID, concrete.AsPPVoidParam());
    return concrete;
}
} // namespace

cJXString cVQMBudgetSimulator::LoadGroupName(uint32 groupID)
{
    return cWLString(cHBPersistResourceKey(kNameResourceType, kNameResourceGroup, groupID), false);
}

// Creates the group on first use, so asking for an unknown ID adds a group with its name loaded
// from resources. Code that must not create one searches mBudgetGroups itself.
cVQMBudgetSimulator::BudgetGroup& cVQMBudgetSimulator::GetBudgetGroup(uint32 groupID)
{
    auto found = mBudgetGroups.find(groupID);
    if (found == mBudgetGroups.end())
    {
        BudgetGroup group;
        group.groupID = groupID;
        group.name = LoadGroupName(groupID);
        found = mBudgetGroups.emplace(groupID, std::move(group)).first;
    }
    return found->second;
}

cIVQMDepartmentBudget* cVQMBudgetSimulator::CreateDepartmentBudget(uint32 departmentID, uint32 groupID)
{
    // A department that exists is returned as it is; the group ID passed in is then ignored and
    // the department stays in its present group.
    if (const auto found = mDepartments.find(departmentID); found != mDepartments.end())
        return found->second;
    cJXAutoRefCount<cVQMDepartmentBudget> department(new cVQMDepartmentBudget());
    department->Init();
    cIVQMDepartmentBudget* face = department;
    // The map's reference keeps the department alive once the local one goes at return. The caller
    // gets a plain pointer that is good only while the map holds the entry.
    mDepartments.emplace(departmentID, face);
    department->SetDepartmentID(departmentID);
    department->SetFundingPercentage(kVQMPercentageOneHundred, 0);
    GetBudgetGroup(groupID).departmentIDs.insert(departmentID);
    department->SetBudgetGroup(groupID);
    // Must follow the insertion of the ID, since the totals are added up from the group's ID set.
    DoBudgetGroupChanged(groupID);
    return face;
}

bool cVQMBudgetSimulator::RemoveDepartmentBudget(uint32 departmentID)
{
    const auto found = mDepartments.find(departmentID);
    if (found == mDepartments.end())
        return false;
    // Holds the department through the rest of the method: erasing the map entry drops the map's
    // reference, and Shutdown is still to be called after that.
    const cJXAutoRefCount<cIVQMDepartmentBudget> department = found->second;
    const uint32 groupID = department->GetBudgetGroup();
    if (const auto group = mBudgetGroups.find(groupID); group != mBudgetGroups.end())
    {
        // The department is still in mDepartments at this point, so its ID has to leave the group
        // first or the new totals would still count it.
        group->second.departmentIDs.erase(departmentID);
        DoBudgetGroupChanged(groupID);
    }
    mDepartments.erase(found);
    if (const auto concrete = AsDepartmentClass(department))
        concrete->Shutdown();
    return true;
}

// Empties the given map before the first Shutdown runs. When that map is mDepartments, a lookup
// made during shutdown finds no department instead of one half taken down. The local map then
// releases the references when the method ends.
void cVQMBudgetSimulator::ShutdownDepartments(tDepartments& map)
{
    tDepartments departments;
    departments.swap(map);
    for (const auto& [id, department] : departments)
        if (const auto concrete = AsDepartmentClass(department))
            concrete->Shutdown();
}

cIVQMDepartmentBudget* cVQMBudgetSimulator::GetDepartmentBudget(uint32 departmentID)
{
    const auto found = mDepartments.find(departmentID);
    return found == mDepartments.end() ? nullptr : static_cast<cIVQMDepartmentBudget*>(found->second);
}

// Finds a department by the start of its name, ignoring case: "pol" matches "Police". If several
// names match, the one with the lowest ID wins, as the map is walked in key order.
cIVQMDepartmentBudget* cVQMBudgetSimulator::GetDepartmentBudget(const cIHBString& name)
{
    cJXString query(name);
    query.MakeLower();
    for (const auto& [id, department] : mDepartments)
    {
        cJXString departmentName;
        department->GetDepartmentName(departmentName);
        departmentName.MakeLower();
        if (departmentName.BeginsWith(query.ToChar(), query.Strlen()))
            return department;
    }
    return nullptr;
}

// Hands out the cached totals, which are as fresh as the last DoBudgetGroupChanged for each group.
void cVQMBudgetSimulator::GetAllGroups(std::vector<BudgetGroupInfo>& groups)
{
    groups.clear();
    for (const auto& [id, group] : mBudgetGroups)
        groups.push_back({group.groupID, group.name, group.totalExpenses, group.totalIncome});
}

// Creates the group if needed. The name lasts until a saved city is read, because Read loads group
// names from resources again.
void cVQMBudgetSimulator::SetGroupName(uint32 groupID, cJXString& name)
{
    GetBudgetGroup(groupID).name = name;
}

void cVQMBudgetSimulator::GetDepartmentBudgetsInGroup(uint32 groupID,
                                                      std::vector<cIVQMDepartmentBudget*>& departments)
{
    departments.clear();
    const auto group = mBudgetGroups.find(groupID);
    if (group == mBudgetGroups.end())
        return;
    for (uint32 id : group->second.departmentIDs)
        if (cIVQMDepartmentBudget* department = GetDepartmentBudget(id))
        {
            // Each pointer handed out carries a reference that the caller must release, unlike the
            // plain pointers from GetDepartmentBudget.
            department->AddRef();
            departments.push_back(department);
        }
}

void cVQMBudgetSimulator::DoBudgetGroupChanged(uint32 groupID)
{
    const auto found = mBudgetGroups.find(groupID);
    if (found == mBudgetGroups.end())
        return;
    BudgetGroup& group = found->second;
    int64 expenses = 0, income = 0;
    for (uint32 id : group.departmentIDs)
        if (cIVQMDepartmentBudget* department = GetDepartmentBudget(id))
        {
            expenses = VQMAddMoney(expenses, department->GetTotalExpenses());
            income = VQMAddMoney(income, department->GetTotalIncome());
        }
    // Equal totals post nothing, so listeners hear only of real changes, and callers may ask for a
    // recount as often as they like.
    if (expenses == group.totalExpenses && income == group.totalIncome)
        return;
    group.totalExpenses = expenses;
    group.totalIncome = income;
    // The totals travel as unsigned values; a receiver has to cast them back to int64 to see a
    // negative one.
    Post(kMsgBudgetGroupChanged, false, groupID, uint64(expenses), uint64(income));
}

void cVQMBudgetSimulator::NeededFundingChanged(cIVQMDepartmentBudget* department)
{
    if (department)
        DoBudgetGroupChanged(department->GetBudgetGroup());
}

void cVQMBudgetSimulator::FundingPercentageChanged(cIVQMDepartmentBudget* department)
{
    if (department)
        DoBudgetGroupChanged(department->GetBudgetGroup());
}

int64 cVQMBudgetSimulator::GetFunding(cIVQMDepartmentBudget*)
{
    return 0;
}

int64 cVQMBudgetSimulator::GetFunding(uint32)
{
    return 0;
}
