/*
 * Drives a city view window through set-up, input, messages and painting against recording fakes,
 * and checks what it registered, sent, posted or drew. A test brings the view up with Init alone
 * or with StartLiveView, installs named controls, feeds an event and reads the control log with
 * TakeLog. Reading empties the log, so a bare TakeLog call drops the set-up entries just before
 * the step under test. Two parameterized suites cover event routing and right-click centring.
 */
#include "VQM000App/tests/CityView/View3DWinFixture.h"

#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// With no array and a capacity of zero nothing can be copied out, so the return value serves
// purely as the count.
uint32 CheatCount(cIHBCheatCodeManager* cheats)
{
    uint32 none = 0;
    return cheats->GetListOfAllCheatStrings(nullptr, none);
}

std::vector<uint32> RegisteredCommands(cIHBCommandServer* server)
{
    std::vector<uint32> ids;
    server->EnumerateCommands(ids);
    return ids;
}

TEST_F(View3DWin, InitRegistersItselfAndShutdownTakesItAllBack)
{
    ASSERT_TRUE(mView->Init());
    EXPECT_EQ(mView->GetID(), 0x9A47B417u);
    EXPECT_STREQ(static_cast<cJXString&>(mView->GetCaption()).ToChar(), "cVQMView3DWin");
    EXPECT_EQ(mView->GetW(), 800);
    EXPECT_EQ(mView->GetH(), 600);
    EXPECT_EQ(RegisteredCommands(mServer).size(), cVQMViewCommands::kCommandCount);
    cJXString name;
    EXPECT_TRUE(mServer->GetCommandInfo(0x6A935CF1, name, nullptr));
    EXPECT_STREQ(name.ToChar(), "Cancel");
    EXPECT_EQ(CheatCount(mCheats), cVQMViewCommands::kReleaseCheatCount);
    EXPECT_EQ(WL::spView3D, static_cast<cIVQMView3DWin*>(mView));

    // The area is moved away from 800 by 600 so that a second Init which repeated the set-up would
    // be caught putting the old width back.
    mView->SetArea(0, 0, 10, 10);
    EXPECT_TRUE(mView->Init());
    EXPECT_EQ(mView->GetW(), 10) << "a second Init only answers";

    // Shutdown has to undo what Init registered: the commands, the cheats and the WL::spView3D
    // pointer.
    EXPECT_TRUE(mView->Shutdown());
    EXPECT_TRUE(RegisteredCommands(mServer).empty());
    EXPECT_EQ(CheatCount(mCheats), 0u);
    EXPECT_EQ(WL::spView3D, nullptr);
}

TEST_F(View3DWin, DebugFunctionalityAddsThreeCheats)
{
    cVQMApp app;
    // The flag goes up before Init, because Init is what chooses and registers the cheats.
    app.SetDebugFunctionalityEnabled(true);
    mView->Init();
    EXPECT_EQ(CheatCount(mCheats), cVQMViewCommands::kCheatCount);
    mView->Shutdown();
    EXPECT_EQ(CheatCount(mCheats), 0u);
}

TEST_F(View3DWin, QuitWithoutADialogToAskInAnswersNotRun)
{
    mView->Init();
    cIHBCommandParameterSet* out = nullptr;
    mServer->CreateCommandParameterSet(&out);
    // The pointer is written straight into the holder's slot, which adds no reference as an
    // ordinary assignment would.
    cJXAutoRefCount<cIHBCommandParameterSet> results;
    *results.AsPPVoidParam() = out;
    // The dispatcher's message reaches the view as it would from the server.
    cJXAutoRefCount<cIHBCommandParameterSet> in;
    mServer->CreateCommandParameterSet(reinterpret_cast<cIHBCommandParameterSet**>(in.AsPPVoidParam()));
    // The refusal is told twice, by the false return and by a status parameter written into the
    // result set.
    EXPECT_FALSE(mView->ProcessCommand(0x6A935E3C, *in, *results));
    int32 status = 0;
    results->GetParameter(cIHBCommandParameterSet::kStatusParameterID)->GetValSint32(status);
    EXPECT_EQ(status, cIHBCommandServer::kCommandNotRun) << "the shell's quit must not wait on it";
}

