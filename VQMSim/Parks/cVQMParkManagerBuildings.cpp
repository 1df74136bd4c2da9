// The park and zoo buildings: their lists, the parks' budget lines, the
// month's park conditions and the zoo escape.
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMSim/Budget/VQMBuildingTypeLine.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Parks/cVQMParkManager.h"
#include "VQMSim/Simulator/VQMOccupantGroupControllers.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <iterator>

void cVQMParkManager::DoOccupantChanged(cIVQMOccupant* occupant, bool inserted)
{
    const cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    // Previews are skipped on removal as well as on insertion, so one that was never listed or
    // booked is not subtracted from the budget either.
    if (!occupant || (holder && holder->HasProperty(kPropPreview)))
        return;
    if (IsBuildingOfGroup(occupant, kParkGroup))
    {
        if (inserted)
        {
            Append(mParks, occupant);
            BookParkInserted(occupant);
        }
        else
        {
            RemoveAll(mParks, occupant);
            BookParkRemoved(occupant);
        }
    }
    else if (IsBuildingOfGroup(occupant, kZooGroup))
    {
        if (inserted)
            Append(mZoos, occupant);
        else
            RemoveAll(mZoos, occupant);
    }
}

bool cVQMParkManager::IsBuildingOfGroup(cIVQMOccupant* occupant, uint32 group)
{
    return occupant->GetType() == cIVQMOccupant::kTypeBuilding && occupant->IsOccupantGroup(group);
}

void cVQMParkManager::Append(OccupantList& list, cIVQMOccupant* occupant)
{
    // The lists hold plain pointers, so each entry owns one reference, given back by RemoveAll or
    // ReleaseAll.
    occupant->AddRef();
    list.push_back(occupant);
}

void cVQMParkManager::RemoveAll(OccupantList& list, cIVQMOccupant* occupant)
{
    for (auto entry = list.begin(); entry != list.end();)
    {
        if (*entry != occupant)
        {
            ++entry;
            continue;
        }
        // The erase yields the next entry, so the loop goes on without stepping. Each duplicate
        // gives back its own reference: removing A from A, B, A leaves B and releases A twice.
        entry = list.erase(entry);
        occupant->Release();
    }
}

void cVQMParkManager::ReleaseAll(OccupantList& list)
{
    // Null entries hold no reference and are skipped; the clear afterwards keeps a second call
    // from releasing anything again.
    for (cIVQMOccupant* occupant : list)
        if (occupant)
            occupant->Release();
    list.clear();
}

void cVQMParkManager::BookParkInserted(cIVQMOccupant* park)
{
    cIVQMBudgetSimulator::BudgetItem item;
    cIKZPropertyHolder* holder = park->AsPropertyHolder();
    const auto building = VQMSimNumbers::Face<cIVQMBuildingOccupant>(park);
    // A park with no budget item for this purpose stays in mParks but costs nothing.
    if (!mpBudgetSimulator || !building ||
        !mpBudgetSimulator->GetBudgetItemForPurpose(holder, kParkPurpose, item))
        return;
    cIVQMLineItem* line = nullptr;
    if (!VQMBuildingTypeLine(*mpBudgetSimulator, holder, building->GetBuildingType(), item, line) || !line)
        return;
    // A park costing 50 a month takes a line with expenses of 100 and 2 parks to 150 and 3.
    line->AddToFullExpenses(item.monthlyCost);
    // The line counts the parks on it.
    line->SetSecondaryInfoField(line->GetSecondaryInfoField() + 1);
}

void cVQMParkManager::BookParkRemoved(cIVQMOccupant* park)
{
    cIVQMBudgetSimulator::BudgetItem item;
    if (!mpBudgetSimulator ||
        !mpBudgetSimulator->GetBudgetItemForPurpose(park->AsPropertyHolder(), kParkPurpose, item))
        return;
    if (cIVQMLineItem* line = mpBudgetSimulator->GetLineItemFromBudgetItem(item))
    {
        // The same item's cost goes in with its sign reversed, and the park count drops by one
        // with it; when no line is found, neither changes.
        line->AddToFullExpenses(-item.monthlyCost);
        line->SetSecondaryInfoField(line->GetSecondaryInfoField() - 1);
    }
}

float cVQMParkManager::DepartmentFunding() const
{
    // A missing department reads as 0, which the default threshold of 0.25 counts as underfunded.
    return mpDepartment ? mpDepartment->GetFundingPercentage().GetFraction() : 0.0f;
}

void cVQMParkManager::DoMonth()
{
    if (mParks.empty())
        return;
    const float funding = DepartmentFunding();
    // Funding exactly at the threshold counts as underfunded: with 0.25, a funding of 0.25 does
    // and 0.26 does not.
    const bool underfunded = funding <= mFundingThreshold.GetFraction();
    // Conditions change only as the funding crosses the threshold.
    if (underfunded != mbUnderfunded)
    {
        mbUnderfunded = underfunded;
        SetParkConditions(underfunded);
    }
    if (!mZoos.empty())
        MaybeStartZooEscape(funding);
}

void cVQMParkManager::SetParkConditions(bool runDown)
{
    if (!mpLotManager || !mpCity)
        return;
    for (cIVQMOccupant* park : mParks)
    {
        float position[3] = {};
        park->GetPosition(position);
        int x = 0, z = 0;
        // The first and third coordinates pick the cell; the second is the height and plays no
        // part.
        mpCity->PositionToCell(position[0], position[2], x, z);
        // A park whose cell has no lot is passed over.
        if (cIVQMLot* lot = mpLotManager->GetLot(x, z, false))
            lot->SetCondition(runDown ? cIVQMLot::kDistressed1 : cIVQMLot::kNew);
    }
}

void cVQMParkManager::MaybeStartZooEscape(float funding)
{
    // The curve takes and gives percent while the draw is compared with a fraction. On the
    // built-in curve, no funding gives 50 and so a chance of 0.5; full funding gives 1 and so
    // 0.01. A chance of 0 starts nothing, as the comparison is strict.
    const double chance = double(mEscapeCurve.GetOutputValue(funding * 100.0f)) * 0.01;
    if (mRandom.RandomDoubleUniform() < chance)
        StartZooEscape();
}

void cVQMParkManager::StartZooEscape()
{
    // The list must not be empty, or there would be no entry to dereference; DoMonth checks this
    // before it lets an escape be drawn.
    cIVQMOccupant* zoo =
        *std::next(mZoos.begin(), ptrdiff_t(mRandom.RandomUint32Uniform(uint32(mZoos.size()))));
    if (mpMessageServer)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(kMsgZooEscape);
        // The class has several bases, so the pointer is cast to the interface before it becomes
        // untyped; a receiver must cast it back to that same interface.
        message->SetVoid1(static_cast<cIVQMParkManager*>(this));
        message->SetIHBUnknown(zoo);
        mpMessageServer->MessagePost(message, false);
    }
    // The controllers start even when there was no message server to announce the escape.
    VQMStartOccupantGroupControllers(mpCity, kEscapeControllerGroup, zoo);
}
