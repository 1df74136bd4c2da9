#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Water/cITRNVolcanoLava.h"
#include "VQM000App/tests/Water/LavaWorld.h"
#include "VQMDisasters/cVQMDisasterInstanceVolcano.h"
#include "VQMDisasters/cVQMDisasterManagerVolcano.h"
#include "VQMLib/tests/Utility/FakeCity.h"

#include <gtest/gtest.h>

namespace
{
// The lava a volcano makes through the class registry, kept for the test
// to tick, since no animation tick manager runs here.
cTRNVolcanoLava* spMadeLava = nullptr;

cIHBUnknown* MakeKeptLava()
{
    spMadeLava = new cTRNVolcanoLava;
    return static_cast<cITRNVolcanoLava*>(spMadeLava);
}

class cEruptionDirector : public cJXCOMDllDirector
{
public:
    cEruptionDirector() { AddCls(cITRNVolcanoLava::kCLSID, &MakeKeptLava); }
    uint32 GetDirectorID() const override { return 0x7E5790B4; }
    void EnumClassObjects(void (*)(uint32, uint32, void*), void*) override {}
};

// The lava world's city as the volcano measures it: 64 cells of 16 metres.
class cMetredCity : public cFakeCity
{
public:
    float SizeX() const override { return 1024.0f; }
    float SizeZ() const override { return 1024.0f; }
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        cellX = int(x / 16.0f);
        cellZ = int(z / 16.0f);
    }
};

// A volcano erupting on the lava world's flat city.
class VolcanoEruption : public LavaWorld
{
protected:
    void SetUp() override
    {
        LavaWorld::SetUp();
        mpCity = WL::spCity;
        WL::spCity = &mMetredCity;
        spMadeLava = nullptr;
        mManager->AddRef();
        mManager->Init();
    }
    void TearDown() override
    {
        mManager->Shutdown();
        mManager->Release();
        WL::spCity = mpCity;
        LavaWorld::TearDown();
    }
    void Tick(cVQMDisasterInstanceVolcano* volcano, uint32 microseconds)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(kVQMMessageAnimationTick);
        message->SetData2(microseconds);
        // The lava first: the volcano's tick may end it.
        if (spMadeLava && volcano->IsLavaFlowing())
            spMadeLava->DoMessage(message);
        volcano->DoMessage(message);
    }

    cEruptionDirector mDirector;
    cJoinedDirector mJoined{&mDirector};
    cVQMDisasterManagerVolcano* mManager = new cVQMDisasterManagerVolcano;
    cMetredCity mMetredCity;
    cIVQMCity* mpCity = nullptr;
};

// The volcano makes the terrain's lava by its class, feeds it at the crater
// through the eruption and shuts it down at the lava time's end; while it
// flows the manager answers its height, which is what burns a driven car.
TEST_F(VolcanoEruption, MakesTheTerrainsLavaAndFeedsItAtTheCrater)
{
    cIVQMDisasterInstanceVolcano* made = nullptr;
    ASSERT_TRUE(mManager->CreateVolcanoInstance(&made));
    auto* volcano = static_cast<cVQMDisasterInstanceVolcano*>(made);
    volcano->SetLocation(20 * 16, 20 * 16);
    volcano->Init();
    volcano->Tuning().mProductionCurve.SetResponseCurveData({{0.0f, 0.1f}, {1.0f, 0.1f}});
    volcano->SetState(cIVQMDisasterInstanceVolcano::kStateErupting);
    ASSERT_NE(spMadeLava, nullptr) << "no lava made by its class";
    EXPECT_TRUE(spMadeLava->IsInitialized());
    EXPECT_EQ(spMadeLava->OrificeRect(), (VQMRect<int>{14, 14, 26, 26})) << "the default radius of 100 m";

    for (int tick = 0; tick < 10; ++tick)
        Tick(volcano, 100000);
    EXPECT_GT(mManager->GetLavaHeightByCityCell(20, 20), 0.0f);
    EXPECT_EQ(mManager->GetLavaHeightByCityCell(40, 40), 0.0f);

    Tick(volcano, 20000000);
    EXPECT_FALSE(volcano->IsLavaFlowing());
    EXPECT_EQ(mManager->GetLavaHeightByCityCell(20, 20), 0.0f) << "the lava is gone with the volcano's";
}
} // namespace