// Each row: which control consumes the event, and who then sees it.
struct RoutingCase
{
    // Serves both as the name Deliver dispatches on and as the name the consumer answers to, so it
    // must match one of Deliver's branches.
    const char* event;
    // p1 and p2 are persistent controls, t1 and t2 sit on the stack with t2 on top; a name outside
    // these four means nobody consumes.
    const char* consumer;
    std::vector<std::string> seen;
    // Zoom steps the renderer should receive, which shows whether the view still acted on the
    // wheel itself.
    int zoomIns;
};

class View3DWinRouting : public View3DWin, public ::testing::WithParamInterface<RoutingCase>
{
};

// A name without a branch delivers nothing, so a misspelt row fails with an empty list of visited
// controls.
void Deliver(cVQMView3DWin* view, const std::string& event)
{
    if (event == "OnMouseDownL")
        view->HBOnMouseDownL(5, 6, 0);
    else if (event == "OnMouseMove")
        view->HBOnMouseMove(5, 6, 0);
    else if (event == "OnMouseWheel")
        view->HBOnMouseWheel(5, 6, 0, 1);
    else if (event == "OnKeyDown")
        view->ProcessKeyDown(65, 0);
    else if (event == "OnCharacter")
        view->HBOnCharacter('a');
}

TEST_P(View3DWinRouting, VisitsTheControlsInItsOrder)
{
    const RoutingCase& row = GetParam();
    StartLiveView();
    const std::set<std::string> consumes{row.event};
    const std::string consumer = row.consumer;
    mView->AddPersistentViewInputControl(
        MakeControl("p1", consumer == "p1" ? consumes : std::set<std::string>{}));
    mView->AddPersistentViewInputControl(
        MakeControl("p2", consumer == "p2" ? consumes : std::set<std::string>{}));
    mView->SetCurrentViewInputControl(
        MakeControl("t1", consumer == "t1" ? consumes : std::set<std::string>{}),
        cIVQMView3DWin::kPushControl);
    mView->SetCurrentViewInputControl(
        MakeControl("t2", consumer == "t2" ? consumes : std::set<std::string>{}),
        cIVQMView3DWin::kPushControl);
    // Drops the entries logged while the four controls were installed, which would otherwise
    // precede the routed event.
    TakeLog();

    Deliver(mView, row.event);

    std::vector<std::string> seen;
    // Control names here are exactly two characters long, so the prefix of "p2 OnMouseMove" is
    // "p2"; a longer name would be cut.
    for (const std::string& entry : TakeLog())
        seen.push_back(entry.substr(0, 2));
    EXPECT_EQ(seen, row.seen);
    EXPECT_EQ(mRenderer.mZoomIns, row.zoomIns);
}

// A press visits the persistent controls newest first, then the stack, and stops at its consumer,
// while a move reaches all four even though p2 takes it. Wheel, key and character start at the top
// of the stack instead. A wheel taken by t2 ends there without a zoom, but one taken by p1 still
// zooms once. A key that t2 takes is still shown to p2 and p1, though not to t1.
INSTANTIATE_TEST_SUITE_P(Events, View3DWinRouting,
                         ::testing::Values(RoutingCase{"OnMouseDownL", "p2", {"p2"}, 0},
                                           RoutingCase{"OnMouseDownL", "t2", {"p2", "p1", "t2"}, 0},
                                           RoutingCase{"OnMouseMove", "p2", {"p2", "p1", "t2", "t1"}, 0},
                                           RoutingCase{"OnMouseWheel", "p1", {"t2", "t1", "p2", "p1"}, 1},
                                           RoutingCase{"OnMouseWheel", "t2", {"t2"}, 0},
                                           RoutingCase{"OnKeyDown", "t2", {"t2", "p2", "p1"}, 0},
                                           RoutingCase{"OnCharacter", "t1", {"t2", "t1"}, 0},
                                           RoutingCase{"OnCharacter", "none", {"t2", "t1", "p2", "p1"}, 0}));

