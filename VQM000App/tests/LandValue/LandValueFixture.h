#pragma once
#include "VQM000App/tests/City/TrafficGridRegistry.h"
#include "VQM000App/tests/LandValue/LandValueFakes.h"
#include "VQMSim/LandValue/cVQMLandValueSimulator.h"
#include "VQMSim/tests/Pollution/PollutionFixture.h"

#include <vector>

// The land value simulator with the game's grids over a city of painted
// ground and zones.
class LandValueTest : public ::testing::Test
{
protected:
    using Sim = cVQMLandValueSimulator;

    void SetUp() override
    {
        // The phases' timings learnt by earlier tests would decide how a
        // test's passes are sliced; they go back as a new process has them.
        Sim::ResetPhaseTimings();
        mCity.mCellCountX = mCity.mCellCountZ = mCells;
        mResources.AddRef();
        mResources.mObjects[{Sim::kTuningType, Sim::kTuningGroup, Sim::kTuningInstance}] = &mTuning;
        WL::spRM = &mResources;
        WL::OnCityCreate(&mCity);
        WL::spMS2 = &mServer;
        WL::spZoneManager = &mCity.mZones;
        WL::spHistoryWarehouse = &mHistory;
        WL::spTerrainMap = &mTerrain;
        WL::spBuildingDevelopmentSim = &mGrowth;
        mSimulator = New();
    }
    void TearDown() override
    {
        mSimulator->Release();
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spHistoryWarehouse = nullptr;
        WL::spZoneManager = nullptr;
        WL::spMS2 = nullptr;
        WL::OnCityDestroy(&mCity);
        WL::spRM = nullptr;
        Sim::ResetPhaseTimings();
    }

    static Sim* New()
    {
        auto* simulator = new Sim();
        simulator->AddRef();
        return simulator;
    }
    void Start() { ASSERT_TRUE(mSimulator->Init()); }
    // Runs phases with a generous budget until the computation is done.
    void Compute(Sim* simulator = nullptr)
    {
        simulator = simulator ? simulator : mSimulator;
        for (int call = 0; call < 1000 && simulator->GetPhase() != Sim::kPhaseDone; ++call)
            simulator->DoIdle(100000);
        ASSERT_EQ(simulator->GetPhase(), uint32(Sim::kPhaseDone));
    }
    void Deliver(uint32 type, uint64 data3 = 0, Sim* simulator = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetData3(data3);
        EXPECT_TRUE((simulator ? simulator : mSimulator)->DoMessage(message));
    }
    void Tune(uint32 property, const std::vector<uint8>& values)
    {
        cKZPropertyHelp::SetPropertyValue(mTuning.AsIKZPropertyHolder(), property, values);
    }
    void Tune(uint32 property, const std::vector<float>& values)
    {
        cKZPropertyHelp::SetPropertyValue(mTuning.AsIKZPropertyHolder(), property, values);
    }
    void Tune(uint32 property, const std::vector<uint32>& values)
    {
        cKZPropertyHelp::SetPropertyValue(mTuning.AsIKZPropertyHolder(), property, values);
    }
    // Water over the vertices with x at most the given one.
    void WaterUpTo(int lastX)
    {
        mTerrain.mIsWater = [lastX](int x, int) { return x <= lastX; };
    }
    void ZoneCell(int x, int z, int32 zone = 1) { mCity.mZones.mZones[{x, z}] = zone; }
    uint8 Intrinsic(int x, int z) const
    {
        return mSimulator->GetIntrinsicLandValueMap()->GetTractValue(x, z);
    }
    uint8 Total(int x, int z) const { return mSimulator->GetTotalLandValueMap()->GetTractValue(x, z); }

    int32 mCells = 32;
    cTrafficGridRegistry mRegistry;
    cPollutionCity mCity;
    cPollutionMessageServer mServer;
    cRecordingHistory mHistory;
    cRecordingResourceManager mResources;
    cFakeExemplar mTuning; // empty: the defaults
    cPaintedTerrain mTerrain;
    cDevelopersByType mGrowth;
    Sim* mSimulator = nullptr;
};
