/*
 * Drives the region view's scrolling frame by frame on a clock the tests move, and checks the
 * sampling and index arithmetic of a flat terrain map. The tests set a drag or key velocity, Frame
 * moves the clock and steps, and the resulting messages pile up in mPosted. The first Frame only
 * starts the timer, so it comes before the velocity is set. Distances in the messages are in 1/256
 * pixel.
 */
#include "VQM000App/Region/cVQMRegionalTerrainMap.h"
#include "VQM000App/Region/cVQMWinRegionScroll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

namespace
{
// Records what the window would post, on a clock the test moves.
class cRecordingScroll : public cVQMWinRegionScroll
{
public:
    cRecordingScroll()
    {
        // The clock reads mNowMs at each call, so it follows what Frame adds later.
        SetClock([this] { return mNowMs; });
    }
    void Notify(uint32 type, int32 dx, int32 dy) override { mPosted.emplace_back(type, dx, dy); }
    // A frame after ms more milliseconds.
    void Frame(uint64 ms)
    {
        mNowMs += ms;
        Step();
    }
    // The x distance posted so far, in pixels.
    double MovedX() const
    {
        double moved = 0;
        for (const auto& [type, dx, dy] : mPosted)
            if (type == kScrollByMessage)
                moved += dx / 256.0;
        return moved;
    }

