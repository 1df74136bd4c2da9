/*
 * Follows a pylon, the sign above a dispatched unit, through its textures, blinking, picking,
 * drawing and placement. Setters and animation ticks change its state and may leave a rebuild
 * pending, which the next first-pass draw or a city-initialised message carries out; tests force
 * it before they look at the quads. The blink timer is static and shared by the pylons, so the
 * fixture resets it before and after each test. The fakes for renderer, driver, textures and ticks
 * record what reaches them. A pylon enters the occupant manager and the renderer when placed, and
 * Shutdown takes it out of both.
 */
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "Q3DLib/VQMPickTypes.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/tests/Renderer/DrawRecordingDriver.h"
#include "VQMLib/Occupants/cVQMPylonOccupant.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/tests/Occupants/PropDecalWorld.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace
{
using Pylon = cJXAutoRefCount<cVQMPylonOccupant>;

// Keeps the models inserted into it and counts the moves of shown ones.
class cPylonRenderer : public cUncounted<cNullVQM3DRender>
{
public:
    bool IsModelInserted(cIQ3DModelInstance* model) override { return mModels.count(model) != 0; }
    // A model that is already in the set is refused with false, and removing one that is not there
    // fails likewise.
    bool InsertModel(cIQ3DModelInstance* model) override { return mModels.insert(model).second; }
    bool RemoveModel(cIQ3DModelInstance* model) override { return mModels.erase(model) != 0; }
    // Counts the call and reports success, since the counter is not zero after the increment.
    bool MoveModel(cIQ3DModelInstance*) override { return ++mMoves != 0; }

    std::set<cIQ3DModelInstance*> mModels;
    int mMoves = 0;
};

// The sign's texture column: the left u over the column width of the kind.
float AtlasColumn(const cVQMPylonOccupant& pylon, float columnWidth)
{
    // Turns a texture coordinate back into a column index. With columns 44 / 256 wide, a left edge
    // at 0.515625 gives 3.
    return pylon.SignQuad()[0].u / columnWidth;
}

constexpr float kServiceColumn = 44.0f / 256.0f;
constexpr uint32 kPoliceInstance2 = 0xEA3EE120;
constexpr uint32 kFireInstance5 = 0x14315E50;
} // namespace

// Pylons without a view (one world unit per view unit, no pitch), with an
// occupant manager and a renderer that keep them, the sign textures, a
// driver that notes textures and draws, and font 0x68963C4C with 8 x 10
// pixel characters for the call number.
class PylonOccupant : public PropDecalWorldWithTicks
{
protected:
    PylonOccupant()
    {
        // The timer outlives the pylons, so time left over from an earlier test would shift the
        // first flip.
        cVQMPylonOccupant::ResetFlashTimer();
        WL::spRenderer = &mRenderer;
        WL::spTextureBindingFactory = &mBindings;
        WL::spGDriver = &mDriver;
        // Instance 0 is known as well, as it is the texture asked for when type or state has no
        // sign.
        for (const uint32 instance : {kPoliceInstance2, kFireInstance5, 0u})
            mBindings.KnowByKey(cVQMPylonOccupant::kTextureGroup, instance);
        // Both services join the framework before the control manager is initialised, and the font
        // is set after that, so that a call number can be drawn with known character sizes.
        mFramework.AddSystemService(mGraphics);
        mFramework.AddSystemService(mControls);
        mControls->Init();
        mControls->SetSystemFont(cVQMPylonOccupant::kCallNumberFontID, new cFixedAdvanceFont(8, 10));
        // The properties are a member and not a heap object; this extra reference keeps the count
        // above zero when the context lets go of its own.
        mProperties.AddRef();
        mContext.SetDriver(&mDriver);
        mContext.SetRenderProperties(&mProperties);
        mContext.Init();
    }
    ~PylonOccupant() override
    {
        // The context and the control manager shut down while the services and the driver are
        // still in place.
        mContext.Shutdown();
        mControls->Shutdown();
        mFramework.RemoveSystemService(mControls);
        mFramework.RemoveSystemService(mGraphics);
        WL::spRenderer = nullptr;
        WL::spTextureBindingFactory = nullptr;
        WL::spGDriver = nullptr;
        cVQMPylonOccupant::ResetFlashTimer();
    }

