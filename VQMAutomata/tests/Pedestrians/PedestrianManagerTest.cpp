#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMAutomata/tests/Pedestrians/PedestrianWorld.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Utility/FakeRenderProperties.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
constexpr uint32 kMaxPedPctIndex = cIVQMRenderProperties::kMaxPedPct;
constexpr uint32 kMinPedZoomIndex = cIVQMRenderProperties::kMinPedZoom;

// An occupant at a point, answering the occupant interface, with the
// properties of its exemplar.
class cCentreOccupant : public cFakeOccupant
{
public:
    explicit cCentreOccupant(const cQ3DVector3& point)
    {
        mMin[0] = mMax[0] = point.x;
        mMin[1] = mMax[1] = point.y;
        mMin[2] = mMax[2] = point.z;
    }
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMOccupant::kIID || !out)
            return false;
        *out = static_cast<cIVQMOccupant*>(this);
        return true;
    }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mHolder; }

    cKZPropertyHolder mHolder;
};

// The pedestrian manager with its crowds from new buildings noted rather
// than sent.
class cNotingPedestrianManager : public cVQMPedestrianManager
{
public:
    bool DispatchResponseAutomata(uint32 group, cIVQMOccupant*, uint32 count, bool, uint8, uint32) override
    {
        mDispatched.emplace_back(group, count);
        return true;
    }
    void SetCount(uint32 count) { mAutomataCount = count; }

    std::vector<std::pair<uint32, uint32>> mDispatched;
};
} // namespace

class PedestrianManager : public PedestrianFixture
{
protected:
    void SetUp() override
    {
        PedestrianFixture::SetUp();
        WL::spRenderProperties = &mProperties;
        WL::spViewUtilities = &mView;
        mPedestrians->AddRef();
    }
    void TearDown() override
    {
        // The posted messages hold the occupants.
        mMessages.mPosted.clear();
        mPedestrians->DestroyAutomata();
        mPedestrians->Release();
        WL::spRenderProperties = nullptr;
        WL::spViewUtilities = nullptr;
        PedestrianFixture::TearDown();
    }

    void SetRenderProperties(float maxPedPct, int minPedZoom)
    {
        mProperties.mFloats[kMaxPedPctIndex] = maxPedPct;
        mProperties.mInts[kMinPedZoomIndex] = minPedZoom;
        mPedestrians->HandleRenderPropertiesChanged();
    }

    // A pedestrian of the manager at the point.
    cJXAutoRefCount<cTestPedestrian> ListedAt(const cQ3DVector3& point)
    {
        cJXAutoRefCount<cTestPedestrian> pedestrian(new cTestPedestrian(mPedestrians));
        pedestrian->Place(point);
        mPedestrians->AddAutomaton(pedestrian);
        return pedestrian;
    }

    // The answers of the reactions posted so far.
    std::vector<cIHBMessage2Standard*> Answers() const
    {
        std::vector<cIHBMessage2Standard*> answers;
        for (const auto& message : mMessages.mPosted)
            if (message->GetType() == cVQMPedestrianManager::kMsgCrowdReactionDone)
                answers.push_back(message);
        return answers;
    }

    cFakeRenderProperties mProperties;
    cTopDownViewUtilities mView;
    cCentreOccupant mCentre{{100.0f, 0.0f, 100.0f}};
    cNotingPedestrianManager* mPedestrians = new cNotingPedestrianManager;
};

// The manager makes pedestrians of group 0x4001 on path type 2 and walks
// layers 1, 7 and 8; the pedestrian layers take the pedestrian density.
TEST_F(PedestrianManager, SettlesItsKindsSettings)
{
    EXPECT_EQ(mPedestrians->GetKindPathType(), 2u);
    std::vector<uint32> layers;
    for (const auto& entry : mPedestrians->GetLayers())
        layers.push_back(entry.layer);
    EXPECT_EQ(layers, (std::vector<uint32>{1, 7, 8}));
    EXPECT_EQ(mPedestrians->GetCrimeFactor(), 1.0f);
    cVQMAutomataManager::sTuningParams.mfDensityRateF = 12.5f;
    EXPECT_EQ(mPedestrians->GetMaxAutosPerSecond(1), 12.5f);
    EXPECT_EQ(mPedestrians->GetMaxAutosPerSecond(7), 12.5f);
    EXPECT_EQ(mPedestrians->GetEdgeDensityCurve(7), &cVQMAutomataManager::sTuningParams.mDensityCurveF);
    EXPECT_NE(mPedestrians->GetEdgeDensityCurve(4), &cVQMAutomataManager::sTuningParams.mDensityCurveF);
}

// The maximum is the tuning's share rounded half to even; the minimum zoom
// is one below the property, and 0 wraps so that no zoom shows any.
TEST_F(PedestrianManager, RenderPropertiesSetTheShareAndTheZoom)
{
    struct tCase
    {
        uint32 tuningMax;
        float share;
        int minPedZoom;
        int32 expectedMax;
        uint8 expectedZoom;
        bool activeAtZoom4;
    };
    const tCase cases[] = {
        {301, 0.5f, 4, 150, 3, true}, {300, 1.0f, 5, 300, 4, true},    {5, 0.5f, 4, 2, 3, true},
        {7, 0.5f, 4, 4, 3, true},     {300, 1.0f, 0, 300, 255, false},
    };
    for (const tCase& c : cases)
    {
        cVQMAutomataManager::sTuningParams.mMaxPedestrians = c.tuningMax;
        SetRenderProperties(c.share, c.minPedZoom);
        EXPECT_EQ(mPedestrians->GetMaxCount(), c.expectedMax) << c.tuningMax << " x " << c.share;
        EXPECT_EQ(mPedestrians->GetMinZoom(), c.expectedZoom) << c.minPedZoom;
        EXPECT_EQ(mPedestrians->IsActive(), c.activeAtZoom4) << c.minPedZoom;
    }
}

