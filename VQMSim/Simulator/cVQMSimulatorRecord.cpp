#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

#include <algorithm>

namespace
{
// Older records kept the pacing stopwatch: units, elapsed time, running.
constexpr uint16 kLastVersionWithStopwatch = 3;
constexpr uint32 kStopwatchRecordSize = 1 + 8 + 1;
} // namespace

bool cVQMSimulator::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream.SetUint8(mbInTick ? 1 : 0);
    stream.SetUint8(mbCityEstablished ? 1 : 0);
    stream.SetSint32(mPauseCount);
    stream.SetSint32(mSpeed);
    stream.SetSint32(mSimTime);
    stream.SetUint32(mTickBudget);
    for (const tInterval& interval : mIntervals)
    {
        stream.SetUint32(interval.counter);
        stream.SetUint8(interval.began ? 1 : 0);
    }
    stream.SetUint32(mDate.DayNumber());
    return !stream.GetError();
}

bool cVQMSimulator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version > kRecordVersion)
        return false;
    // Read whole before anything changes, so a short record leaves the
    // clock as it was.
    uint8 inTick = 0, established = 0;
    int32 pauseCount = 0, speed = 0, simTime = 0;
    uint32 tickBudget = 0, dayNumber = 0;
    std::array<uint32, kIntervalCount> counters{};
    std::array<uint8, kIntervalCount> began{};
    stream.GetUint8(inTick);
    stream.GetUint8(established);
    stream.GetSint32(pauseCount);
    stream.GetSint32(speed);
    stream.GetSint32(simTime);
    stream.GetUint32(tickBudget);
    for (int interval = 0; interval < kIntervalCount; ++interval)
    {
        stream.GetUint32(counters[size_t(interval)]);
        stream.GetUint8(began[size_t(interval)]);
    }
    if (version <= kLastVersionWithStopwatch)
        stream.Skip(kStopwatchRecordSize);
    stream.GetUint32(dayNumber);
    if (stream.GetError())
        return false;
    // The in-tick flag belongs to the running loop; restoring it would stop
    // the clock for good.
    static_cast<void>(inTick);
    mbCityEstablished = established != 0;
    // Counts never owe a pause.
    mPauseCount = std::max(pauseCount, 0);
    // A speed the clock cannot run at would be reported but never used.
    mSpeed = speed >= 0 && speed <= 2 ? speed : kSpeedUnset;
    mSimTime = simTime;
    mTickBudget = tickBudget;
    for (int interval = 0; interval < kIntervalCount; ++interval)
    {
        mIntervals[size_t(interval)].counter = counters[size_t(interval)];
        mIntervals[size_t(interval)].began = began[size_t(interval)] != 0;
    }
    mDate.Set(dayNumber);
    mbOpenedFromRecord = true;
    return true;
}