    // An initialised pylon of the kind and state, placed at the origin.
    static Pylon NewPylon(int32 type = 0, int32 state = 0)
    {
        Pylon pylon(new cVQMPylonOccupant);
        pylon->Init();
        // Type and state are set before the position, because placing the pylon is what files it
        // and shows it. The caller has to call Shutdown before the pylon goes.
        pylon->SetDispatchType(type);
        pylon->SetDispatchState(state);
        const float origin[3] = {0.0f, 0.0f, 0.0f};
        pylon->SetPosition(origin);
        return pylon;
    }
    // Animation ticks of the milliseconds, as the tick manager sends them.
    static void TickFor(cVQMPylonOccupant& pylon, uint32 milliseconds)
    {
        auto tick = Message(kVQMMessageAnimationTick);
        // The message carries microseconds, so 500 ms is sent as 500000. Widening before the
        // multiplication keeps large values from overflowing 32 bits.
        tick->SetData2(uint64(milliseconds) * 1000);
        pylon.DoMessage(tick);
    }
    // This message makes the pylon rebuild at once, without a draw.
    static void RebuildNow(cVQMPylonOccupant& pylon)
    {
        pylon.DoMessage(Message(cVQMPylonOccupant::kMsgCityInitialized));
    }
    int32 DrawPass(cVQMPylonOccupant& pylon, int32 pass, bool skip = false)
    {
        // The pylon reads the pass from the context, so it has to be set before the call.
        mContext.mPassNumber = pass;
        return pylon.Draw(&mContext, skip);
    }

    cPylonRenderer mRenderer;
    cFakeTextureBindingFactory mBindings;
    cDrawRecordingDriver mDriver;
    cJXAutoRefCount<cTestGraphicSystem> mGraphics{new cTestGraphicSystem};
    cJXAutoRefCount<cHBWinCtrlMgr> mControls{new cHBWinCtrlMgr};
    cVQMRenderProperties mProperties;
    VQMDrawContext mContext;
};

TEST_F(PylonOccupant, SignTextureFollowsDispatchTypeAndState)
{
    // For type 1 the state moves the instance by 0x10 each: state 0 gives 0x14315E00 and state 5
    // gives 0x14315E50. Type 6 in state 6 shares the sign of type 0 in state 2. The last four
    // rows, with types 2 and 3 or states 9 and -1, fall back to instance 0.
    const struct
    {
        int32 type, state;
        uint32 instance;
    } cases[] = {
        {0, 2, kPoliceInstance2},
        {6, 6, kPoliceInstance2},
        {1, 0, 0x14315E00},
        {5, 5, kFireInstance5},
        {2, 3, 0},
        {3, 0, 0},
        {0, 9, 0},
        {1, -1, 0},
    };
    for (const auto& c : cases)
    {
        const Pylon pylon = NewPylon(c.type, c.state);
        ASSERT_FALSE(mBindings.mRequests.empty());
        // Each setter may ask for a texture of its own, so the last request is the one that
        // matters.
        EXPECT_EQ(mBindings.mRequests.back(), "key " + std::to_string(cVQMPylonOccupant::kTextureGroup) +
                                                  " " + std::to_string(c.instance))
            << c.type << " " << c.state;
        // Known textures answer with their instance as the driver texture.
        const bool known = c.instance == kPoliceInstance2 || c.instance == kFireInstance5 || c.instance == 0;
        uint32 sort = 1;
        // Instance 0x14315E00 was not made known to the fake, so it is requested but sorts as 0.
        EXPECT_EQ(pylon->GetSortValue(sort), known ? c.instance : 0u);
        pylon->Shutdown();
    }
}