    uint64 mNowMs = 1000;
    std::vector<std::tuple<uint32, int32, int32>> mPosted;

protected:
    ~cRecordingScroll() override = default;
};

using Scroll = cJXAutoRefCount<cRecordingScroll>;

TEST(RegionScroll, DragSpeedGrowsFromTheDeadZoneToTheFullSpeedDistance)
{
    // The speeds from 13 to 32 pixels fit 1 + (d - 13) / 3: 16 gives 2, and 32 gives 22/3, which
    // is also the cap. The length of the drag counts, so (30, 30), about 42 long, runs at full
    // speed although neither axis reaches 32.
    const struct
    {
        int32 dx, dy;
        float speed;
        uint32 cursor;
    } cases[] = {
        {9, 0, 0.0f, 0xC2A676AC},         {0, -9, 0.0f, 0xC2A676AC},       {10, 0, 1.0f, 0xC2A676A4},
        {13, 0, 1.0f, 0xC2A676A4},        {0, 16, 2.0f, 0x62A6769B},       {-32, 0, 22.0f / 3, 0x62A67694},
        {0, -100, 22.0f / 3, 0x62A67606}, {30, 30, 22.0f / 3, 0x22A676A0}, {-30, 30, 22.0f / 3, 0xA2A67698},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        Scroll scroll(new cRecordingScroll);
        scroll->SetMouseScroll(100, 100);
        scroll->HBOnMouseMove(100 + c.dx, 100 + c.dy, 0);
        const float vx = scroll->GetDragVelocityX(), vy = scroll->GetDragVelocityY();
        EXPECT_NEAR(std::hypot(vx, vy), c.speed, 1e-4);
        if (c.speed > 0)
        {
            // Along the drag.
            EXPECT_NEAR(vx * float(c.dy) - vy * float(c.dx), 0.0f, 1e-3);
            // The cross product above is zero for an opposite velocity too; the dot product rules
            // that out.
            EXPECT_GT(vx * float(c.dx) + vy * float(c.dy), 0.0f);
        }
        EXPECT_EQ(scroll->GetCursorID(), c.cursor);
    }
}

TEST(RegionScroll, ScrollingIsAnnouncedStepsByFrameTimeAndGlidesToAStop)
{
    Scroll scroll(new cRecordingScroll);
    scroll->Frame(0); // the first frame only starts the timer
    EXPECT_TRUE(scroll->mPosted.empty());
    scroll->SetKeyboardVelocity(scroll->GetKeyboardSpeed(), 0.0f);
    scroll->SetMouseScroll(0, 0);
    scroll->HBOnMouseMove(32, 0, 0);
    scroll->Frame(100);
    ASSERT_EQ(scroll->mPosted.size(), 2u);
    EXPECT_EQ(std::get<0>(scroll->mPosted[0]), cVQMWinRegionScroll::kScrollStartedMessage);
    // Keys and drag add up: (300 + 22/3) px/s for 0.1 s.
    EXPECT_EQ(scroll->mPosted[1], std::make_tuple(cVQMWinRegionScroll::kScrollByMessage,
                                                  int32((300.0f + 22.0f / 3) * 0.1f * 256), 0));

    // Cleared so that MovedX counts the glide alone, about 30.7 pixels over the next 300 ms.
    scroll->mPosted.clear();
    scroll->SetKeyboardVelocity(0.0f, 0.0f);
    scroll->HBOnMouseUpR(32, 0, 0);
    const double speed = 300.0 + 22.0 / 3;
    for (int frame = 0; frame < 30; ++frame)
        scroll->Frame(10);
    // Released at speed s, the view moves about s x 0.1 pixels further.
    EXPECT_NEAR(scroll->MovedX(), speed * 0.1, speed * 0.01);
    EXPECT_EQ(std::get<0>(scroll->mPosted.back()), cVQMWinRegionScroll::kScrollStoppedMessage);
}

TEST(RegionScroll, AClockThatStandsStillOrStallsMovesNothingOrOneLongFrame)
{
    Scroll scroll(new cRecordingScroll);
    scroll->Frame(0);
    scroll->SetKeyboardVelocity(0.0f, -300.0f);
    // No time has passed, so nothing is posted despite the velocity, not even the start notice.
    scroll->Frame(0);
    EXPECT_TRUE(scroll->mPosted.empty());
    scroll->Frame(5000);
    ASSERT_EQ(scroll->mPosted.size(), 2u);
    // The 5 s count as only 0.2 s: -300 x 0.2 x 256 is -15360, or 60 pixels.
    EXPECT_EQ(std::get<2>(scroll->mPosted[1]), int32(-300.0f * 0.2f * 256));
}

TEST(RegionalTerrainMap, IsFlatDryLandAtOneAltitude)
{
    cJXAutoRefCount<cVQMRegionalTerrainMap> map(new cVQMRegionalTerrainMap(16, 32));
    EXPECT_TRUE(map->Init());
    std::vector<float> altitudes(8, -1.0f);
    // The rectangle includes both ends, 3 x 2 vertices, with 3 floats from row to row; the last
    // two floats stay untouched.
    map->GetAltitudes({0, 0, 2, 1}, altitudes.data(), 3, 1);
    EXPECT_EQ(altitudes, (std::vector<float>{270, 270, 270, 270, 270, 270, -1, -1}));
    std::vector<float> depths(6, -1.0f);
    // One column of three rows, two floats apart, so every second float keeps its -1.
    map->GetWaterDepths({1, 1, 1, 3}, depths.data(), 2, 1);
    EXPECT_EQ(depths, (std::vector<float>{0, -1, 0, -1, 0, -1}));
    EXPECT_FALSE(map->LocationIsInBounds(-0.5f, 3.0f));
    EXPECT_TRUE(map->LocationIsInBounds(0.0f, 0.0f));
    EXPECT_FALSE(map->LocationIsInBounds(16 * 64.0f, 0.0f));
    // 16 cells have 17 vertices in a row, so (3, 2) is index 37.
    EXPECT_EQ(map->GetVertIndex(3, 2), 3 + 2 * 17);
    int x = 0, z = 0;
    map->GetVertex(3 + 2 * 17, x, z);
    EXPECT_EQ(std::make_pair(x, z), std::make_pair(3, 2));
    // 130 / 64 gives column 2 and 64 / 64 row 1; this index also steps by 17 a row.
    EXPECT_EQ(map->GetTerrainGridIndex(130.0f, 64.0f), 2 + 17);
    EXPECT_EQ(map->MinHeight(), 270.0f);
    EXPECT_EQ(map->GetSeaLevel(), 0.0f);
    void* asked = nullptr;
    EXPECT_TRUE(map->QueryInterface(cITRNTerrainMap::kIID, &asked));
    // Gives back the reference QueryInterface added; the holder keeps its own.
    map->Release();
}
} // namespace
