/*
 * Checks how overlays that follow automata let go of what they hold. A debug tool is told that an
 * automaton was removed and passes this on to its overlay, which must drop everything if it was
 * the followed one and otherwise stay as it is. Models that note their highlights and reference
 * counts show what was let go. A separate test counts how often a frequency overlay joins and
 * leaves the tick manager.
 */
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "VQM000App/Overlays/cVQMAutomataFrequencyMarkedCellView.h"
#include "VQM000App/Overlays/cVQMAutomataMarkedCellView.h"
#include "VQM000App/Overlays/cVQMViewInputControlAutomataDebug.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMLib/tests/Utility/FakeService.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A model that notes the highlights it is given.
class cHighlightNotingModel : public cQ3DModelInstanceAnimated
{
public:
    // Only notes the value and does not call the base, so a test sees the exact calls in order.
    bool SetHighlight(int highlight) override
    {
        mHighlights.push_back(highlight);
        return true;
    }
    std::vector<int> mHighlights;
};

class cOverlayAutomaton : public cVQMAutomaton
{
public:
    cOverlayAutomaton() : cVQMAutomaton(nullptr, {}) {}
    uint32 GetHBCLSID() const override { return 0x7E57A0D8; }
    // The model is a member, so the pointer is good only as long as the automaton; no reference is
    // added.
    cIQ3DModelInstanceAnimated* GetModelInstance() override { return &mModel; }

    cHighlightNotingModel mModel;
};

// The debug tool with an overlay following one automaton, with a companion
// and a further object, over two marked cells.
class AutomataDebugOverlay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mOverlay->Follow(mFollowed, mCompanion, Further());
        mOverlay->AddMarkedCell(3, 4);
        mOverlay->AddMarkedCell(5, 6);
        mTool->SetOverlay(mOverlay);
    }

    // Follow and the later comparisons both use this one route to cIHBUnknown, so equal objects
    // give equal pointers.
    cIHBUnknown* Further() { return static_cast<cIVQMViewObject3D*>(mFurther.operator->()); }

    cIVQMAutomataDebugView* DebugView()
    {
        cIVQMAutomataDebugView* view = nullptr;
        EXPECT_TRUE(mTool->QueryInterface(cIVQMAutomataDebugView::kIID, reinterpret_cast<void**>(&view)));
        // QueryInterface added a reference, which is given back at once. The result is borrowed
        // and stays alive through mTool.
        view->Release();
        return view;
    }

    cJXAutoRefCount<cOverlayAutomaton> mFollowed{new cOverlayAutomaton};
    cJXAutoRefCount<cOverlayAutomaton> mCompanion{new cOverlayAutomaton};
    cJXAutoRefCount<cOverlayAutomaton> mStranger{new cOverlayAutomaton};
    cJXAutoRefCount<cVQMAutomataMarkedCellView> mFurther{new cVQMAutomataMarkedCellView};
    cJXAutoRefCount<cVQMAutomataMarkedCellView> mOverlay{new cVQMAutomataMarkedCellView};
    cJXAutoRefCount<cVQMViewInputControlAutomataDebug> mTool{new cVQMViewInputControlAutomataDebug};
};
} // namespace

TEST_F(AutomataDebugOverlay, RemovingAnAutomatonTheOverlayDoesNotFollowChangesNothing)
{
    DebugView()->AutomatonRemoved(mStranger);
    // Being the companion is not enough: only the followed automaton's removal clears the overlay.
    DebugView()->AutomatonRemoved(mCompanion);
    DebugView()->AutomatonRemoved(nullptr);
    EXPECT_EQ(mOverlay->GetMarkedCells().size(), 2u);
    EXPECT_EQ(mOverlay->GetFollowed(), mFollowed);
    EXPECT_EQ(mOverlay->GetCompanion(), mCompanion);
    EXPECT_EQ(mOverlay->GetFurther(), Further());
    EXPECT_TRUE(mCompanion->mModel.mHighlights.empty());
}

TEST_F(AutomataDebugOverlay, RemovingTheFollowedAutomatonLetsEverythingGo)
{
    // AddRef returns the new count, so one less is the count before the call; the Release after it
    // restores the balance.
    const uint32 followedBefore = mFollowed->AddRef() - 1;
    mFollowed->Release();
    DebugView()->AutomatonRemoved(mFollowed);
    EXPECT_TRUE(mOverlay->GetMarkedCells().empty());
    EXPECT_EQ(mOverlay->GetFollowed(), nullptr);
    EXPECT_EQ(mOverlay->GetCompanion(), nullptr);
    EXPECT_EQ(mOverlay->GetFurther(), nullptr);
    // Exactly one call with 0, so the highlight is taken off once and Follow itself set none.
    EXPECT_EQ(mFollowed->mModel.mHighlights, std::vector<int>{0});
    EXPECT_EQ(mCompanion->mModel.mHighlights, std::vector<int>{0});
    // One less than before: the overlay has given up its single reference.
    EXPECT_EQ(mFollowed->AddRef() - 1, followedBefore - 1);
    mFollowed->Release();
}

TEST_F(AutomataDebugOverlay, ToolWithoutOverlayHearsRemovalsQuietly)
{
    mTool->SetOverlay(nullptr);
    DebugView()->AutomatonRemoved(mFollowed);
    // The detached overlay still follows its automaton, as the tool no longer reaches it.
    EXPECT_EQ(mOverlay->GetFollowed(), mFollowed);
}

TEST(AutomataFrequencyOverlay, ShutdownLeavesTheTickManagerOnceAndShutsTheOverlayDown)
{
    cHBFramework framework;
    // The overlay finds the tick manager through the global framework, so this and the service
    // come before the first overlay.
    cHBFramework::sSetFrameWork(&framework);
    cJXAutoRefCount<cFakeAnimationTicks> ticks(new cFakeAnimationTicks);
    framework.AddSystemService(ticks);
    {
        cJXAutoRefCount<cVQMAutomataFrequencyMarkedCellView> overlay(new cVQMAutomataFrequencyMarkedCellView);
        // Shutting down before any Init must not take away a tickable that was never added.
        overlay->Shutdown();
        EXPECT_EQ(ticks->mTickables, 0);
        overlay->Init();
        EXPECT_EQ(ticks->mTickables, 1);
        overlay->Shutdown();
        // The second call finds the overlay already shut down, and the count has to stay at 0.
        overlay->Shutdown();
        EXPECT_EQ(ticks->mTickables, 0);
        EXPECT_FALSE(overlay->IsInitialised());
        // Going away while initialised leaves the tick manager too.
        overlay->Init();
    }
    EXPECT_EQ(ticks->mTickables, 0);
    // Only now, as the overlay's end above still needed the service. The global is cleared last,
    // before the local framework is destroyed.
    framework.RemoveSystemService(ticks);
    cHBFramework::sSetFrameWork(nullptr);
}