TEST_F(PylonOccupant, BlinkingStatesShowColumnThreeEveryHalfSecondOfTicks)
{
    const Pylon pylon = NewPylon(0, 1);
    EXPECT_EQ(AtlasColumn(*pylon, kServiceColumn), 1.0f);
    // Four ticks of 100 ms stop short of the 500 ms limit; the fifth reaches it and flips the
    // phase.
    for (int tick = 0; tick < 4; ++tick)
        TickFor(*pylon, 100);
    EXPECT_FALSE(pylon->IsRebuildPending());
    TickFor(*pylon, 100);
    EXPECT_TRUE(pylon->IsRebuildPending());
    // The tick only marked the rebuild as pending. Drawing the first pass carries it out, and the
    // sign moves from column 1 to column 3.
    DrawPass(*pylon, 0);
    EXPECT_FLOAT_EQ(AtlasColumn(*pylon, kServiceColumn), 3.0f);
    TickFor(*pylon, 500);
    RebuildNow(*pylon);
    EXPECT_FLOAT_EQ(AtlasColumn(*pylon, kServiceColumn), 1.0f);

    // A state that does not blink lets time pass without a flip, and a new
    // state starts out of the blink.
    TickFor(*pylon, 400);
    pylon->SetDispatchState(3);
    TickFor(*pylon, 600);
    EXPECT_FALSE(pylon->IsBlinkPhase());
    pylon->SetDispatchState(4);
    TickFor(*pylon, 100);
    EXPECT_TRUE(pylon->IsBlinkPhase()) << "the timer kept the 400 ms of the first state";
    // The phase is on at this point, so this shows that setting a state switches it off.
    pylon->SetDispatchState(1);
    EXPECT_FALSE(pylon->IsBlinkPhase());
    pylon->Shutdown();
}

TEST_F(PylonOccupant, BlinkingPylonsShareOneTimer)
{
    const Pylon first = NewPylon(0, 1);
    const Pylon second = NewPylon(1, 4);
    // 250 ms from the first pylon and 250 ms from the second add up to 500 in the shared timer, so
    // the second one's tick crosses the limit in both rounds. Its phase goes on in round 1 and off
    // again in round 2, while the first pylon does not flip.
    for (int round = 1; round <= 2; ++round)
    {
        TickFor(*first, 250);
        TickFor(*second, 250);
        EXPECT_FALSE(first->IsBlinkPhase()) << round;
        EXPECT_EQ(second->IsBlinkPhase(), round == 1) << "only the tick that crossed flips";
    }
    first->Shutdown();
    second->Shutdown();
}

TEST_F(PylonOccupant, UIStateZeroUsesColumnOneAndCannotBePicked)
{
    const Pylon pylon = NewPylon();
    // A ray along z through the sign 20 units below its top (150), and one
    // 80 units below it, under the part that picks.
    cVQMPickContext pick;
    const float origin[3] = {0.0f, 130.0f, -100.0f};
    const float along[3] = {0.0f, 0.0f, 1.0f};
    std::copy_n(origin, 3, pick.mOrigin);
    std::copy_n(along, 3, pick.mDirection);
    EXPECT_TRUE(pylon->Pick(&pick));
    // The sign stands at z = 0 and the ray starts at z = -100, so the hit is 100 away. Pick writes
    // that into the context, which is why the tests below set the distance again.
    EXPECT_FLOAT_EQ(pick.mNearestDistance, 100.0f);
    pick.mNearestDistance = 50.0f;
    EXPECT_FALSE(pylon->Pick(&pick)) << "something nearer is already picked";
    // Far enough that distance cannot be the reason for the miss; the lower ray at height 70 is.
    pick.mNearestDistance = 1000.0f;
    pick.mOrigin[1] = 70.0f;
    EXPECT_FALSE(pylon->Pick(&pick));

    // Back to the ray that hit before, so the failed pick at the end is down to UI state 0 alone.
    pick.mOrigin[1] = 130.0f;
    pylon->SetUIState(3);
    RebuildNow(*pylon);
    EXPECT_FLOAT_EQ(AtlasColumn(*pylon, kServiceColumn), 3.0f);
    // State 0 shows column 1, not column 0, while the pylon stops being pickable.
    pylon->SetUIState(0);
    RebuildNow(*pylon);
    EXPECT_FLOAT_EQ(AtlasColumn(*pylon, kServiceColumn), 1.0f);
    EXPECT_FALSE(pylon->Pick(&pick));
    pylon->Shutdown();
}