TEST_F(View3DWin, CharactersReachEveryPersistentControlWithAnEmptyStack)
{
    StartLiveView();
    mView->AddPersistentViewInputControl(MakeControl("p1"));
    mView->AddPersistentViewInputControl(MakeControl("p2", {"OnCharacter"}));
    mView->AddPersistentViewInputControl(MakeControl("p3"));
    TakeLog();
    // Only p2 consumes, and p1 is visited after it, so the true answer must survive a later
    // control that declines.
    EXPECT_TRUE(mView->HBOnCharacter('x'));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"p3 OnCharacter", "p2 OnCharacter", "p1 OnCharacter"}));
}

TEST_F(View3DWin, AToolPushedOverTheQueryToolHandsItBackWithoutActivate)
{
    StartLiveView();
    cRecordingViewControl* query = MakeControl("query");
    mView->SetCurrentViewInputControl(query, cIVQMView3DWin::kReplaceAllControls);
    cRecordingViewControl* tool = MakeControl("tool");
    TakeLog();

    mView->SetCurrentViewInputControl(tool, cIVQMView3DWin::kPushControl);
    // The old top is told of the mouse leaving and deactivated before the new tool is initialised,
    // so the two are not active together.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"query OnMouseExit", "query Deactivate", "tool Init",
                                                   "tool Activate"}));
    EXPECT_EQ(tool->mpWindow, mView->AsIHBWin());
    EXPECT_EQ(mView->GetCurrentViewInputControl(), tool);

    // The tool ends itself, as EndInput does.
    mView->RemoveCurrentViewInputControl(false);
    // The whole log is compared, so an Activate on the query tool, or any other call to it, would
    // fail here.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"tool Deactivate", "tool Shutdown"}));
    EXPECT_EQ(mView->GetCurrentViewInputControl(), query);
    const auto changes = ChangeMessages();
    // The three changes are the query tool's arrival, the push over it and the removal; index 2 is
    // the removal, with the tool as old control and the query tool as new.
    ASSERT_EQ(changes.size(), 3u);
    // The message carries bare void pointers, so the expected value is cast to the interface
    // first: with several base classes, the address of another base could differ.
    EXPECT_EQ(changes[2]->GetVoid1(), static_cast<cIVQMViewInputControl*>(tool));
    EXPECT_EQ(changes[2]->GetVoid2(), static_cast<cIVQMViewInputControl*>(query));
}

TEST_F(View3DWin, TheChangeMessageIsPostedWithOldAndNewControl)
{
    StartLiveView();
    cRecordingViewControl* first = MakeControl("first");
    cRecordingViewControl* second = MakeControl("second");
    mView->SetCurrentViewInputControl(first, cIVQMView3DWin::kPushControl);
    mView->SetCurrentViewInputControl(second, cIVQMView3DWin::kReplaceTopControl);

    // The change must be queued, not delivered while the stack is still being altered inside the
    // call.
    EXPECT_TRUE(mMessages.mSent.empty());
    const auto changes = ChangeMessages();
    ASSERT_EQ(changes.size(), 2u) << "replacing the top is one change";
    EXPECT_EQ(changes[1]->GetVoid1(), static_cast<cIVQMViewInputControl*>(first));
    // The old control also travels in the cIHBUnknown slot; casting by way of
    // cIVQMViewInputControl settles which base address is expected.
    EXPECT_EQ(changes[1]->GetIHBUnknown(),
              static_cast<cIHBUnknown*>(static_cast<cIVQMViewInputControl*>(first)));
    EXPECT_EQ(changes[1]->GetVoid2(), static_cast<cIVQMViewInputControl*>(second));
    EXPECT_EQ(mView->GetCurrentViewInputControl(), second);
}

