// Stopwatches read one after another from the input, in both byte orders. A
// read that fails or names unknown units leaves the stopwatch as it was; one
// that succeeds restores its units and running state, and a stopped
// stopwatch saves again the elapsed time it was given (as far as its units
// and milliseconds can hold it).
#include "HBFrame/Jaxell/Files/JXByteOrder.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <cstring>

namespace fuzz_stopwatch
{
namespace
{
constexpr unsigned long long kPriorElapsed = 7;
constexpr size_t kSavedSize = 10; // units, elapsed time, running flag

// The elapsed time a stopped stopwatch saves after reading stored, when its
// units and milliseconds can hold it; false when they cannot.
bool ExpectedElapsed(uint8 units, uint64 stored, uint64& expected)
{
    switch (units)
    {
    case cJXTimer::kNanoseconds: // set, never read back
        expected = 0;
        return true;
    case cJXTimer::kMicroseconds:
        expected = stored / 1000 * 1000;
        return true;
    case cJXTimer::kMilliseconds:
        expected = stored;
        return true;
    case cJXTimer::kSeconds:
        expected = stored;
        return stored <= UINT64_MAX / 1000;
    default:
        expected = stored;
        return stored <= UINT64_MAX / 60000;
    }
}

void RequireUntouched(const cJXTimer& timer)
{
    unsigned long long elapsed = 0;
    timer.GetElapsedTime(elapsed);
    FuzzRequire(timer.GetUnits() == cJXTimer::kMilliseconds && elapsed == kPriorElapsed &&
                !timer.IsTimerRunning());
}

void RequireSavesAgain(const cJXTimer& timer, bool byteOrder, uint8 units, uint64 stored)
{
    cJXMemOStream out(byteOrder);
    out << timer;
    const std::vector<uint8>& saved = out.GetBytes();
    FuzzRequire(saved.size() == kSavedSize && saved[0] == units && saved[9] == 0);
    uint64 elapsed = 0;
    std::memcpy(&elapsed, saved.data() + 1, sizeof elapsed);
    uint64 expected = 0;
    if (ExpectedElapsed(units, stored, expected))
        FuzzRequire(JXToByteOrder(elapsed, byteOrder) == expected);
}

void ReadAll(const uint8_t* data, size_t size, bool byteOrder)
{
    cJXMemIStream in(data, size, byteOrder);
    for (size_t at = 0;; at += kSavedSize)
    {
        cJXTimer timer(cJXTimer::kMilliseconds);
        timer.SetElapsedTime(kPriorElapsed);
        in >> timer;
        if (in.GetError())
        {
            RequireUntouched(timer);
            return;
        }
        const uint8 units = data[at];
        uint64 stored = 0;
        std::memcpy(&stored, data + at + 1, sizeof stored);
        stored = JXToByteOrder(stored, byteOrder);
        const bool running = data[at + 9] != 0;
        if (units < cJXTimer::kNanoseconds || units > cJXTimer::kMinutes)
        {
            RequireUntouched(timer);
            continue;
        }
        FuzzRequire(timer.GetUnits() == units && timer.IsTimerRunning() == running);
        if (!running)
            RequireSavesAgain(timer, byteOrder, units, stored);
    }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    ReadAll(data, size, true);
    ReadAll(data, size, false);
    return 0;
}
} // namespace fuzz_stopwatch

QM_FUZZ_ENTRY(stopwatch)