TEST_F(PylonOccupant, CallNumberTextureFitsTheNumberInAPowerOfTwoOfAtLeast32)
{
    const Pylon pylon = NewPylon();
    EXPECT_EQ(pylon->GetNumberTextureID(), 0u) << "number 0 shows none";
    EXPECT_EQ(mDriver.Count("CreateTexture"), 0u);
    // Digits are 8 pixels wide. One digit takes 8 and four take exactly 32, so both fit the
    // smallest side; five take 40, which needs 64.
    const struct
    {
        uint16 number;
        uint32 side;
    } cases[] = {{7, 32}, {1234, 32}, {12345, 64}};
    for (const auto& c : cases)
    {
        pylon->SetCallNumber(c.number);
        RebuildNow(*pylon);
        const std::vector<std::string> made = mDriver.Lines("CreateTexture");
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(made.back(), "CreateTexture " + std::to_string(pylon->GetNumberTextureID()) + " " +
                                   std::to_string(c.side));
        const float width = 8.0f * float(std::to_string(c.number).size());
        const cVQMPylonOccupant::cQuad& quad = pylon->NumberQuad();
        // The texture is larger than the text, so the quad stops at the part in use: for 12345
        // that is 40 / 64 = 0.625 across and 10 / 64 down.
        EXPECT_FLOAT_EQ(quad[2].u, width / float(c.side)) << c.number;
        EXPECT_FLOAT_EQ(quad[2].v, 10.0f / float(c.side));
        // One world unit per view unit makes the quad as wide as the text is in pixels.
        EXPECT_FLOAT_EQ(quad[2].x - quad[0].x, width);
        // 14 units tall, under 9 + 14 units of the 150 unit sign.
        EXPECT_FLOAT_EQ(quad[0].y, 150.0f - 14.0f - 9.0f);
        EXPECT_FLOAT_EQ(quad[0].y - quad[1].y, 14.0f);
    }
    // Kept now, because the pylon reports 0 once the number is gone and the deletion could not be
    // matched to a texture.
    const uint32 last = pylon->GetNumberTextureID();
    pylon->SetCallNumber(0);
    RebuildNow(*pylon);
    EXPECT_EQ(pylon->GetNumberTextureID(), 0u);
    EXPECT_EQ(mDriver.Count("DeleteTexture " + std::to_string(last)), 1u);
    pylon->Shutdown();
}

TEST_F(PylonOccupant, DrawsSeeThroughThenSolidWithTheNumberOnlyWhereItShows)
{
    const Pylon pylon = NewPylon(0, 2);
    pylon->SetCallNumber(42);
    mDriver.mLog.clear();
    // The first pass draws the sign at 0.4 opacity, sets the multiplier back to 1 and asks for
    // another pass. It has one draw call, so the number is not part of it.
    EXPECT_EQ(DrawPass(*pylon, 0), cIQ3DModelInstance::kDrawAgain);
    EXPECT_FALSE(pylon->IsRebuildPending());
    EXPECT_EQ(mDriver.Lines("AlphaMultiplier"),
              (std::vector<std::string>{"AlphaMultiplier 0.4", "AlphaMultiplier 1"}));
    EXPECT_EQ(mDriver.Count("DrawArrays"), 1u);
    EXPECT_EQ(mDriver.Count("SetTexture 0 " + std::to_string(kPoliceInstance2)), 1u);

    // Two draws mean sign and number, one means the sign alone. With call number 42 set
    // throughout, type and state decide whether the number shows.
    const struct
    {
        int32 type, state;
        size_t draws;
    } cases[] = {{0, 2, 2}, {0, 1, 1}, {1, 4, 1}, {4, 2, 1}};
    for (const auto& c : cases)
    {
        pylon->SetDispatchType(c.type);
        pylon->SetDispatchState(c.state);
        // The first pass carries out the rebuild that the new type and state asked for; the log is
        // cleared after it so that the second pass is counted alone.
        DrawPass(*pylon, 0);
        mDriver.mLog.clear();
        EXPECT_EQ(DrawPass(*pylon, 1), cIQ3DModelInstance::kDrawDone);
        EXPECT_EQ(mDriver.Count("DrawArrays"), c.draws) << c.type << " " << c.state;
    }

    mDriver.mLog.clear();
    // Three ways to draw nothing, all reported as done: a pass beyond the second, the skip
    // argument, and a snapshot being rendered. The log is checked once for all of them.
    EXPECT_EQ(DrawPass(*pylon, 2), cIQ3DModelInstance::kDrawDone);
    EXPECT_EQ(DrawPass(*pylon, 0, true), cIQ3DModelInstance::kDrawDone);
    mProperties.SetBoolValue(cIVQMRenderProperties::kRenderSnapshot, true);
    EXPECT_EQ(DrawPass(*pylon, 0), cIQ3DModelInstance::kDrawDone);
    EXPECT_EQ(mDriver.Count("DrawArrays"), 0u);
    pylon->Shutdown();
}

