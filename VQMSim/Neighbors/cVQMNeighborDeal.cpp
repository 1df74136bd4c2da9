// A neighbour deal: its fields, its flags and its state.
#include "VQMSim/Neighbors/cVQMNeighborDeal.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Keeps the terms of a deal and reports changes of amount, cost or flags through ReportChange. A
// new amount leads to a new price from the simulator, and the flags govern both: a suspended or
// recovering deal keeps its amount and cost, and one marked not live changes silently. UpdateState
// raises problem flags, which in turn block Activate. The partner city is looked up by region cell
// whenever it is needed.
void cVQMNeighborDeal::SetRegionCellOnCitySideOfConnection(int32 x, int32 z)
{
    mCityX = x;
    mCityZ = z;
}

void cVQMNeighborDeal::GetRegionCellOnCitySideOfConnection(int32& x, int32& z) const
{
    x = mCityX;
    z = mCityZ;
}

void cVQMNeighborDeal::SetRegionCellOnOtherSideOfConnection(int32 x, int32 z)
{
    mOtherX = x;
    mOtherZ = z;
}

void cVQMNeighborDeal::GetRegionCellOnOtherSideOfConnection(int32& x, int32& z) const
{
    x = mOtherX;
    z = mOtherZ;
}

cIVQMRegionalCity* cVQMNeighborDeal::GetCityOnOtherSideOfConnection() const
{
    return cVQMNeighborsSimulator::RegionCityAt(mOtherX, mOtherZ);
}

void cVQMNeighborDeal::SetAmount(int32 amount)
{
    // Without a city or simulator no price can follow, so the amount is left as it is too.
    if (!WL::City() || !WL::spNeighborsSim || CheckFlagsOr(kSuspended | kRecovering))
        return;
    mAmount = amount;
    // Sent at once and before repricing, so a listener that reads the cost now still sees the old
    // one. UpdateCost queues a second message of its own.
    if (IsLive())
        ReportChange(true);
    UpdateCost();
}

void cVQMNeighborDeal::UpdateCost()
{
    if (CheckFlagsOr(kSuspended | kRecovering) || !WL::spNeighborsSim)
        return;
    const double cost = WL::spNeighborsSim->GetDealCost(mType, mAmount, GetCityOnOtherSideOfConnection());
    // A priced deal never costs nothing: 0 stands for not priced yet.
    // Costs past what 64 bits hold stop at the largest that converts.
    constexpr double kLargestCost = 9.2e18;
    // Converting a NaN, an infinity or a value beyond 64 bits to an integer is undefined, hence
    // the check and the clamp. A cost of 0.4 is cut to 0 and so ends as 1, as does one that is not
    // finite.
    mCost = std::isfinite(cost) ? int64(std::clamp(cost, -kLargestCost, kLargestCost)) : 0;
    if (mCost == 0)
        mCost = 1;
    if (IsLive())
        ReportChange(false);
}

namespace
{
void ReadDealDate(uint32 dayNumber, cIHBDate& date)
{
    date.Set(dayNumber);
}
} // namespace

void cVQMNeighborDeal::GetStartDate(cIHBDate& date) const
{
    ReadDealDate(mStartDate, date);
}

void cVQMNeighborDeal::SetStartDate(const cIHBDate& date)
{
    mStartDate = date.DayNumber();
}

void cVQMNeighborDeal::GetExpirationDate(cIHBDate& date) const
{
    ReadDealDate(mExpirationDate, date);
}

void cVQMNeighborDeal::SetExpirationDate(const cIHBDate& date)
{
    mExpirationDate = date.DayNumber();
}

void cVQMNeighborDeal::GetCurrentDate(cIHBDate& date) const
{
    ReadDealDate(mCurrentDate, date);
}

void cVQMNeighborDeal::SetCurrentDate(const cIHBDate& date)
{
    mCurrentDate = date.DayNumber();
}

void cVQMNeighborDeal::GetSuspensionDate(cIHBDate& date) const
{
    ReadDealDate(mSuspensionDate, date);
}

void cVQMNeighborDeal::SetSuspensionDate(const cIHBDate& date)
{
    mSuspensionDate = date.DayNumber();
}