// With "kMinPedZoom" 0 the manager stays off at every zoom, so the
// population never runs.
TEST_F(PedestrianManager, NoPedestrianAppearsWithMinimumZoomZero)
{
    SetRenderProperties(1.0f, 0);
    for (int zoom = 0; zoom < cVQMAutomaton::kZoomLevels; ++zoom)
    {
        mView.mZoom = zoom;
        mPedestrians->HandleViewChanged();
        EXPECT_FALSE(mPedestrians->IsActive()) << "zoom " << zoom;
    }
}

// A null automaton makes a pedestrian while there is room.
TEST_F(PedestrianManager, AddingNothingMakesAPedestrianBelowTheMaximum)
{
    mPedestrians->SetMaxCount(1);
    EXPECT_TRUE(mPedestrians->AddAutomaton(nullptr));
    ASSERT_EQ(mPedestrians->GetAutomataCount(), 1u);
    cJXAutoRefCount<cVQMPedestrian> made;
    EXPECT_TRUE(
        mPedestrians->GetAutomata().front()->QueryInterface(cVQMPedestrian::kCLSID, made.AsPPVoidParam()));
    EXPECT_FALSE(mPedestrians->AddAutomaton(nullptr));
    EXPECT_EQ(mPedestrians->GetAutomataCount(), 1u);
}

// A reaction of kind 0 within 30 m turns every pedestrian there that heeds
// attractors to the occupant; the answer counts them.
TEST_F(PedestrianManager, CrowdReactionTurnsThoseInRangeAndCountsThem)
{
    mPedestrians->SetMaxCount(10);
    auto near = ListedAt({100.0f, 0.0f, 120.0f});
    auto nearer = ListedAt({90.0f, 0.0f, 100.0f});
    auto far = ListedAt({100.0f, 0.0f, 131.0f});
    auto aloof = ListedAt({100.0f, 0.0f, 110.0f});
    aloof->SetAutomataFlag(cVQMAutomaton::kFlagIgnoreAttractors, true);

    cJXAutoRefCount<cJXMessage2Standard> request(new cJXMessage2Standard);
    request->SetType(cVQMPedestrianManager::kMsgCrowdReaction);
    request->SetIHBUnknown(&mCentre);
    request->SetData1(0);
    request->SetData2(30);
    EXPECT_TRUE(mPedestrians->DoMessage(request));

    EXPECT_EQ(near->GetReactionKind(), cVQMPedestrian::kReactedToKindZero);
    EXPECT_EQ(near->Heading(), (cQ3DVector3{0.0f, 0.0f, -1.0f}));
    EXPECT_EQ(nearer->GetReactionKind(), cVQMPedestrian::kReactedToKindZero);
    EXPECT_EQ(nearer->Heading(), (cQ3DVector3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(far->GetReactionKind(), 0u);
    EXPECT_EQ(aloof->GetReactionKind(), 0u);
    ASSERT_EQ(Answers().size(), 1u);
    const cIHBMessage2Standard* done = Answers().front();
    EXPECT_EQ(done->GetType(), cVQMPedestrianManager::kMsgCrowdReactionDone);
    EXPECT_EQ(done->GetIHBUnknown(), &mCentre);
    EXPECT_EQ(done->GetData1(), 0u);
    EXPECT_EQ(done->GetData2(), 2u);
}

// Nobody in range still answers, with a count of 0.
TEST_F(PedestrianManager, CrowdReactionWithNobodyInRangeCountsZero)
{
    EXPECT_EQ(mPedestrians->HandleCrowdReactionEvent(&mCentre, 1, 30.0f), 0u);
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(Answers().front()->GetData2(), 0u);
}

// A new building sends out each of its groups, as many as its counts say
// (1 where they stop), while the manager is below its maximum.
TEST_F(PedestrianManager, NewBuildingSendsItsGroupsWhileBelowTheMaximum)
{
    cCentreOccupant& building = mCentre;
    cKZPropertyHelp::SetPropertyValue(&building.mHolder, cVQMPedestrianManager::kPropertyNewBuildingGroups,
                                      std::vector<uint32>{0x11, 0x22, 0x33});
    cKZPropertyHelp::SetPropertyValue(&building.mHolder, cVQMPedestrianManager::kPropertyNewBuildingCounts,
                                      std::vector<uint8>{2});
    mPedestrians->SetMaxCount(10);
    mPedestrians->HandleNewBuilding(&building);
    EXPECT_EQ(mPedestrians->mDispatched,
              (std::vector<std::pair<uint32, uint32>>{{0x11, 2}, {0x22, 1}, {0x33, 1}}));

    mPedestrians->mDispatched.clear();
    mPedestrians->SetCount(10);
    mPedestrians->HandleNewBuilding(&building);
    EXPECT_TRUE(mPedestrians->mDispatched.empty());
    mPedestrians->SetCount(0);
}

// The cheat-code message is taken and nothing is done with it.
TEST_F(PedestrianManager, CheatCodesAreTakenAndIgnored)
{
    cJXAutoRefCount<cJXMessage2Standard> cheat(new cJXMessage2Standard);
    cheat->SetType(cVQMPedestrianManager::kMsgCheatCode);
    EXPECT_TRUE(mPedestrians->DoMessage(cheat));
    EXPECT_TRUE(mMessages.mPosted.empty());
}
