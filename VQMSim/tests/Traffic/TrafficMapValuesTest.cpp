/*
 * Pins the arithmetic that turns traffic figures into map bytes, at the inputs where a small
 * change would show first: halves, values past 255, zero divisors and the cells at a tract's edge.
 * The functions are called directly, without a city or a simulator.
 */
#include "VQMSim/Traffic/VQMTrafficMapValues.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(TrafficMapValues, BytesRoundHalvesToEvenAndClampBeforeConverting)
{
    struct Case
    {
        float value;
        uint8 rounded;
        uint8 truncated;
    };
    // Converting a float outside the byte's range to uint8 is undefined in C++, so infinities,
    // negatives and NaN must be settled before the cast. NaN is expected to become 0.
    const Case cases[] = {
        {0.0f, 0, 0},          {0.5f, 0, 0},       {1.5f, 2, 1},       {2.5f, 2, 2},
        {254.5f, 254, 254},    {255.4f, 255, 255}, {256.0f, 255, 255}, {FLT_MAX, 255, 255},
        {kInfinity, 255, 255}, {-3.0f, 0, 0},      {-kInfinity, 0, 0}, {kNaN, 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(VQMTrafficMapValues::RoundedByte(c.value), c.rounded) << c.value;
        EXPECT_EQ(VQMTrafficMapValues::TruncatedByte(c.value), c.truncated) << c.value;
    }
}

TEST(TrafficMapValues, RoadLoadReadsCapacityAs128)
{
    // 500 of 1000 is half the capacity, so 0.5 * 128 = 64; 3000 would give 384 and stops at 255.
    EXPECT_EQ(VQMTrafficMapValues::RoadLoad(500.0f, 1.0f / 1000.0f), 64);
    EXPECT_EQ(VQMTrafficMapValues::RoadLoad(3000.0f, 1.0f / 1000.0f), 255);
    // A road without capacity has inverse capacity 1: no division by zero.
    EXPECT_EQ(VQMTrafficMapValues::RoadLoad(1.0f, 1.0f), 128);
}

TEST(TrafficMapValues, VolumeOfOneShowsNoPollutionButCongestionOne)
{
    EXPECT_EQ(VQMTrafficMapValues::AirPollutingTraffic(1.0f), 0);
    EXPECT_EQ(VQMTrafficMapValues::AirPollutingTraffic(25.0f), 2);
    EXPECT_EQ(VQMTrafficMapValues::AirPollutingTraffic(1.0e30f), 255);
    // The results fit (volume - 1) * scale, rounded and kept within 1 to 255: 1.5 gives 127.5 and
    // so 128, 1.001 gives 0.255 and is lifted to 1.
    EXPECT_EQ(VQMTrafficMapValues::Congestion(1.0f, 255.0f), 1);
    EXPECT_EQ(VQMTrafficMapValues::Congestion(1.5f, 255.0f), 128);
    EXPECT_EQ(VQMTrafficMapValues::Congestion(1.001f, 255.0f), 1);
    EXPECT_EQ(VQMTrafficMapValues::Congestion(9.0f, 255.0f), 255);
    // Without a display scale a congested cell still shows 1.
    EXPECT_EQ(VQMTrafficMapValues::Congestion(3.0f, 0.0f), 1);
}

TEST(TrafficMapValues, EdgeCellsAlsoLoadTheNeighbouringTract)
{
    const int lastTract = 3;
    // Tracts are four cells wide here. Cell 4 is the first of tract 1 and also loads tract 0, cell
    // 7 is its last and loads tract 2; an inner cell, or an edge on the city's border, gives -1.
    EXPECT_EQ(VQMTrafficMapValues::NeighborTract(4, 1, lastTract), 0);
    EXPECT_EQ(VQMTrafficMapValues::NeighborTract(0, 0, lastTract), -1);
    EXPECT_EQ(VQMTrafficMapValues::NeighborTract(7, 1, lastTract), 2);
    EXPECT_EQ(VQMTrafficMapValues::NeighborTract(15, 3, lastTract), -1);
    EXPECT_EQ(VQMTrafficMapValues::NeighborTract(5, 1, lastTract), -1);
}

TEST(TrafficMapValues, FreightByteAndAveragesWithoutTrips)
{
    EXPECT_EQ(VQMTrafficMapValues::Average(10.0f, 0), 0.0f);
    EXPECT_EQ(VQMTrafficMapValues::Average(10.0f, 4), 2.5f);
    EXPECT_EQ(VQMTrafficMapValues::FreightTripByte(100.0f, 0, 90.0f), 0);
    // 90 over 2 trips averages 45, half of 90; the 127.5 is cut to 127, not rounded as congestion
    // is.
    EXPECT_EQ(VQMTrafficMapValues::FreightTripByte(90.0f, 2, 90.0f), 127);
    EXPECT_EQ(VQMTrafficMapValues::FreightTripByte(900.0f, 1, 90.0f), 255);
    EXPECT_EQ(VQMTrafficMapValues::FreightTripByte(5.0f, 1, 0.0f), 255);
}
} // namespace