TEST_F(View3DWin, AToolThatFailsItsInitIsNeverAnnounced)
{
    StartLiveView();
    cRecordingViewControl* below = MakeControl("below");
    mView->SetCurrentViewInputControl(below, cIVQMView3DWin::kPushControl);
    cRecordingViewControl* failing = MakeControl("failing");
    failing->mbInitSucceeds = false;

    mView->SetCurrentViewInputControl(failing, cIVQMView3DWin::kPushControl);
    // The single message is the one from pushing the control below, which stays on top after the
    // failed push.
    EXPECT_EQ(ChangeMessages().size(), 1u) << "the top did not change";
    EXPECT_EQ(mView->GetCurrentViewInputControl(), below);

    // Replacing everything removes the control below before the new one fails, so the stack ends
    // up empty, yet the count stays at one and that message still names the earlier control.
    mView->SetCurrentViewInputControl(failing, cIVQMView3DWin::kReplaceAllControls);
    const auto changes = ChangeMessages();
    ASSERT_EQ(changes.size(), 1u) << "no change names a missing tool";
    EXPECT_NE(changes[0]->GetVoid2(), nullptr);
    EXPECT_EQ(mView->GetCurrentViewInputControl(), nullptr);
}

TEST_F(View3DWin, PersistentControlsComeAndGo)
{
    StartLiveView();
    cRecordingViewControl* a = MakeControl("a");
    cRecordingViewControl* b = MakeControl("b");
    cRecordingViewControl* refused = MakeControl("refused");
    refused->mbInitSucceeds = false;
    EXPECT_TRUE(mView->AddPersistentViewInputControl(a));
    // Adding answers true even though the control's Init fails. That it was not kept shows in the
    // final log, where b alone is deactivated and shut down.
    EXPECT_TRUE(mView->AddPersistentViewInputControl(refused));
    EXPECT_TRUE(mView->AddPersistentViewInputControl(b));
    EXPECT_TRUE(mView->RemovePersistentViewInputControl(a));
    // The first removal already took the control off the list, so a repeat finds nothing and
    // answers false.
    EXPECT_FALSE(mView->RemovePersistentViewInputControl(a));
    TakeLog();
    mView->RemoveAllPersistentViewInputControls();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"b Deactivate", "b Shutdown"}));
}

struct CentringCase
{
    // The press is at x 100, so this sets how far the mouse travels before the release.
    int32 releaseX;
    // Held at the release only; the press and the move are sent without modifiers.
    uint32 modifiers;
    bool modelHit;
    bool groundHit;
    // All zeros stands for a camera that was not moved from its starting target.
    cQ3DVector3 target;
};

class View3DWinCentring : public View3DWin, public ::testing::WithParamInterface<CentringCase>
{
};

TEST_P(View3DWinCentring, ARightClickCentresOnWhatItPicks)
{
    const CentringCase& row = GetParam();
    StartLiveView();
    // The box runs from (10, 0, 20) to (30, 8, 60), so its centre is (20, 4, 40), the target
    // expected when the model is hit.
    cJXAutoRefCount<cBoxModel> model(new cBoxModel({{10, 0, 20}, {30, 8, 60}}, 0));
    mRenderer.mpModel = row.modelHit ? static_cast<cIQ3DModelInstance*>(model) : nullptr;
    mRenderer.mbGroundHit = row.groundHit;
    // A tool takes the press, so no scroll control is pushed.
    mView->AddPersistentViewInputControl(MakeControl("p", {"OnMouseDownR"}));

    mView->HBOnMouseDownR(100, 100, 0);
    mView->HBOnMouseMove(row.releaseX, 100, 0);
    mView->HBOnMouseUpR(row.releaseX, 100, row.modifiers);

    cQ3DVector3 target;
    mCamera->GetViewTargetPosition(target);
    EXPECT_EQ(target.x, row.target.x);
    EXPECT_EQ(target.y, row.target.y);
    EXPECT_EQ(target.z, row.target.z);
}

