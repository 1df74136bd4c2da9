/*
 * Stands a growth developer up against fakes by pointing the WL globals at the fixture's own
 * members for the length of one test. Tests first shape the exemplar and the fakes, then call
 * Developer(), which builds the developer on demand from that exemplar. Lot messages and map
 * updates go through the same accessor, so they create it too if nothing has before.
 */
#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/tests/City/TrafficGridRegistry.h"
#include "VQM000App/tests/Growth/GrowthDeveloperFakes.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMSim/tests/Growth/GrowthDemands.h"

#include <gtest/gtest.h>

#include <vector>

// A square city, 16 cells wide unless told, with the components a growth
// developer needs, each a fake; every pointer is cleared again at the end.
class GrowthDeveloperWorld : public ::testing::Test
{
protected:
    static constexpr uint32 kType = 0x1010;

    explicit GrowthDeveloperWorld(int32 cells = 16) : mCity(cells, cells) {}

    void SetUp() override
    {
        WL::spBuildingDevelopmentSim = &mCatalogue;
        WL::spOccupantManager = &mOccupants;
        WL::spZoneManager = &mZones;
        WL::spLandValueSim = &mLandValue;
        WL::spTrafficSim = &mTraffic;
        WL::spAuraSim = &mAura;
        WL::spDemandSim = &mDemands;
        WL::spMS2 = &mMessages;
        WL::spSimulator = &mClock;
        // The exemplar is a member, so the fixture takes a reference of its own; the developer
        // dropping its reference then can't bring the count to zero.
        mExemplar.AddRef();
        cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropDeveloperType, kType);
        cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropDeveloperKind, uint8(1));
        cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropPurpose, uint8(1));
        cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropWealth, uint8(1));
        cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropTractSize, uint8(1));
        mCatalogue.mProfile.mPurpose = 1;
    }
    void TearDown() override
    {
        // Still null if the test never called Developer(). The release comes before the globals
        // are cleared, so a developer that goes away here still finds the fakes in place.
        if (mpDeveloper)
            static_cast<cIVQMGrowthDeveloper*>(mpDeveloper)->Release();
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spZoneManager = nullptr;
        WL::spLandValueSim = nullptr;
        WL::spTrafficSim = nullptr;
        WL::spAuraSim = nullptr;
        WL::spDemandSim = nullptr;
        WL::spMS2 = nullptr;
        WL::spSimulator = nullptr;
    }
    using Dev = cVQMGrowthDeveloper;

    // Init runs once, on the first call, so exemplar properties it should see must be set earlier.
    // Its result is checked with EXPECT because ASSERT can't be used in a function that returns a
    // value.
    Dev& Developer()
    {
        if (!mpDeveloper)
        {
            mpDeveloper = new Dev();
            mpDeveloper->AddRef();
            EXPECT_TRUE(mpDeveloper->Init(&mExemplar));
        }
        return *mpDeveloper;
    }
    void Curve(uint32 property, const std::vector<float>& points)
    {
        cKZPropertyHelp::SetPropertyValue(&mExemplar, property, points);
    }
    void SendLotState(cIVQMLot* lot, uint32 from, uint32 to, uint32 wealth)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(Dev::kMsgLotStateChanged);
        message->SetIHBUnknown(lot);
        message->SetData1(from);
        message->SetData2(to);
        message->SetData3(1);
        message->SetData4(wealth);
        Developer().DoMessage(static_cast<cIHBMessage2*>(message));
    }
    // Runs a whole map update.
    void RunMapUpdate()
    {
        // The step limit makes an update that never finishes fail the expectation below instead of
        // hanging the test.
        Developer().StartMapUpdate();
        for (int step = 0; step < 100 && !Developer().IsMapUpdateFinished(); ++step)
            Developer().DoIdle(1000);
        EXPECT_TRUE(Developer().IsMapUpdateFinished());
    }
    // Four tracts of eight cells at land values 90, 70, 50 and 0; the first
    // three zoned, the third with a single cell of capacity. A map update
    // grows the first and declines the second.
    void RankFourTracts()
    {
        // Replaces the size of 1 from SetUp, and must come before the first Developer() call.
        // Eight-cell tracts split the default 16 x 16 city into 2 x 2.
        cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropTractSize, uint8(8));
        cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropAbandonmentThreshold, int32(60));
        // Land value 90, 70, 50 give desirability 90, 70, 50 at base 0.
        Curve(Dev::kCurveProperties[Dev::kCurveLandValue], {0.0f, 0.0f, 255.0f, 255.0f});
        cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropBaseValue, int32(0));
        const uint8 values[2][2] = {{90, 70}, {50, 0}};
        // Cell (3, 12) reads values[0][1], so its tract gets 70. The bounds assume the default
        // city size.
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z)
                mLandValue.mpTotal->SetTractValue(x, z, values[x / 8][z / 8]);
        mZones.mZone = 1;
        Dev& developer = Developer();
        // Rectangles include both corners: this one covers the tracts of 90 and 70, the next only
        // cell (8, 0) in the tract of 50.
        developer.UpdateMaxCapacity({0, 0, 7, 15});
        developer.UpdateMaxCapacity({8, 0, 8, 0});
        RunMapUpdate();
    }

    // Declared before the city, so it is constructed first and destroyed last.
    cTrafficGridRegistry mRegistry;
    cTrafficGridCity mCity;
    cGrowthCatalogue mCatalogue;
    cGrowthOccupants mOccupants;
    cGridZones mZones;
    cGridLandValue mLandValue;
    cGridTraffic mTraffic;
    cGridAura mAura;
    cGrowthDemands mDemands;
    cFakeMessageServer2 mMessages;
    cGrowthClock mClock;
    cKZPropertyHolder mExemplar;
    // Owns one reference, taken in Developer() and given back in TearDown().
    Dev* mpDeveloper = nullptr;
};
