#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"
#include "VQM000App/tests/Terrain/TerrainFixture.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMSim/Weather/cVQMWeatherSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMWeatherSimulator.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
constexpr uint32 kBeach = 30;
constexpr uint32 kLowCliff = 31;
constexpr uint32 kLowland = 40;  // band rows 17 to 31
constexpr uint32 kMidland = 41;  // band row 16
constexpr uint32 kHighland = 42; // band rows 0 to 15
constexpr uint32 kWetMidland = 43;

// Moisture type 3 east of x = 512 m; the rectangles it was asked to update.
class cCoverTestWeather : public cUncounted<cNullVQMWeatherSimulator>
{
public:
    void UpdateMoisture(const VQMRect<int>& rect) override { mUpdated.push_back(rect); }
    int32 GetMoistureType(float x, float) const override { return x > 512.0f ? 3 : 0; }
    std::vector<VQMRect<int>> mUpdated;
};

// A 64 x 64 cell terrain with a cover table, beach and cliff textures, and
// weather; the process-wide configuration is put back after each test.
class TerrainSurfaceCover : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        mSavedIni = Config().Ini();
        mSavedTuning = Config().Tuning();
        mSavedInfos = Config().TextureInfos();
        WL::spWeatherSim = &mWeather;
        ASSERT_TRUE(mTerrain->Init());
        cTRNTerrainIniSettings& ini = Config().Ini();
        ini.sBeachTexResIds = kBeach;
        ini.sLowCliffTexResIds = 0x10000 | kLowCliff; // the high bits are not the texture's
        for (uint32 row = 0; row < 32; ++row)
            for (uint32 column = 0; column < 16; ++column)
                ini.sSurfaceCoverMap[row][column] = row < 16 ? kHighland : row > 16 ? kLowland : kMidland;
        ini.sSurfaceCoverMap[16][3] = kWetMidland;
        Config().Tuning().kTemperatureRangeFactor = 1.0f;
    }

    void TearDown() override
    {
        WL::spWeatherSim = nullptr;
        // A test may point the accessors at this terrain, which goes with it.
        WL::spTerrain = nullptr;
        WL::spTerrainMap = nullptr;
        Config().Ini() = mSavedIni;
        Config().Tuning() = mSavedTuning;
        Config().TextureInfos() = mSavedInfos;
        TerrainFixture::TearDown();
    }

    static cTRNTerrainConfig& Config() { return cTRNTerrainConfig::Get(); }

    // Full strength at the vertex falling to 0 at the reach (zoom 0).
    void GiveSpread(uint32 texture, float reach)
    {
        cKZPropertyHolder holder;
        const cJXVariant strength(1.0f);
        holder.AddProperty(0x09C2AEF0, &strength, false);
        std::vector<float> falloff{0.0f, 1.0f, reach, 0.0f};
        const cJXVariant curve(falloff.data(), uint32(falloff.size() * sizeof(float)),
                               tagJXVariant::kFloat32);
        holder.AddProperty(0x09C2AEF3, &curve, false);
        Config().TextureInfos().ReadTextureInfo(texture, &holder);
    }

    // Sea in rows 0 to 9 (ground at 0 m), land at the given height behind it.
    void ShapeSeaAndLand(float land)
    {
        Shape(*mTerrain, [land](int, int z) { return z < 10 ? 0.0f : land; });
    }

    void AssignWhole()
    {
        VQMRect<int> whole{0, 0, 64, 64};
        mTerrain->AssignSurfaceTexturesAndColors(whole);
    }

    const cTRNTerrain::tTerrainVertex& Record(int x, int z)
    {
        return mTerrain->GetVertexRecord(uint32(x), uint32(z));
    }

    // The weight of the texture in the vertex's slots, 0 without it.
    uint16 WeightOf(int x, int z, uint32 texture)
    {
        const auto& r = Record(x, z);
        for (const auto& [type, weight] :
             {std::pair{r.coverType1, r.coverWeight1}, std::pair{r.coverType2, r.coverWeight2},
              std::pair{r.coverType3, r.coverWeight3}})
            if (type == texture)
                return weight;
        return 0;
    }

    int VerticesWith(uint32 texture)
    {
        int count = 0;
        for (int z = 0; z <= 64; ++z)
            for (int x = 0; x <= 64; ++x)
                count += WeightOf(x, z, texture) ? 1 : 0;
        return count;
    }

    cCoverTestWeather mWeather;
    cTRNTerrainIniSettings mSavedIni;
    cTRNTerrainTuning mSavedTuning;
    cTRNTextureInfos mSavedInfos;
};

