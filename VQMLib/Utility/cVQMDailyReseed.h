#pragma once
// Keeps a generator's draws a matter of the simulated date alone: the clock
// has every living generator re-seeded at the start of each day from the day
// and a salt of the generator's own. A city reopened from its save then draws what the
// city that ran on would have drawn, although no generator's state is saved
// and generators kept for the whole program carry on from earlier cities.
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <functional>

class cVQMDailyReseed
{
public:
    // Seeds the generator for the day of that number.
    using tReseed = std::function<void(uint32 dayNumber)>;

    // Reseed is called at the start of each day while this lives.
    explicit cVQMDailyReseed(tReseed reseed);
    ~cVQMDailyReseed();
    cVQMDailyReseed(const cVQMDailyReseed&) = delete;
    cVQMDailyReseed& operator=(const cVQMDailyReseed&) = delete;

    // Re-seeds every living generator for the day that begins.
    static void BeginDay(uint32 dayNumber);
    // The seed of the generator of that salt on that day; never the value
    // that asks a generator to seed itself from the clock.
    static uint32 SeedFor(uint32 dayNumber, uint32 salt);

private:
    tReseed mReseed;
};
