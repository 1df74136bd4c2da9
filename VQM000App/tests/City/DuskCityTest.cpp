// Dusk over a grown town, every link real: the 24-hour clock's visual time
// reaches the city view, the view sets the light's time of day, the light
// announces the night, and the prop developer switches the lamps of powered
// lots on over the animation ticks the view's paint drives.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cVQM24HourClock.h"
#include "VQM000App/CityView/Window/cVQMView3DWin.h"
#include "VQM000App/Models/cVQMAnimationTickManager.h"
#include "VQM000App/Renderer/cVQMLightingManager.h"
#include "VQM000App/tests/City/ZonedCityFixture.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"
#include "VQMSim/Props/cVQMPropDeveloper.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace
{
// A renderer that draws nothing and lends the view its lighting manager.
class cDuskRenderer : public cUncounted<cNullVQM3DRender>
{
public:
    cIVQMLightingManager* GetLightingManager() override { return mpLighting; }
    void ForceFullRedraw() override { ++mFullRedraws; }

    cIVQMLightingManager* mpLighting = nullptr;
    int mFullRedraws = 0;
};

// The animation clock, in microseconds, moved only by the test.
inline uint64 sDuskFrameTime = 1;

class DuskCityTest : public nZonedCity::ZonedCityGrowthTest
{
protected:
    // Longer than the prop developer's pause between two batches of lamps.
    static constexpr uint64 kFrameMicroseconds = 250000;
    // A whole step of the clock, 20 game minutes at its default speed.
    static constexpr uint64 kClockStepMilliseconds = 12000;
    // A dim night light, well under the lighting's night threshold.
    static constexpr uint32 kNighttimeLightProperty = 0x09B6D6AE;
    static constexpr float kNightLight[3] = {0.25f, 0.3f, 0.5f};

    void SetUp() override
    {
        sDuskFrameTime = 1;
        ZonedCityGrowthTest::SetUp();
        if (HasFatalFailure())
            return;
        // The town's lamps are night-change props.
        auto* lamp = dynamic_cast<cFakeExemplar*>(mResources.mObjects.at(
            {cIKZResExemplar::kType, nZonedCity::kPropExemplarGroup, nZonedCity::kLampPropType}));
        ASSERT_NE(lamp, nullptr);
        cKZPropertyHelp::SetPropertyValue(lamp->AsIKZPropertyHolder(),
                                          cVQMPropDeveloper::kPropertyNightChange, uint8(1));
        cKZPropertyHelp::SetPropertyValue(Exemplar({cIKZResExemplar::kType, cVQMLightingManager::kTuningGroup,
                                                    cVQMLightingManager::kTuningInstance})
                                              .AsIKZPropertyHolder(),
                                          kNighttimeLightProperty,
                                          std::vector<float>(std::begin(kNightLight), std::end(kNightLight)));
    }
    void TearDown() override
    {
        if (mView)
            mView->Shutdown();
        mView = nullptr;
        if (mLighting)
            mLighting->Shutdown();
        mLighting = nullptr;
        mTicks->Shutdown();
        ZonedCityGrowthTest::TearDown();
    }
    void StartViewServices() override
    {
        mTicks->SetClockSource([] { return sDuskFrameTime; });
        ASSERT_TRUE(mTicks->Init());
    }

    // The view over the city with its light, live as after the city opened.
    void OpenView()
    {
        ASSERT_TRUE(mLighting->Init());
        cJXAutoRefCount<cJXMessage2Standard> ready(new cJXMessage2Standard);
        ready->SetType(cVQMLightingManager::kView3DServicesReadyMessage);
        mLighting->DoMessage(ready);
        mRenderer.mpLighting = mLighting;
        mView = new cVQMView3DWin;
        mView->Init();
        mView->SetViewComponents(nullptr, nullptr, &mRenderer, mTicks);
        mView->SetViewLive(true);
    }
    // The clock running until its visual time reaches the hour, the view
    // painting a frame at each step.
    void RunClockTo(uint32 hour)
    {
        auto* clock = dynamic_cast<cVQM24HourClock*>(City()->Get24HourClock());
        ASSERT_NE(clock, nullptr);
        for (int steps = 0; steps < 100 && clock->GetVisualHour() != hour; ++steps)
        {
            sNow += kClockStepMilliseconds;
            clock->OnIdle(0);
            Pump();
            PaintFrames(1);
        }
        ASSERT_EQ(clock->GetVisualHour(), hour);
    }
    void PaintFrames(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            sDuskFrameTime += kFrameMicroseconds;
            mView->HBPaint();
            Pump();
        }
    }

    // The town's lamps on powered cells, those of them lit, and any lit
    // without power.
    struct tLamps
    {
        int powered = 0;
        int poweredOn = 0;
        int unpoweredOn = 0;
    };
    tLamps Lamps()
    {
        tLamps lamps;
        const float cell = City()->CellWidthX();
        for (cIVQMLot* lot : Lots())
            for (const auto& lamp : LotPropsOfType(lot, nZonedCity::kLampPropType))
            {
                float position[3] = {};
                lamp->AsOccupant()->GetPosition(position);
                const bool powered =
                    City()->GetPowerSimulator()->IsPowered(int(position[0] / cell), int(position[2] / cell));
                const bool on = lamp->GetState() == 1;
                lamps.powered += powered;
                lamps.poweredOn += powered && on;
                lamps.unpoweredOn += !powered && on;
            }
        return lamps;
    }

    cJXAutoRefCount<cVQMAnimationTickManager> mTicks{new cVQMAnimationTickManager};
    cJXAutoRefCount<cVQMLightingManager> mLighting{new cVQMLightingManager};
    cDuskRenderer mRenderer;
    cJXAutoRefCount<cVQMView3DWin> mView;
};

TEST_F(DuskCityTest, TheLampsOfPoweredLotsLightUpAfterDuskAndGoOutAfterDawn)
{
    FoundTown();
    RunDays(120);
    ASSERT_GT(Lamps().powered, 0) << "no powered lot grew";
    OpenView();
    RunClockTo(17);
    PaintFrames(10);
    EXPECT_FALSE(mLighting->IsNight());
    EXPECT_EQ(Lamps().poweredOn, 0) << "lit before dusk";

    RunClockTo(20);
    EXPECT_TRUE(mLighting->IsNight());
    // Eight batches, one a frame.
    PaintFrames(10);
    tLamps lamps = Lamps();
    EXPECT_EQ(lamps.poweredOn, lamps.powered);
    EXPECT_EQ(lamps.unpoweredOn, 0);
    EXPECT_GT(mRenderer.mFullRedraws, 0) << "the falling light redraws the view";

    RunClockTo(8);
    EXPECT_FALSE(mLighting->IsNight());
    PaintFrames(10);
    EXPECT_EQ(Lamps().poweredOn, 0) << "still lit in the morning";
}
} // namespace