TEST_F(TerrainSurfaceCover, BalancingScalesWeightsDownToAtMost250)
{
    struct Case
    {
        std::vector<std::pair<uint16, float>> added; // type, weight 0 to 50
        std::vector<uint16> weights;
    };
    const Case cases[] = {
        {{{7, 50.0f}}, {250, 0, 0}},                             // a cliff's 12751
        {{{7, 50.0f}, {8, 0.39f}}, {248, 1, 0}},                 // 12751 and 100 of 12851
        {{{7, 0.39f}, {8, 0.39f}, {9, 0.192f}}, {100, 100, 49}}, // 249 stays
        {{{7, 1.0f}, {8, 1.0f}}, {125, 125, 0}},                 // 512 halved
    };
    for (const Case& c : cases)
    {
        VQMRect<int> one{5, 5, 5, 5};
        mTerrain->ClearSurfaceTextures(one);
        for (const auto& [type, weight] : c.added)
            mTerrain->AddLandTypeAtVertex(uint32(mTerrain->GetVertIndex(5, 5)), type, weight);
        mTerrain->AdjustLandTypeRatios(one);
        const auto& r = Record(5, 5);
        EXPECT_EQ((std::vector<uint16>{r.coverWeight1, r.coverWeight2, r.coverWeight3}), c.weights);
    }
}

TEST_F(TerrainSurfaceCover, ACliffTakesOnlyTheLowCliffTextureBalancedTo250)
{
    ShapeSeaAndLand(60.0f);
    mTerrain->GetVertexRecord(30, 30).flags |= cTRNTerrain::kFlagCliff;
    AssignWhole();
    EXPECT_EQ(Record(30, 30).coverType1, kLowCliff);
    EXPECT_EQ(Record(30, 30).coverWeight1, 250);
    EXPECT_EQ(VerticesWith(kLowCliff), 1) << "the cliff texture does not spread";

    // Its neighbours' cover still reaches it, and both are balanced.
    GiveSpread(kLowland, 48.0f);
    AssignWhole();
    EXPECT_GT(WeightOf(30, 30, kLowCliff), 240);
    EXPECT_GT(WeightOf(30, 30, kLowland), 0);
    EXPECT_LE(WeightOf(30, 30, kLowCliff) + WeightOf(30, 30, kLowland), 250);
}

TEST_F(TerrainSurfaceCover, BeachNeedsWaterWithinTheBeachWidthAndLowGround)
{
    struct Case
    {
        bool sea;
        float land;
        int beachRows;
    };
    // Rows 10 to 13 lie within four steps of the sea at row 9.
    for (const Case& c : {Case{true, 8.0f, 4}, Case{true, 20.0f, 0}, Case{false, 8.0f, 0}})
    {
        Shape(*mTerrain, [&c](int, int z) { return c.sea && z < 10 ? 0.0f : c.land; });
        AssignWhole();
        int rows = 0;
        for (int z = 10; z <= 64; ++z)
            rows += WeightOf(20, z, kBeach) ? 1 : 0;
        EXPECT_EQ(rows, c.beachRows) << c.sea << " " << c.land;
        if (!c.sea)
        {
            EXPECT_EQ(VerticesWith(kBeach), 0);
            EXPECT_EQ(mTerrain->WaterProximity(20, 10), 6) << "the beach width + 2 everywhere";
        }
    }
}

TEST_F(TerrainSurfaceCover, SmallEditsLeaveWaterProximityUntilTheyAddUpTo100CellUnits)
{
    ShapeSeaAndLand(30.0f);
    AssignWhole();
    EXPECT_EQ(mTerrain->WaterProximity(30, 11), 2);
    EXPECT_EQ(mTerrain->WaterProximity(30, 40), 6);
    // A pond far from the sea.
    mTerrain->SetAltitude(mTerrain->GetVertIndex(30, 40), 0.0f);

    struct Edit
    {
        VQMRect<int> rect;
        uint8 pond;
    };
    // The accumulated rectangle grows to 4 x 4, 9 x 9, then 10 x 10.
    for (const Edit& e : {Edit{{28, 38, 32, 42}, 6}, Edit{{28, 38, 37, 47}, 6}, Edit{{28, 38, 38, 48}, 0}})
    {
        VQMRect<int> rect = e.rect;
        mTerrain->AssignSurfaceTexturesAndColors(rect);
        EXPECT_EQ(mTerrain->WaterProximity(30, 40), e.pond);
    }
    EXPECT_EQ(mTerrain->WaterProximity(31, 40), 1);
}

TEST_F(TerrainSurfaceCover, DryGroundTakesItsAltitudeBandAndMoistureTexture)
{
    // Sea level 5, beach top 12, band height 188: 94 m above the sea is
    // band 15, row 16. Far from the sea.
    struct Case
    {
        float altitude;
        float rangeFactor;
        int x;
        uint32 texture;
    };
    for (uint32 texture : {kLowland, kMidland, kWetMidland, kHighland})
        GiveSpread(texture, 16.0f);
    for (const Case& c : {Case{10.0f, 1.0f, 20, kLowland}, Case{99.0f, 1.0f, 20, kMidland},
                          Case{99.0f, 1.0f, 40, kWetMidland}, Case{199.0f, 1.0f, 20, kHighland},
                          Case{13.0f, 0.0f, 20, kHighland}})
    {
        Config().Tuning().kTemperatureRangeFactor = c.rangeFactor;
        Shape(*mTerrain, [&c](int, int) { return c.altitude; });
        VQMRect<int> rect{c.x, 30, c.x, 30};
        mTerrain->AssignSurfaceTexturesAndColors(rect);
        EXPECT_EQ(Record(c.x, 30).coverType1, c.texture) << c.altitude << " at " << c.x;
    }
}

