#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The steps a sprite table's header describes: Nd facing directions over the
// full circle, Cp pitch steps from the pitch minimum and Cq steps of the
// second range, with the table's entries ordered direction, pitch, second.
struct cQ3DSpriteTableLayout
{
    static constexpr uint64 kHeaderSize = 32;
    static constexpr uint64 kEntrySize = 8;
    static constexpr uint64 kEntryCountOffset = 28;
    static constexpr float kPi = 3.1415927f;
    static constexpr float kTwoPi = 6.2831855f;

    // From a table's data (header, then entries). False when the header is
    // cut short, gives more entries than the data holds, has a count of 0 or
    // a range that is not finite, or has too few entries for every
    // direction, pitch and second step; an entry looked up then could lie
    // past the table.
    bool Derive(const uint8* data, uint64 size);

    // The entry for a pitch and a heading (radians) at a view rotation
    // (quarter turns), each index rounded to nearest and wrapped.
    uint32 EntryIndex(float pitch, float heading, int rotation) const;

    uint32 mDirections = 0;
    float mDirectionStep = 0.0f;
    float mPitchMin = 0.0f;
    float mPitchStep = 0.0f;
    uint32 mPitchCount = 0;
    float mSecondMin = 0.0f;
    float mSecondStep = 0.0f;
    uint32 mSecondCount = 0;
    uint32 mPitchSecondCount = 0;
    uint32 mEntryCount = 0;

private:
    // trunc((maximum - minimum) / step + 0.1) + 1; false when that is below 1
    // or above the entry count.
    bool StepCount(float minimum, float maximum, float step, uint32& count) const;
};
