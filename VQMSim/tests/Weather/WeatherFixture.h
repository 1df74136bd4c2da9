#pragma once
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Weather/cVQMWeatherSimulator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <utility>

// Ground with a height per vertex (0 unless set), water cells a test
// places, and a sea level; a cell is water for the area search when its low
// corner lies at or below the sea.
class cWeatherTerrain : public cFakeTerrain
{
public:
    uint32 CellCountX() override { return uint32(mCells); }
    uint32 CellCountZ() override { return uint32(mCells); }
    float GetSeaLevel() const override { return mSeaLevel; }
    float GetAltitudeAtVertex(int x, int z) const override
    {
        const auto found = mHeights.find({x, z});
        return found == mHeights.end() ? 0.0f : found->second;
    }
    float GetAltitude(float x, float z) const override
    {
        return GetAltitudeAtVertex(int(x / 16.0f), int(z / 16.0f));
    }
    void GetAltitudes(const VQMRect<int>& r, float* out, long rowStep, long columnStep) override
    {
        for (int z = r.z1; z <= r.z2; ++z)
            for (int x = r.x1; x <= r.x2; ++x)
                out[(z - r.z1) * rowStep + (x - r.x1) * columnStep] = GetAltitudeAtVertex(x, z);
    }
    void GetVertexNormal(uint32, uint32, cQ3DVector3& n) override { n = mNormal; }
    bool CellHasWater(uint32 x, uint32 z) const override { return mWater.count({int(x), int(z)}) != 0; }

    // Water over the cells of a box (inclusive), below the sea as well.
    void Flood(int x1, int z1, int x2, int z2)
    {
        for (int x = x1; x <= x2; ++x)
            for (int z = z1; z <= z2; ++z)
            {
                mWater.insert({x, z});
                mHeights[{x, z}] = -10.0f;
            }
    }

    int32 mCells = 16;
    float mSeaLevel = -1.0f;
    cQ3DVector3 mNormal{0.0f, 1.0f, 0.0f};
    std::map<std::pair<int, int>, float> mHeights;
    std::set<std::pair<int, int>> mWater;
};

// A city of 16 m cells with its size in metres, a hemisphere and a clock
// whose date a test sets.
class cWeatherCity : public cSizedCity
{
public:
    explicit cWeatherCity(int32 cells) : cSizedCity(cells, cells), mCells(cells) { mpSimulator = &mClock; }
    float SizeX() const override { return 16.0f * float(mCells); }
    float SizeZ() const override { return 16.0f * float(mCells); }
    uint32 GetWorldHemisphere() const override { return mHemisphere; }

    int32 mCells;
    uint32 mHemisphere = 1;
    cFakeSimulator mClock;
};

// The simulator with its state open to the tests.
class cTestWeatherSimulator : public cVQMWeatherSimulator
{
public:
    using cVQMWeatherSimulator::mbHaveCityData;
    using cVQMWeatherSimulator::mfWindDeviation;
    using cVQMWeatherSimulator::PrevailingWindDirection;
    using tWeatherRecord::mBaseWindDirection;
    using tWeatherRecord::mfBaseWindSpeed;
    using tWeatherRecord::mfCurrentHumidity;
    using tWeatherRecord::mfCurrentTemperature;
    using tWeatherRecord::mfHumiditySwing;
    using tWeatherRecord::mfMeanTemperature;
    using tWeatherRecord::mfStartWindSpeed;
    using tWeatherRecord::mfTargetWindSpeed;
    using tWeatherRecord::mfTemperatureSeasonality;
    using tWeatherRecord::mfTemperatureSwing;
    using tWeatherRecord::mfWindSpeed;
    using tWeatherRecord::mMoistureMap;
    using tWeatherRecord::mMoistureVariation;
    using tWeatherRecord::mnCellCountX;
    using tWeatherRecord::mnCellsPerWeek;
    using tWeatherRecord::mnCurrentSeason;
    using tWeatherRecord::mnTemperaturePassWeeks;
    using tWeatherRecord::mnTemperatureRadius;
    using tWeatherRecord::mnWindMonth;
    using tWeatherRecord::mRandom;
    using tWeatherRecord::mSeaModeratedCells;
    using tWeatherRecord::mStartWindDirection;
    using tWeatherRecord::mTargetWindDirection;
    using tWeatherRecord::mTemperatureMap;
    using tWeatherRecord::mWaterAreas;
    using tWeatherRecord::mWindDirection;
};

// A weather simulator over a city of the given cells on the test terrain,
// its generator seeded, posting to a fake message server.
class WeatherTest : public ::testing::Test
{
public:
    static constexpr int32 kCells = 16;

protected:
    void SetUp() override
    {
        WL::spMS2 = &mServer;
        mResources.AddRef();
        mResources.mObjects[{cVQMWeatherSimulator::kTuningType, cVQMWeatherSimulator::kTuningGroup,
                             cVQMWeatherSimulator::kTuningInstance}] = &mTuning;
        WL::spRM = &mResources;
        OpenCity(kCells);
    }
    void TearDown() override
    {
        CloseCity();
        WL::spRM = nullptr;
        WL::spMS2 = nullptr;
    }

    void OpenCity(int32 cells)
    {
        mpCity = std::make_unique<cWeatherCity>(cells);
        mpCity->mClock.mpSimDate = &mDate;
        mTerrain.mCells = cells;
        WL::spTerrain = &mTerrain;
        WL::spTerrainMap = &mTerrain;
    }
    void CloseCity()
    {
        for (cTestWeatherSimulator* simulator : mSimulators)
            simulator->Release();
        mSimulators.clear();
        // Posted messages hold the simulators that posted them.
        mServer.mPosted.clear();
        WL::spTerrain = nullptr;
        WL::spTerrainMap = nullptr;
        mpCity.reset();
    }
    // A simulator seeded with seed, initialised unless told otherwise.
    cTestWeatherSimulator& NewSimulator(bool init = true, uint32 seed = 7)
    {
        auto* simulator = new cTestWeatherSimulator();
        simulator->AddRef();
        simulator->mRandom.Seed(seed);
        mSimulators.push_back(simulator);
        if (init)
            simulator->Init();
        return *simulator;
    }
    template <class T> void Tune(uint32 id, T value)
    {
        cKZPropertyHelp::SetPropertyValue(mTuning.AsIKZPropertyHolder(), id, value);
    }
    size_t Posted(uint32 type) const { return mServer.Posted(type).size(); }

    cFakeMessageServer2 mServer;
    cRecordingResourceManager mResources;
    cFakeExemplar mTuning;
    cWeatherTerrain mTerrain;
    cHBDate mDate{1, 1, 2000};
    std::unique_ptr<cWeatherCity> mpCity;
    std::vector<cTestWeatherSimulator*> mSimulators;
};
