/*
 * Holds a path finder's settings and results, with helpers for edges and distances. Init takes the
 * city size from the simulator and sizes the distance arrays; Shutdown releases the nodes and
 * arrays so that Init can run again. A return trip draws on its outbound search through
 * TakeReturnSettings.
 */
#include "VQMSim/Traffic/cVQMPathFinder.h"

#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <cmath>

cVQMDynamicLimitTimer::History cVQMPathFinder::sTimerHistory;

cVQMPathFinder::cVQMPathFinder(cVQMTrafficSimulator* simulator) : mpSimulator(simulator) {}

cVQMPathFinder::~cVQMPathFinder() = default;

bool cVQMPathFinder::Init()
{
    // A second call fails until Shutdown has run.
    if (mbInitialized || !mpSimulator)
        return false;
    mCellCountX = mpSimulator->GetCellCountX();
    mCellCountZ = mpSimulator->GetCellCountZ();
    // Two entries more than the city has cells leave room for the outside ring at -1 and at the
    // cell count.
    mDistX.assign(size_t(mCellCountX) + 2, 0);
    mDistZ.assign(size_t(mCellCountZ) + 2, 0);
    mbInitialized = true;
    return true;
}

bool cVQMPathFinder::Shutdown()
{
    ReleasePathNodes();
    mDistX.clear();
    mDistZ.clear();
    mbInitialized = false;
    return true;
}

void cVQMPathFinder::SetTravelTypeFlag(TravelTypeFlag flag, bool alsoStart)
{
    mTravelTypes |= uint16(flag);
    if (alsoStart)
        mStartTravelTypes |= uint16(flag);
}

void cVQMPathFinder::ClearTravelTypeFlag(TravelTypeFlag flag)
{
    mTravelTypes &= uint16(~flag);
    // A type that is no longer allowed must not remain a start type either.
    mStartTravelTypes &= uint16(~flag);
}

void cVQMPathFinder::ClearAllTravelTypeFlags()
{
    mTravelTypes = 0;
    mStartTravelTypes = 0;
}

float cVQMPathFinder::GetTripLengthScaledForDisplay()
{
    return mTripLength * mpSimulator->GetTripScaleForDisplay();
}

void cVQMPathFinder::GetEndCell(int& x, int& z)
{
    x = mEndX;
    z = mEndZ;
}

void cVQMPathFinder::ReleasePathNodes()
{
    mNodes.Clear();
    mOpenList.Clear();
    mParkedNodes.Forget();
    // Trip length and end cell are left alone and can still be read afterwards.
    mpResultNode = nullptr;
}

void cVQMPathFinder::GetCarReturnCell(int16& x, int16& z, uint8& edge) const
{
    x = mCarReturnX;
    z = mCarReturnZ;
    edge = mCarReturnEdge;
}

void cVQMPathFinder::SetCarReturnCell(int16 x, int16 z, uint8 edge)
{
    mCarReturnX = x;
    mCarReturnZ = z;
    mCarReturnEdge = edge;
}

void cVQMPathFinder::TakeReturnSettings(const cVQMPathFinder& outbound)
{
    // Adds to the types already set; the start types are not taken over.
    mTravelTypes |= outbound.mTravelTypes;
    mpStartingCosts = outbound.mpStartingCosts;
    // Types and costs are taken even when the outbound search left no car.
    if (outbound.mCarReturnX == kNoCarReturnCell && outbound.mCarReturnZ == kNoCarReturnCell)
        return;
    SetCarReturnCell(outbound.mCarReturnX, outbound.mCarReturnZ, outbound.mCarReturnEdge);
    SetFlag(kTripSettingUseCarReturnCell);
}

uint8 cVQMPathFinder::EdgeTo(int x1, int z1, int x2, int z2)
{
    // x decides before z, so a diagonal neighbour gets edge 0 or 2. Two equal cells give 3.
    if (x2 < x1)
        return 0;
    if (x2 > x1)
        return 2;
    return z2 < z1 ? 1 : 3;
}

float cVQMPathFinder::DistanceToRectangle(int x, int z, const VQMRect<int>& rect)
{
    const bool withinX = x >= rect.x1 && x <= rect.x2;
    const bool withinZ = z >= rect.z1 && z <= rect.z2;
    // These are true gaps only outside the rectangle's range on that axis; inside it they are zero
    // or negative, so the cases below leave them out. For a rectangle from 2 to 4 on both axes,
    // cell (7, 8) has gaps 3 and 4 and distance 5.
    const int dx = x < rect.x1 ? rect.x1 - x : x - rect.x2;
    const int dz = z < rect.z1 ? rect.z1 - z : z - rect.z2;
    if (withinX && withinZ)
        return 0.0f;
    if (withinX)
        return float(dz);
    if (withinZ)
        return float(dx);
    return std::sqrt(float(dx * dx + dz * dz));
}
