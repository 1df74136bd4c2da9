/*
 * Checks how the city situation tool turns clicks and hovering on vehicle indicators into offers
 * and locks. The tool reaches the indicators through the city's dispatch manager and offers the
 * clicked vehicle to the city's situation manager, so the doubles are chained the same way. Screen
 * points stand for handles: an x in row 0 is the indicator with that handle, if it exists. View
 * messages go straight to the tool, while the server double shows what it subscribed to.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/CityView/SituationTools/cVQMViewInputControlCitySituations.h"
#include "VQM000App/Dispatch/cIVQMDispatchVehicleView.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Utility/NullVQMCitySituationManager.h"
#include "VQMLib/tests/Utility/NullVQMDispatchManager.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMLib/tests/Utility/SubscribingMessageServer2.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace
{
// Indicators drawn in row 0, each at the x of its handle.
class cToolIndicators : public cUncounted<cIVQMDispatchVehicleView>
{
public:
    void ShowAllIndicators(uint32, bool) override {}
    uint32 TrackOccupant(cIVQMOccupant*, uint32, uint32, const cJXString*) override { return 0; }
    bool UntrackOccupant(uint32, bool) override { return true; }
    const cJXRect* GetLastScreenIconRect(uint32) const override { return nullptr; }
    void SetIndicatorMax(uint32, uint32) override {}
    void FlashIndicator(uint32, bool, float) override {}
    // Locks and unlocks are kept in call order, so a test can tell a release from a fresh lock.
    void LockIndicator(uint32 handle, bool lock) override { mLocks.push_back({handle, lock}); }
    void SetActiveIndicator(uint32 handle, tButtonState state) override { mActive = {handle, state}; }
    cIVQMOccupant* GetActiveOccupant() const override
    {
        // Handle 0 has no entry in the tests' map, so with nothing active this finds no occupant
        // and returns null.
        auto found = mOccupants.find(mActive.first);
        return found == mOccupants.end() ? nullptr : found->second;
    }
    uint32 FindIndicatorHandle(int32 x, int32 y) const override
    {
        // 0 means no indicator, so no real one may use that handle. With handles 7 and 8 present,
        // x = 7 in row 0 gives 7, while x = 3 or any other row gives 0.
        return y == 0 && mOccupants.count(uint32(x)) ? uint32(x) : 0;
    }
    bool SetIndicatorFlags(uint32, uint32, bool) override { return false; }

    std::map<uint32, cIVQMOccupant*> mOccupants;
    std::vector<std::pair<uint32, bool>> mLocks;
    std::pair<uint32, tButtonState> mActive{0, 0};
};

class cToolDispatch : public cUncounted<cNullVQMDispatchManager>
{
public:
    cIVQMDispatchVehicleView* GetDispatchVehicleView() const override { return mpView; }
    cIVQMDispatchVehicleView* mpView = nullptr;
};

class cOfferedSituations : public cUncounted<cNullVQMCitySituationManager>
{
public:
    bool InitiateSituationForOccupant(cIVQMOccupant* occupant, cIVQMCitySituationAdvice* advice) override
    {
        // Notes the offer and accepts it without starting anything, so the tests see exactly what
        // the tool passed.
        mOffers.push_back({occupant, advice});
        return true;
    }
    std::vector<std::pair<cIVQMOccupant*, cIVQMCitySituationAdvice*>> mOffers;
};

class cToolCity : public cSizedCity
{
public:
    cToolCity() : cSizedCity(64, 64) {}
    cIVQMCitySituationManager* GetCitySituationManager() const override { return mpSituations; }
    cIVQMDispatchManager* GetDispatchManager() const override { return mpDispatch; }
    cIVQMCitySituationManager* mpSituations = nullptr;
    cIVQMDispatchManager* mpDispatch = nullptr;
};

class cLevelView : public cUncounted<cNullView3DWin>
{
public:
    uint32 GetCurrentViewLevel() override { return mLevel; }
    // At the default of 1 the tool reacts to clicks; a test changes it to see them pass on.
    uint32 mLevel = 1;
};
} // namespace

class SituationToolTest : public ::testing::Test
{
protected:
    // Serves as handle and screen x alike. The next number is the second vehicle, and x = 3 stays
    // free for a point that hits nothing.
    static constexpr uint32 kIndicator = 7;

    void SetUp() override
    {
        // Links city to managers and dispatch manager to indicators. The doubles hand out these
        // plain pointers as they are, so a link left out would reach the tool as null.
        mCity.mpSituations = &mSituations;
        mCity.mpDispatch = &mDispatch;
        mDispatch.mpView = &mIndicators;
        mIndicators.mOccupants[kIndicator] = &mCar;
        mIndicators.mOccupants[kIndicator + 1] = &mOther;
        // The server has to be in place before Init, because that is when the tool subscribes.
        WL::spMS2 = &mServer;
        WL::spView3D = &mView;
        mTool = new cVQMViewInputControlCitySituations;
        mTool->Init();
    }
    void TearDown() override
    {
        // Comes before the globals are cleared, so the tool can still reach the server and the
        // view while it shuts down.
        mTool->Shutdown();
        mTool = nullptr;
        WL::spView3D = nullptr;
        WL::spMS2 = nullptr;
    }
    // Calls the tool directly instead of going through the server, with a message that carries
    // just its type.
    void Deliver(uint32 type)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        mTool->DoMessage(message);
    }

    TestFramework mFramework;
    cToolCity mCity;
    cSubscribingMessageServer2 mServer;
    cLevelView mView;
    cToolIndicators mIndicators;
    cToolDispatch mDispatch;
    cOfferedSituations mSituations;
    cUncounted<cFakeOccupant> mCar;
    cUncounted<cFakeOccupant> mOther;
    cJXAutoRefCount<cVQMViewInputControlCitySituations> mTool;
};

TEST_F(SituationToolTest, APressAndReleaseOnOneIndicatorOffersItsVehicle)
{
    struct Case
    {
        const char* what;
        int32 releaseX;
        bool offered;
    };
    for (const Case test :
         {Case{"released on it", int32(kIndicator), true},
          Case{"released on another", int32(kIndicator + 1), false}, Case{"released on none", 3, false}})
    {
        // Earlier offers are dropped, so the count below belongs to this case alone.
        mSituations.mOffers.clear();
        EXPECT_TRUE(mTool->OnMouseDownL(kIndicator, 0, 0)) << test.what;
        EXPECT_EQ(mTool->GetPressedIndicator(), kIndicator) << test.what;
        // The release is consumed exactly when it lands on the pressed indicator: pressed at 7, a
        // release at 7 is taken, and one at 8 or 3 passes on.
        EXPECT_EQ(mTool->OnMouseUpL(test.releaseX, 0, 0), test.offered) << test.what;
        ASSERT_EQ(mSituations.mOffers.size(), test.offered ? 1u : 0u) << test.what;
        // After a refused release the press must be forgotten too, or a later release on the
        // indicator could still count as a click.
        if (test.offered)
        {
            EXPECT_EQ(mSituations.mOffers[0].first, &mCar);
            EXPECT_EQ(mSituations.mOffers[0].second, nullptr) << "the manager chooses the situation";
        }
        else
            EXPECT_EQ(mTool->GetPressedIndicator(), 0u) << test.what;
    }
    EXPECT_FALSE(mTool->OnMouseDownL(3, 0, 0)) << "a press beside every indicator passes on";
}

TEST_F(SituationToolTest, AtAnotherViewLevelClicksPassOn)
{
    mView.mLevel = 2;
    EXPECT_FALSE(mTool->OnMouseDownL(kIndicator, 0, 0));
    // The press was not taken at this level, and the release over the same indicator makes no
    // offer either.
    EXPECT_FALSE(mTool->OnMouseUpL(kIndicator, 0, 0));
    EXPECT_TRUE(mSituations.mOffers.empty());
}

TEST_F(SituationToolTest, HoveringLocksTheIndicatorUntilTheViewMoves)
{
    // Init in SetUp made these subscriptions, and the comparison fixes their order as well. The
    // loop below delivers the same three types.
    EXPECT_EQ(mServer.mSubscribed, (std::vector<uint32>{0xA6B79602, 0xA6B79612, 0x06CDB65B}));
    EXPECT_FALSE(mTool->OnMouseMove(kIndicator, 0, 0)) << "moves always reach the tools below";
    EXPECT_EQ(mTool->GetHoveredIndicator(), kIndicator);
    EXPECT_EQ(mIndicators.mActive, std::make_pair(kIndicator, cIVQMDispatchVehicleView::kButtonHovered));
    // Pressed once, before the loop, so the first message is the one that has to clear the press;
    // later rounds test the hover.
    mTool->OnMouseDownL(kIndicator, 0, 0);
    for (const uint32 type : {0xA6B79602u, 0xA6B79612u, 0x06CDB65Bu})
    {
        // The previous message ended the hover, so each round starts it again.
        mTool->OnMouseMove(kIndicator, 0, 0);
        // Removes what the hover itself logged, leaving just the unlock that the message causes.
        mIndicators.mLocks.clear();
        Deliver(type);
        EXPECT_EQ(mIndicators.mLocks, (std::vector<std::pair<uint32, bool>>{{kIndicator, false}})) << type;
        // Handle 0 in the normal state means that no indicator is highlighted any more.
        EXPECT_EQ(mIndicators.mActive, std::make_pair(0u, cIVQMDispatchVehicleView::kButtonNormal)) << type;
        EXPECT_EQ(mTool->GetHoveredIndicator(), 0u) << type;
        EXPECT_EQ(mTool->GetPressedIndicator(), 0u) << type;
    }
    mTool->OnMouseMove(kIndicator, 0, 0);
    mIndicators.mLocks.clear();
    // No indicator lies at x = 3, so leaving by mouse gives up the lock just as a view message
    // does.
    mTool->OnMouseMove(3, 0, 0);
    EXPECT_EQ(mIndicators.mLocks, (std::vector<std::pair<uint32, bool>>{{kIndicator, false}})) << "moved off";
}
