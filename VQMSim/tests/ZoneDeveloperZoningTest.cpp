/*
 * Checks that mpZones hands back the fixture's own street, dirt road and road tools, compared by
 * address.
 */
#include "VQMSim/tests/ZoningFixture.h"

namespace
{
class ZoneDeveloperZoning : public ZoningWorld
{
};

TEST_F(ZoneDeveloperZoning, TheWorldTakesItsRecordingTools)
{
    EXPECT_EQ(mpZones->GetStreetTool(), &mStreetTool);
    EXPECT_EQ(mpZones->GetDirtRoadTool(), &mDirtRoadTool);
    EXPECT_EQ(mpZones->GetRoadTool(), &mRoadTool);
}
} // namespace
