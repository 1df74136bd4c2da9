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
        Developer().StartMapUpdate();
        for (int step = 0; step < 100 && !Developer().IsMapUpdateFinished(); ++step)
            Developer().DoIdle(1000);
        EXPECT_TRUE(Developer().IsMapUpdateFinished());
    }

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
    Dev* mpDeveloper = nullptr;
};
