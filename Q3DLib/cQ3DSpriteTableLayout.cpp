/*
 * Derives step counts from a sprite table's header and turns a view into an entry number. Derive
 * checks the header, counts the steps of both ranges and makes sure that all combinations fit the
 * entries. EntryIndex relies on those counts, so it needs a Derive that returned true: a count of
 * 0 would divide by zero in WrappedIndex.
 */
#include "Q3DLib/cQ3DSpriteTableLayout.h"

#include "HBFrame/Jaxell/Files/cJXMemIStream.h"

#include <cmath>
#include <cstdint>

namespace
{
struct SpriteTableHeader
{
    uint32 directions = 0;
    uint32 pitchDivisions = 0;
    uint32 secondDivisions = 0;
    float pitchMin = 0.0f;
    float pitchMax = 0.0f;
    float secondMin = 0.0f;
    float secondMax = 0.0f;
    uint32 entryCount = 0;

    bool Read(const uint8* data, uint64 size)
    {
        // The reads are sequential, so their order is the stored layout: eight 4-byte values, 32
        // bytes.
        cJXMemIStream in(data, size);
        return in.GetUint32(directions) && in.GetUint32(pitchDivisions) && in.GetUint32(secondDivisions) &&
               in.GetFloat32(pitchMin) && in.GetFloat32(pitchMax) && in.GetFloat32(secondMin) &&
               in.GetFloat32(secondMax) && in.GetUint32(entryCount);
    }
    bool IsSound(uint64 size) const
    {
        return directions != 0 && pitchDivisions != 0 && secondDivisions != 0 && std::isfinite(pitchMin) &&
               std::isfinite(pitchMax) && std::isfinite(secondMin) && std::isfinite(secondMax) &&
               cQ3DSpriteTableLayout::kHeaderSize + cQ3DSpriteTableLayout::kEntrySize * entryCount <= size;
    }
};

// Rounds to nearest, ties to even, as a 32-bit integer read unsigned and
// wrapped into 0..count-1. A value no integer can hold gives what the
// processor's conversion gives for it, the lowest integer.
uint32 WrappedIndex(float value, uint32 count)
{
    const double rounded = std::nearbyint(double(value));
    // NaN fails both comparisons and so also ends as the lowest integer.
    const int32 whole =
        rounded >= double(INT32_MIN) && rounded <= double(INT32_MAX) ? int32(rounded) : INT32_MIN;
    const uint32 index = uint32(whole);
    // With 16 steps, 15.7 rounds to 16 and wraps to 0, while -1 reads as 0xFFFFFFFF and gives 15.
    return index >= count ? index % count : index;
}
} // namespace

bool cQ3DSpriteTableLayout::Derive(const uint8* data, uint64 size)
{
    *this = cQ3DSpriteTableLayout();
    SpriteTableHeader header;
    if (!data || !header.Read(data, size) || !header.IsSound(size))
        return false;
    mEntryCount = header.entryCount;
    mDirections = header.directions;
    mDirectionStep = kTwoPi / float(header.directions);
    mPitchMin = header.pitchMin;
    mPitchStep = kTwoPi / float(header.pitchDivisions);
    mSecondMin = header.secondMin;
    mSecondStep = kTwoPi / float(header.secondDivisions);
    if (!StepCount(header.pitchMin, header.pitchMax, mPitchStep, mPitchCount) ||
        !StepCount(header.secondMin, header.secondMax, mSecondStep, mSecondCount))
        return false;
    // Each factor is at most the entry count, itself below 2^29: no product
    // overflows.
    const uint64 pitchSecond = uint64(mPitchCount) * mSecondCount;
    if (pitchSecond > mEntryCount || pitchSecond * mDirections > mEntryCount)
        return false;
    mPitchSecondCount = uint32(pitchSecond);
    return true;
}

bool cQ3DSpriteTableLayout::StepCount(float minimum, float maximum, float step, uint32& count) const
{
    // The 0.1 keeps rounding from losing the last step, and the 1 added below counts both ends: a
    // range of pi / 2 in steps of 2 pi / 16 gives 4.1, then 5.
    const float steps = (maximum - minimum) / step + 0.1f;
    if (!std::isfinite(steps))
        return false;
    const double whole = std::trunc(double(steps)) + 1.0;
    if (whole < 1.0 || whole > double(mEntryCount))
        return false;
    count = uint32(whole);
    return true;
}

uint32 cQ3DSpriteTableLayout::EntryIndex(float pitch, float heading, int rotation) const
{
    const uint32 pitchIndex =
        WrappedIndex(float(mPitchCount) * (pitch + kPi - mPitchMin) / kTwoPi, mPitchCount);
    // Heading 0 at rotation 1 gives -pi / 2, turned to 3 pi / 2, which is direction 12 of 16.
    float turned = heading - float(rotation) * (kPi / 2);
    if (turned < 0.0f)
        turned += kTwoPi;
    const uint32 direction = WrappedIndex(float(mDirections) * turned / kTwoPi, mDirections);
    // This is the entry at second step 0. The largest result is (directions * pitch count - 1) *
    // second count, which Derive has kept below the entry count.
    return direction * mPitchSecondCount + pitchIndex * mSecondCount;
}