TEST_F(TerrainSurfaceCover, CoverSpreadsByItsCurveOnlyOntoGroundOfItsKind)
{
    // Sea bed under shallow water at rows 0 to 9, lowland from row 10.
    ShapeSeaAndLand(30.0f);
    GiveSpread(kLowland, 48.0f); // three cells
    GiveSpread(20, 48.0f);
    AssignWhole();
    // The largest of the weights from around counts: 256 from the vertex
    // itself, balanced to 250.
    EXPECT_EQ(WeightOf(30, 30, kLowland), 250);
    EXPECT_EQ(WeightOf(30, 9, kLowland), 0) << "land cover stays off the water";
    EXPECT_EQ(WeightOf(30, 10, 20), 0) << "sea bed stays off dry land";
    EXPECT_EQ(Record(30, 30).coverType2, 0);
    VQMRect<int> one{30, 30, 30, 30};
    mTerrain->ClearSurfaceTextures(one);
    mTerrain->DecideSurfaceCover(one);
    EXPECT_EQ(WeightOf(30, 30, kLowland), 256);
    EXPECT_EQ(mWeather.mUpdated.back(), (VQMRect<int>{0, 0, 1024, 1024})) << "in metres";
}

TEST_F(TerrainSurfaceCover, FamilyMembersComeFromTheSeededGeneratorPerGridSquare)
{
    Config().Tuning().sTextureRandomizationGridSize = {4, 4, 4, 4, 4};
    const cTRNTextureFamilyMembers saved = Config().FamilyMembers();
    cTRNTerrain::Random().Seed(1234);
    cTRNTerrain::DetermineTextureFamilyMembersForGridCells();
    const cTRNTextureFamilyMembers first = Config().FamilyMembers();
    cTRNTerrain::Random().Seed(1234);
    cTRNTerrain::DetermineTextureFamilyMembersForGridCells();
    const cTRNTextureFamilyMembers& again = Config().FamilyMembers();
    int differing = 0;
    for (uint32 row = 0; row <= 256; row += 4)
        for (uint32 column = 0; column <= 256; column += 4)
        {
            EXPECT_EQ(again.GetMember(2, column, row), first.GetMember(2, column, row));
            EXPECT_EQ(again.GetMember(2, column + 3, row + 3), again.GetMember(2, column, row));
            differing += again.GetMember(2, column, row) != again.GetMember(2, column + 4, row) ? 1 : 0;
        }
    EXPECT_GT(differing, 4000);
    EXPECT_EQ(again.GetMember(5, 0, 0), 0);
    Config().FamilyMembers() = saved;
}
} // namespace

namespace
{
// A city whose size in metres the weather sizes its maps by.
class cMetreSizedCity : public cSizedCity
{
public:
    explicit cMetreSizedCity(int32 cells) : cSizedCity(cells, cells), mCells(cells) {}
    float SizeX() const override { return 16.0f * float(mCells); }
    float SizeZ() const override { return 16.0f * float(mCells); }

private:
    int32 mCells;
};

// The weather with its generator seeded, so its moisture is the same every run.
class cSeededWeather : public cVQMWeatherSimulator
{
public:
    explicit cSeededWeather(uint32 seed) { mRandom.Seed(seed); }
};
} // namespace

TEST_F(TerrainSurfaceCover, TheWeathersMoistureTypesChooseTheCoverOfDryGround)
{
    // One texture per moisture type, in every band.
    constexpr uint32 kFirstMoistureTexture = 100;
    for (uint32 row = 0; row < 32; ++row)
        for (uint32 column = 0; column < 16; ++column)
            Config().Ini().sSurfaceCoverMap[row][column] = kFirstMoistureTexture + column;
    for (uint32 column = 0; column < 16; ++column)
        GiveSpread(kFirstMoistureTexture + column, 16.0f);
    ShapeSeaAndLand(40.0f);
    cMetreSizedCity city(64);
    WL::spTerrain = mTerrain;
    WL::spTerrainMap = mTerrain;
    cJXAutoRefCount<cVQMWeatherSimulator> weather(new cSeededWeather(7));
    ASSERT_TRUE(weather->Init());
    weather->DoPostCityInit();
    WL::spWeatherSim = weather;
    AssignWhole();

    std::set<int32> seen;
    for (int z = 14; z < 60; z += 3)
        for (int x = 4; x < 60; x += 5)
        {
            const int32 type = weather->GetMoistureType(16.0f * float(x), 16.0f * float(z));
            EXPECT_EQ(Record(x, z).coverType1, kFirstMoistureTexture + uint32(type)) << x << "," << z;
            seen.insert(type);
        }
    // Wetter by the sea than inland.
    EXPECT_GT(seen.size(), 1u);
    WL::spWeatherSim = nullptr;
    weather->Shutdown();
}
