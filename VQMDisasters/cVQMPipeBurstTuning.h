#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

class cIKZPropertyHolder;
class cJXRandom;

// How long a pipe leaks before it bursts, drawn between a shortest and a
// longest time, and the camera's zoom on a leak. The exemplar gives the
// times in seconds; a value it lacks keeps the one before.
class cVQMPipeBurstTuning
{
public:
    static constexpr cHBPersistResourceKey kKey{0x6534284A, 0x29B6C670, 3};
    static constexpr uint32 kPropMinLeakTime = 0x4A08C600;
    static constexpr uint32 kPropMaxLeakTime = 0x4A08C601;
    static constexpr uint32 kPropZoom = 0xCA821B8C;
    static constexpr int32 kDefaultMinLeakTime = 5000000;
    static constexpr int32 kDefaultMaxLeakTime = 10000000;
    static constexpr uint8 kDefaultZoom = 4;

    // From the tuning exemplar of the game's resources.
    void Read();
    void Read(const cIKZPropertyHolder* tuning);

    // Microseconds, within [shortest, longest); the shortest when the
    // longest is not above it.
    uint32 DrawBurstTime(cJXRandom& random) const;
    int32 GetMinLeakTime() const { return mMinLeakTime; }
    int32 GetMaxLeakTime() const { return mMaxLeakTime; }
    uint8 GetZoom() const { return mZoom; }

private:
    int32 mMinLeakTime = kDefaultMinLeakTime;
    int32 mMaxLeakTime = kDefaultMaxLeakTime;
    uint8 mZoom = kDefaultZoom;
};