// A model hit wins over the ground, and the ground is used when there is no model. A travel of 3
// pixels (release at 103) still counts as a click, while 4 pixels (104) does not. Modifier bits
// 0x1, 0x2 and 0x4 each suppress the centring on their own, and a click that hits nothing leaves
// the target alone.
INSTANTIATE_TEST_SUITE_P(Clicks, View3DWinCentring,
                         ::testing::Values(CentringCase{100, 0, true, true, {20, 4, 40}},
                                           CentringCase{103, 0, false, true, {100, 5, 200}},
                                           CentringCase{104, 0, true, true, {0, 0, 0}},
                                           CentringCase{100, 0x1, true, true, {0, 0, 0}},
                                           CentringCase{100, 0x2, true, true, {0, 0, 0}},
                                           CentringCase{100, 0x4, true, true, {0, 0, 0}},
                                           CentringCase{100, 0, false, false, {0, 0, 0}}));

TEST_F(View3DWin, AnUnconsumedRightPressPushesTheCityScrollControl)
{
    StartLiveView();
    cRecordingViewControl* tool = MakeControl("tool");
    mView->SetCurrentViewInputControl(tool, cIVQMView3DWin::kPushControl);
    mView->HBOnMouseDownR(40, 50, 0);
    cIVQMViewInputControl* top = mView->GetCurrentViewInputControl();
    ASSERT_NE(top, nullptr);
    // The tool did not consume the press, so the view put its own scroll control over it and took
    // the mouse capture, letting the release arrive even outside the window.
    EXPECT_EQ(top->GetID(), cVQMViewInputControlCityScroll::kToolID);
    EXPECT_EQ(mManager.HBGetCapture(), mView->AsIHBWin());
    // The scroll ends with the release and hands the tool back.
    mView->HBOnMouseUpR(40, 50, 0);
    EXPECT_EQ(mView->GetCurrentViewInputControl(), tool);
}

TEST_F(View3DWin, AnUnhandledCharacterIsOfferedAsAMarkedKey)
{
    StartLiveView();
    cRecordingViewControl* tool = MakeControl("tool", {"OnKeyDown"});
    mView->SetCurrentViewInputControl(tool, cIVQMView3DWin::kPushControl);
    EXPECT_TRUE(OfferUnhandled(cHBMessage::Character, 'q', 0x1));
    // The original modifier 0x1 is kept and the flag is added to it, so a control can tell a
    // character from a real key.
    EXPECT_EQ(tool->mLastModifiers, 0x1u | cVQMView3DWin::kCharacterKeyFlag);
}

TEST_F(View3DWin, AnUnconsumedKeyRunsItsAcceleratorWithThreeParameters)
{
    StartLiveView();
    cJXAutoRefCount<cIHBWinKeyAccelerator> accelerator(new cJXWinKeyAccelerator);
    accelerator->Init();
    const uint32 keyF2 = 0x71;
    // The last argument binds the key-down event. The message type becomes the command to run, and
    // 7, 8 and 9 become its three parameters, of which the test checks the number and not the
    // values.
    accelerator->RegisterAccelerator(cIHBWinKeyAccelerator::MakeAcceleratorKey(keyF2, 0, true),
                                     cHBMessage{0x6A935CB7, 7, 8, 9});
    mView->SetKeyAccelerator(accelerator);

    EXPECT_TRUE(OfferUnhandled(cHBMessage::KeyDown, keyF2, 0));
    ASSERT_EQ(mDispatcher.mCommands, std::vector<uint32>{0x6A935CB7u});
    EXPECT_EQ(mDispatcher.mParameterCounts, std::vector<uint32>{3u});

    // Neither an unbound key nor the release of the bound one may run a command, so the
    // dispatcher's count stays at one.
    EXPECT_FALSE(OfferUnhandled(cHBMessage::KeyDown, keyF2 + 1, 0));
    EXPECT_FALSE(OfferUnhandled(cHBMessage::KeyUp, keyF2, 0)) << "bound on key down only";
    EXPECT_EQ(mDispatcher.mCommands.size(), 1u);
}

