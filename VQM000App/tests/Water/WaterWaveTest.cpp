#include "VQM000App/Water/cTRNWaterWave.h"
#include "VQM000App/tests/Terrain/TerrainFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;

TEST(WaterWave, ProducersWhoseLanesTouchCannotBothExist)
{
    cJXAutoRefCount<cTRNWaterWave> wave(new cTRNWaterWave(10));
    float mean = 0.0f;
    EXPECT_FALSE(wave->GetMeanWaveOrientation(mean));
    // Lanes towards +x reach 170 m to either side.
    ASSERT_TRUE(wave->AddProducer(0.0f, 0.0f, 0.0f));
    const VQMRect<float>& lane = wave->Producers()[0].boundRect;
    EXPECT_FLOAT_EQ(lane.x2, 330.0f);
    EXPECT_FLOAT_EQ(lane.z1, -170.0f);
    EXPECT_FLOAT_EQ(lane.z2, 170.0f);
    EXPECT_FALSE(wave->AddProducer(0.0f, 340.0f, 0.0f)) << "edges touching";
    EXPECT_FALSE(wave->AddProducer(200.0f, -200.0f, 0.5f));
    EXPECT_TRUE(wave->AddProducer(0.0f, 340.5f, 0.0f));
    EXPECT_EQ(wave->ProducerCount(), 2u);
    ASSERT_TRUE(wave->GetMeanWaveOrientation(mean));
    EXPECT_EQ(mean, 0.0f);
    EXPECT_EQ(wave->Producers()[1].field1, 3u);
}

// Sea on the columns below 28, land at 50 m from there on.
class WaterWaveTerrain : public TerrainFixture
{
protected:
    static constexpr int kShoreColumn = 28;

    void SetUp() override
    {
        TerrainFixture::SetUp();
        ASSERT_TRUE(mTerrain->Init());
        Shape(*mTerrain, [](int x, int) { return x < kShoreColumn ? 0.0f : 50.0f; });
    }
    void TearDown() override
    {
        mTerrain->SetWaterWave(nullptr);
        TerrainFixture::TearDown();
    }
};

TEST_F(WaterWaveTerrain, AGoodPlaceHasOpenSeaAlongTheLaneAndLandAtItsEnd)
{
    EXPECT_FALSE(mTerrain->IsGoodWaveProducerLocation(128.0f, 240.0f, 0.0f)) << "no wave object";
    cJXAutoRefCount<cTRNWaterWave> wave(new cTRNWaterWave(4));
    mTerrain->SetWaterWave(wave);
    struct
    {
        const char* name;
        float x, z, orientation;
        bool good;
    } cases[] = {
        {"towards the shore", 128.0f, 240.0f, 0.0f, true},
        {"away from the shore", 128.0f, 240.0f, kPi, false},
        {"lane ending at sea", 10.0f, 240.0f, 0.0f, false},
        {"lane over land", 400.0f, 240.0f, 0.0f, false},
        {"lane past the city's edge", 128.0f, 100.0f, 0.0f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mTerrain->IsGoodWaveProducerLocation(c.x, c.z, c.orientation), c.good) << c.name;
}

TEST_F(WaterWaveTerrain, ProducersArePlacedOutAtSeaFacingTheShoreUntilTheListIsFull)
{
    mTerrain->UpdateWaveProducers();
    cJXAutoRefCount<cTRNWaterWave> full(new cTRNWaterWave(0));
    mTerrain->SetWaterWave(full);
    mTerrain->UpdateWaveProducers();
    EXPECT_TRUE(full->Producers().empty());

    // The sea on either side of the shore.
    for (const bool seaBelow : {true, false})
    {
        const int shore = seaBelow ? kShoreColumn : int(mTerrain->CellCountX()) - kShoreColumn;
        Shape(*mTerrain, [&](int x, int) { return (seaBelow ? x < shore : x > shore) ? 0.0f : 50.0f; });
        cJXAutoRefCount<cTRNWaterWave> wave(new cTRNWaterWave(4));
        mTerrain->SetWaterWave(wave);
        mTerrain->UpdateWaveProducers();
        ASSERT_EQ(wave->Producers().size(), 1u)
            << "one 31-vertex stretch and a gap fill the shore; " << seaBelow;
        const cTRNWaterWave::tWaveProducer& producer = wave->Producers()[0];
        EXPECT_NEAR(producer.orientation, seaBelow ? 0.0f : kPi, 1e-5f);
        EXPECT_NEAR(producer.x, 16.0f * float(shore) + (seaBelow ? -320.0f : 320.0f), 1e-3f);
        // The middle of the first 31-vertex stretch from either end of the shore.
        const float fromEnd = std::min(producer.z, 16.0f * float(mTerrain->CellCountZ()) - producer.z);
        EXPECT_FLOAT_EQ(fromEnd, 16.0f * 15.0f);
        for (int z = 0; z <= int(mTerrain->CellCountZ()); ++z)
            for (int x = 0; x <= int(mTerrain->CellCountX()); ++x)
                EXPECT_FALSE(mTerrain->IsVertexWithMark1(mTerrain->GetVertIndex(x, z)));
    }
}
} // namespace
