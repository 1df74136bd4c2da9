// Seeds of the route target: the routes the trip tests store, written by a
// search and by hand.
#include "VQMSim/tests/Traffic/TripsFixture.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"
#include "fuzz/seeds/cFuzzSeedWorld.h"

namespace seeds_route
{
namespace
{
class cRouteSeeds : public cFuzzSeedWorld<TripsTest>
{
public:
    void Write(const cFuzzSeedFolder& folder)
    {
        folder.Write("street-east", kEastRoute);
        folder.Write("street-west", kWestRoute);
        LayOneWayStreets();
        Trip commute;
        commute.mCount = 4;
        if (SearchFromHome(commute) != 1)
            ADD_FAILURE() << "the one-way commute found no way";
        folder.Write("one-way-there", commute.mRoute);
        folder.Write("one-way-back", commute.mReturnRoute);
    }
};
} // namespace

void WriteSeeds(const cFuzzSeedFolder& folder)
{
    cRouteSeeds().Write(folder);
}
} // namespace seeds_route

QM_FUZZ_SEEDS_ENTRY(route)