TEST_F(View3DWin, AFrameAfterALongStallCountsHalfASecond)
{
    StartLiveView();
    // Five seconds pass on the test's clock, but the frame is cut to 0.5 s. The next one gives
    // 0.04 s, so the lost 4.5 s are not carried over.
    sNowMilliseconds += 5000;
    mView->HBPaint();
    EXPECT_FLOAT_EQ(mView->GetLastFrameSeconds(), 0.5f);
    sNowMilliseconds += 40;
    mView->HBPaint();
    EXPECT_FLOAT_EQ(mView->GetLastFrameSeconds(), 0.04f);
    EXPECT_EQ(mRenderer.mDraws, 2);
}

TEST_F(View3DWin, APaintBeforeTheViewIsLiveOnlyRepostsOneDeferredMessage)
{
    cVQMApp app;
    cFakeCity city;
    WL::spCity = &city;
    mView->Init();
    // A renderer and a camera are set, so the absence of draws below comes from the view not being
    // live and not from a missing renderer.
    mView->SetViewComponents(nullptr, mCamera, &mRenderer, nullptr);
    // The second message of type 2 is dropped because one of that type already waits, which leaves
    // two in the queue.
    for (uint32 type : {1u, 2u, 2u})
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        mView->City().DeferMessage(message);
    }

    mView->HBPaint();
    EXPECT_EQ(mRenderer.mDraws, 0);
    ASSERT_EQ(mMessages.mPosted.size(), 1u);
    EXPECT_EQ(mMessages.mPosted[0]->GetType(), 1u);
    // The first paint posted type 1, this one posts type 2, and the third finds the queue empty,
    // giving two posts from three paints.
    mView->HBPaint();
    mView->HBPaint();
    EXPECT_EQ(mMessages.mPosted.size(), 2u) << "one message of a type waits";
}

TEST_F(View3DWin, ViewLevelChangesAreAnnouncedOnlyWhenTheyChange)
{
    mView->Init();
    // Level 1 is already current after Init, so the call succeeds without announcing anything.
    EXPECT_TRUE(mView->SetCurrentViewLevel(1));
    EXPECT_TRUE(mMessages.mSent.empty());

    EXPECT_TRUE(mView->SetCurrentViewLevel(3));
    // Both announcements are sent within the call, the changing one first, so listeners can act
    // before the level is reported as changed.
    ASSERT_EQ(mMessages.mSent.size(), 2u);
    EXPECT_EQ(mMessages.mSent[0]->GetType(), cVQMView3DWin::kViewLevelChangingMessage);
    EXPECT_EQ(mMessages.mSent[1]->GetType(), cVQMView3DWin::kViewLevelChangedMessage);
    cVQMViewLevelInformation info;
    mView->GetCurrentViewLevelInfo(info);
    EXPECT_EQ(info.mViewLevel, 3u);
}

TEST_F(View3DWin, WindowMessagesWithoutTheirPointersAreIgnored)
{
    mView->Init();
    // The cheat's ID is given but the pointer fields are zero, so the handler has to answer false
    // without reading through them.
    cHBMessage cheat{cIHBCheatCodeManager::kCheatCodeEnteredMessage, 0x8973A69C, 0, 0};
    EXPECT_FALSE(mView->DoMessage(cheat));
    cHBMessage link{cVQMView3DWin::kHTMLLinkMessage, 0, 0, 0};
    EXPECT_FALSE(mView->DoMessage(link));
    cHBMessage unhandled{cHBMessage::KeyUnhandled, 0, cHBMessage::KeyDown, 0};
    EXPECT_FALSE(mView->DoMessage(unhandled));
}
} // namespace
