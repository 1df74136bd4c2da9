/*
 * Turns a sequence of route nodes into bytes in the caller's vector and a travel type mask. Add
 * compares each node with the one before: a step to a neighbouring cell waits in mRunSteps,
 * anything else becomes a jump record. Waiting steps reach the vector only through CloseRun, so
 * Finish must follow the last Add.
 */
#include "VQMSim/Traffic/cVQMCompressedRouteWriter.h"

#include "VQMLib/Utility/VQMCompressedRouteBytes.h"
#include "VQMLib/Utility/VQMRouteEdges.h"

namespace
{
constexpr uint8 kNotAStep = 0xFF;

// The edge through which the cell is left for its neighbour, or kNotAStep.
uint8 UnitStepCode(const cVQMCompressedRouteWriter::tNode& from, const cVQMCompressedRouteWriter::tNode& to)
{
    const int16 dx = int16(to.x - from.x), dz = int16(to.z - from.z);
    for (uint8 code = 0; code < 4; ++code)
        if (dx == kDX[code] && dz == kDZ[code])
            return code;
    return kNotAStep;
}
} // namespace

cVQMCompressedRouteWriter::cVQMCompressedRouteWriter(std::vector<uint8>& route, uint32& travelTypesUsed)
    : mRoute(route), mTravelTypesUsed(travelTypesUsed)
{
    mRoute.clear();
    mTravelTypesUsed = 0;
}

void cVQMCompressedRouteWriter::Add(const tNode& node)
{
    if (!mbStarted)
    {
        mbStarted = true;
        mRoute.insert(mRoute.end(),
                      {uint8(node.travelType & kRouteTravelTypeBits), node.writtenX, node.writtenZ});
        MarkUsed(node.travelType);
        mPrevious = node;
        return;
    }
    const uint8 code = UnitStepCode(mPrevious, node);
    if (code == kNotAStep)
        AddJump(node);
    else
    {
        const bool newTravelType = node.travelType != mPrevious.travelType;
        // A step belongs to the node it leads to, so the open run is closed under the previous
        // node's type before the step is added. The count takes one byte, which is why a full run
        // of 255 closes too.
        if (mRunSteps.size() == kMostRunSteps || (newTravelType && !mRunSteps.empty()))
            CloseRun(mPrevious.travelType);
        if (newTravelType)
            MarkUsed(node.travelType);
        AddStep(code);
    }
    mPrevious = node;
}

void cVQMCompressedRouteWriter::Finish()
{
    CloseRun(mPrevious.travelType);
}

void cVQMCompressedRouteWriter::MarkUsed(uint8 travelType)
{
    // A shift by 32 or more would be undefined for the 32-bit mask.
    if (travelType < 32)
        mTravelTypesUsed |= 1u << travelType;
}

void cVQMCompressedRouteWriter::AddStep(uint8 code)
{
    mRunSteps.push_back(code);
}

void cVQMCompressedRouteWriter::CloseRun(uint8 travelType)
{
    if (mRunSteps.empty())
        return;
    mRoute.push_back(uint8(kRouteRunRecord | (travelType & kRouteTravelTypeBits)));
    mRoute.push_back(uint8(mRunSteps.size()));
    // Four steps to a byte, the first in the low bits.
    for (size_t step = 0; step < mRunSteps.size(); ++step)
    {
        if (step % 4 == 0)
            mRoute.push_back(0);
        // Steps 2, 3, 0 give 2 + (3 << 2) + 0 = 14 in one byte; a fifth step would start a second
        // byte. Unused high bits stay 0, the same as a step of code 0, so only the count tells
        // where the run ends.
        mRoute.back() |= uint8(mRunSteps[step] << (2 * (step % 4)));
    }
    mRunSteps.clear();
}

void cVQMCompressedRouteWriter::AddJump(const tNode& node)
{
    // Waiting steps come before the jump on the route, so they are written first. The flag comes
    // from the node being left, the travel type from the node reached.
    CloseRun(mPrevious.travelType);
    const uint8 flag = mPrevious.flagsJumpsFromIt ? kRouteFlaggedJump : 0;
    mRoute.insert(mRoute.end(),
                  {uint8(flag | (node.travelType & kRouteTravelTypeBits)), node.writtenX, node.writtenZ});
    MarkUsed(node.travelType);
}