TEST_F(PylonOccupant, PlacementFollowsTheManagerTheRendererAndVisibility)
{
    const Pylon pylon = NewPylon();
    cIQ3DModelInstance* model = pylon.operator->();
    EXPECT_TRUE(pylon->IsFlagSet(cIVQMOccupant::kFlagFiled | cIVQMOccupant::kFlagShown));
    EXPECT_EQ(mOccupants.mInserted.size(), 1u);
    EXPECT_TRUE(mRenderer.IsModelInserted(model));
    // A placed pylon is registered for animation ticks, which its blinking depends on.
    EXPECT_EQ(mTicks->mTickables, 1);

    const float there[3] = {100.0f, 5.0f, 200.0f};
    pylon->SetPosition(there);
    float min[3], max[3], position[3];
    pylon->GetPosition(position);
    pylon->GetBoundingBox(min, max);
    EXPECT_EQ(std::vector<float>(position, position + 3), std::vector<float>(there, there + 3));
    // The box starts at the pylon's height and is as tall as the sign, so it runs from 5 to 5 +
    // 150.
    EXPECT_FLOAT_EQ(min[1], 5.0f);
    EXPECT_FLOAT_EQ(max[1], 155.0f);
    EXPECT_EQ(mOccupants.mInserted.size(), 2u) << "taken out and filed again";

    pylon->SetVisibility(false, false);
    EXPECT_FALSE(mRenderer.IsModelInserted(model));
    EXPECT_FALSE(pylon->PlaceInRenderer(true)) << "an invisible pylon is not drawn";
    pylon->SetVisibility(true, false);
    EXPECT_TRUE(mRenderer.IsModelInserted(model));

    // A rebuild of a shown pylon moves it in both.
    const int moves = mRenderer.mMoves, filedMoves = mOccupants.mMoves;
    RebuildNow(*pylon);
    EXPECT_EQ(mRenderer.mMoves, moves + 1);
    EXPECT_EQ(mOccupants.mMoves, filedMoves + 1);

    // Without the services nothing changes.
    WL::spRenderer = nullptr;
    // The call fails and the shown flag stays set, so the flag still matches the renderer, which
    // holds the model all along.
    EXPECT_FALSE(pylon->PlaceInRenderer(false));
    EXPECT_TRUE(pylon->IsFlagSet(cIVQMOccupant::kFlagShown));
    WL::spRenderer = &mRenderer;

    // Gives the pylon a number texture, so that Shutdown has one to delete.
    pylon->SetCallNumber(3);
    RebuildNow(*pylon);
    const uint32 number = pylon->GetNumberTextureID();
    pylon->Shutdown();
    // Shutdown undoes the whole placement: the flags, the entries in manager and renderer, the
    // tick registration and the number texture.
    EXPECT_FALSE(pylon->IsFlagSet(cIVQMOccupant::kFlagFiled) || pylon->IsFlagSet(cIVQMOccupant::kFlagShown));
    EXPECT_EQ(mOccupants.mRemoved.back(), static_cast<cIVQMOccupant*>(pylon.operator->()));
    EXPECT_TRUE(mRenderer.mModels.empty());
    EXPECT_EQ(mTicks->mTickables, 0);
    EXPECT_EQ(mDriver.Count("DeleteTexture " + std::to_string(number)), 1u);
}

TEST_F(PylonOccupant, ShowsWhileTheViewFilterTakesIt)
{
    const Pylon pylon = NewPylon();
    cIncludingFilter filter;
    cVQMViewFilterInformation information;
    information.mpFilter = &filter;
    // One message serves both sends. It points at the filter information, and the filter is asked
    // anew on each send, so switching mInclude in between is enough.
    auto changed = Message(cVQMPylonOccupant::kMsgViewFilterChanged, 0, &information);
    filter.mInclude = false;
    EXPECT_TRUE(pylon->DoMessage(changed));
    EXPECT_TRUE(mRenderer.mModels.empty());
    EXPECT_FALSE(pylon->IsFlagSet(cIVQMOccupant::kFlagShown));
    filter.mInclude = true;
    pylon->DoMessage(changed);
    EXPECT_TRUE(mRenderer.IsModelInserted(pylon.operator->()));
    EXPECT_TRUE(pylon->IsFlagSet(cIVQMOccupant::kFlagShown));
    pylon->Shutdown();
}
