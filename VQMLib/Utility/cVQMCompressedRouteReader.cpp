/*
 * Decodes a compact route one cell at a time. SetData reads the head (travel type, x, z); each
 * GetNext then hands out the current cell and reads ahead just far enough to learn its exit and
 * move to the next one. A run record holds a step count and steps packed four to a byte, a jump
 * record the target cell. What is learned on leaving a cell stays in members until the next call
 * reports it.
 */
#include "VQMLib/Utility/cVQMCompressedRouteReader.h"

#include "VQMLib/Utility/VQMCompressedRouteBytes.h"
#include "VQMLib/Utility/VQMRouteEdges.h"

#include <cstdlib>

namespace
{
constexpr size_t kHeadBytes = 3;
constexpr size_t kJumpCellBytes = 2;

// The edge a jump leaves by: along its longer axis (z on a tie); 255 for a
// jump of one cell along x, which says nothing of the cells between.
uint8 JumpExitEdge(int dx, int dz)
{
    if (std::abs(dx) > std::abs(dz))
        return dx > 1 ? 2 : dx < -1 ? 0 : kNoEdge;
    return dz < -1 ? 1 : 3;
}
} // namespace

void cVQMCompressedRouteReader::SetData(const std::vector<uint8>* route)
{
    *this = cVQMCompressedRouteReader();
    mpRoute = route;
    if (!HasBytes(kHeadBytes))
        return;
    mTravelType = NextByte() & kRouteTravelTypeBits;
    mX = NextByte();
    mZ = NextByte();
    mbAtEnd = false;
}

bool cVQMCompressedRouteReader::GetNext(UncompressedData& data)
{
    if (mbAtEnd)
        return false;
    data =
        UncompressedData{mX, mZ, mTravelType, mTravelType, mbReachedByStep, mEntryEdge, kNoEdge, mJumpFlag};
    if (mStepsLeft > 0)
    {
        TakeStep(data);
        return true;
    }
    // Running out of bytes here is the normal end: the current cell is still handed out as the
    // last one, and only the following call returns false.
    if (!HasBytes(1))
    {
        End(data);
        return true;
    }
    const uint8 first = NextByte();
    mTravelType = first & kRouteTravelTypeBits;
    data.nextTravelType = mTravelType;
    if (!(first & kRouteRunRecord))
        ReadJump(first, data);
    else if (!HasBytes(1) || (mStepsLeft = NextByte()) == 0)
        End(data);
    else
    {
        // Each run starts on a fresh byte, so spare bits of the previous run are dropped; a run of
        // 5 steps takes two bytes.
        mStepInByte = 0;
        TakeStep(data);
    }
    return true;
}

void cVQMCompressedRouteReader::TakeStep(UncompressedData& data)
{
    if (mStepInByte == 0)
    {
        if (!HasBytes(1))
        {
            End(data);
            return;
        }
        mPackedSteps = NextByte();
    }
    // Steps come from the low bits up: 0xE4 yields the edges 0, 1, 2 and 3.
    const uint8 code = mPackedSteps & 3;
    mPackedSteps >>= 2;
    mStepInByte = uint8((mStepInByte + 1) % 4);
    --mStepsLeft;
    data.exitEdge = code;
    data.nextTravelType = mTravelType;
    mX = int16(mX + kDX[code]);
    mZ = int16(mZ + kDZ[code]);
    mEntryEdge = VQMOppositeEdge(code);
    mbReachedByStep = true;
    // Only the cell a jump lands on carries its flag, not the cells after it.
    mJumpFlag = 0;
}

void cVQMCompressedRouteReader::ReadJump(uint8 first, UncompressedData& data)
{
    if (!HasBytes(kJumpCellBytes))
    {
        End(data);
        return;
    }
    const int16 x = NextByte(), z = NextByte();
    const uint8 exit = JumpExitEdge(x - mX, z - mZ);
    data.exitEdge = exit;
    if (exit == kNoEdge)
        data.entryEdge = kNoEdge;
    else
        mEntryEdge = VQMOppositeEdge(exit);
    mX = x;
    mZ = z;
    mbReachedByStep = false;
    mJumpFlag = first >> 7;
}

void cVQMCompressedRouteReader::End(UncompressedData& data)
{
    mbAtEnd = true;
    mStepsLeft = 0;
    data.exitEdge = kNoEdge;
    data.nextTravelType = data.travelType;
}
