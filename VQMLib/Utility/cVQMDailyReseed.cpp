#include "VQMLib/Utility/cVQMDailyReseed.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// The generators' clock-seed value, which no day's seed may take.
constexpr uint32 kSeedFromClock = 0xFFFFFFFF;

// Living registrations, on the main thread only. Built on first use, so
// that generators kept in statics may register while statics are built.
std::vector<cVQMDailyReseed*>& DailyReseeds()
{
    static std::vector<cVQMDailyReseed*> registrations;
    return registrations;
}

// Spreads neighbouring days and salts over the whole seed range.
uint64 MixBits(uint64 bits)
{
    bits ^= bits >> 33;
    bits *= 0xFF51AFD7ED558CCDull;
    bits ^= bits >> 33;
    bits *= 0xC4CEB9FE1A85EC53ull;
    bits ^= bits >> 33;
    return bits;
}
} // namespace

cVQMDailyReseed::cVQMDailyReseed(tReseed reseed) : mReseed(std::move(reseed))
{
    DailyReseeds().push_back(this);
}

cVQMDailyReseed::~cVQMDailyReseed()
{
    std::vector<cVQMDailyReseed*>& registrations = DailyReseeds();
    registrations.erase(std::remove(registrations.begin(), registrations.end(), this), registrations.end());
}

void cVQMDailyReseed::BeginDay(uint32 dayNumber)
{
    for (cVQMDailyReseed* registration : DailyReseeds())
        registration->mReseed(dayNumber);
}

uint32 cVQMDailyReseed::SeedFor(uint32 dayNumber, uint32 salt)
{
    const auto seed = uint32(MixBits(uint64(dayNumber) << 32 | salt));
    return seed == kSeedFromClock ? seed - 1 : seed;
}