// Writes the fields directly, so no message goes out even when this deal is live. The second
// increment amount, the last increment amount and the properties are not taken over.
void cVQMNeighborDeal::Copy(const cIVQMNeighborDeal& other)
{
    mAmount = other.GetAmount();
    mAmountUsed = other.GetAmountUsed();
    mCost = other.GetCost();
    mType = other.GetType();
    mFlags = other.GetFlags();
    mIncAmount = other.GetIncAmount();
    mLastAmount = other.GetLastAmount();
    cHBDate date;
    other.GetStartDate(date);
    mStartDate = date.DayNumber();
    other.GetExpirationDate(date);
    mExpirationDate = date.DayNumber();
    other.GetCurrentDate(date);
    mCurrentDate = date.DayNumber();
    other.GetSuspensionDate(date);
    mSuspensionDate = date.DayNumber();
    other.GetRegionCellOnCitySideOfConnection(mCityX, mCityZ);
    other.GetRegionCellOnOtherSideOfConnection(mOtherX, mOtherZ);
}

// Only raises flags and never clears them, so a problem that has passed stays marked until
// SetFlags removes it.
void cVQMNeighborDeal::UpdateState()
{
    if (IsBuyingType(mType))
    {
        const cJXAutoRefCount<cIVQMRegionalCity> current = cVQMNeighborsSimulator::CurrentRegionalCity();
        // A cost equal to the budget can still be paid: with a budget of 500, a cost of 500 passes
        // and 501 does not. Failing here skips the connection check, so a call raises at most one
        // flag.
        if (current && mCost > current->GetBudget())
        {
            SetFlags(kPayerCannotPay, true);
            return;
        }
    }
    cIVQMRegionalCity* neighbor = GetCityOnOtherSideOfConnection();
    if (neighbor && WL::spNeighborsSim && WL::spNeighborsSim->FindConnectionSuitableForDeal(mType, neighbor))
        return;
    SetFlags(kNoConnection, true);
}

void cVQMNeighborDeal::Cancel()
{
    SetFlags(kCancelled, true);
    SetFlags(kActive, false);
    // SetAmount turns this down for a suspended or recovering deal, which then keeps its amount.
    SetAmount(0);
}

bool cVQMNeighborDeal::Activate()
{
    if (!CheckFlagsAnd(kProposed) || CheckFlagsOr(kProblemFlags))
        return false;
    SetFlags(kActive, true);
    // With the proposed flag gone, a second Activate returns false.
    SetFlags(kProposed | kCancelled, false);
    return true;
}

// While the deal is suspended, problem flags can be cleared but not raised; other bits in the same
// call still go through. The test looks at the flags from before the call.
bool cVQMNeighborDeal::SetFlags(uint32 bits, bool on)
{
    const uint32 before = mFlags;
    if (!on)
        mFlags &= ~bits;
    else if (mFlags & kSuspended)
        mFlags |= bits & ~kProblemFlags;
    else
        mFlags |= bits;
    // Liveness is judged after the change, so making a deal live is reported and taking it out of
    // service is not.
    if (mFlags != before && IsLive())
        ReportChange(false);
    return true;
}

// The caller receives the one reference added here. The copy's flags are set directly, so creating
// it sends no messages.
bool cVQMNeighborDeal::Clone(cIVQMNeighborDeal** out, bool notLive) const
{
    auto* copy = new cVQMNeighborDeal();
    copy->AddRef();
    copy->Copy(*this);
    copy->mFlags = notLive ? copy->mFlags | kNotLive : copy->mFlags & ~kNotLive;
    cIVQMRegionalCity* citySide = cVQMNeighborsSimulator::RegionCityAt(mCityX, mCityZ);
    cIVQMRegionalCity* otherSide = cVQMNeighborsSimulator::RegionCityAt(mOtherX, mOtherZ);
    // A deal with an end that has no city is still cloned and returns true, but it comes out
    // cancelled.
    if (!citySide || !otherSide)
        copy->mFlags |= kCancelled;
    else if (citySide != cVQMNeighborsSimulator::CurrentRegionalCity())
    {
        // Turns the copy round to be seen from the other end: city side (3, 4) and other side (5,
        // 4) trade places, and the type is mirrored to fit.
        std::swap(copy->mCityX, copy->mOtherX);
        std::swap(copy->mCityZ, copy->mOtherZ);
        copy->mType = MirroredType(mType);
    }
    *out = copy;
    return true;
}

void cVQMNeighborDeal::ReportChange(bool sendNow)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(kMsgStatus);
    message->SetData1(0);
    message->SetIHBUnknown(static_cast<cIVQMNeighborDeal*>(this));
    if (sendNow)
        server->MessageSend(message);
    else
        server->MessagePost(message, false);
}
