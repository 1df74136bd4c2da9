/*
 * Checks how the manager swaps the game's emanation models into a cue engine, and how it keeps the
 * snapshot those models work from. The fixture supplies an engine without models, a fake sound
 * system, a sound manager and a view, and each test registers the engine models it wants before
 * calling Init. Init replaces the 2D and 3D models and adds one for effects; Shutdown puts the
 * earlier state back. Volume events and scroll messages then refresh the shared snapshot. The last
 * test compares a captured viewport projection with the view it was taken from.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "HBFrame/Sound/CueMan/cCueMan.h"
#include "HBFrame/Sound/CueMan/cCueSem2dDefault.h"
#include "HBFrame/Sound/CueMan/cCueSem3dDefault.h"
#include "HBFrame/Sound/cHBSndEventStd.h"
#include "VQMAudio/SFX.h"
#include "VQMAudio/VQMSoundEvents.h"
#include "VQMAudio/cVQMAudioEmanationModel.h"
#include "VQMAudio/cVQMAudioEmanationSnapshot.h"
#include "VQMAudio/cVQMAudioListener.h"
#include "VQMAudio/cVQMAudioSemManager.h"
#include "VQMAudio/cVQMAudioSoundManager.h"
#include "VQMAudio/tests/cFakeGameSndSys.h"
#include "VQMAudio/tests/cGroundViewUtilities.h"
#include "VQMAudio/tests/cListeningMessageServer2.h"
#include "VQMAudio/tests/cRecordingRegisterSet.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32 k2D = 0x7DCDED2D;
constexpr uint32 k3D = 0x7DCDED3D;
// No engine model is registered under this id, so it must be empty before Init and again after
// Shutdown.
constexpr uint32 kEffects = 0x0A63A543;

// An engine holding only the models the test registers, a sound system, a
// sound manager and a view.
class SemManager : public testing::Test
{
protected:
    SemManager()
    {
        SFX::SetSoundManager(mSoundManager);
        // Kept so that the destructor can put the view back, also after the test that sets it to
        // null.
        mpSavedView = WL::spViewUtilities;
        WL::spViewUtilities = &mView;
    }
    ~SemManager() override
    {
        // Runs while the engine, sound system and message server still exist, and a second time
        // for tests that have already called it.
        mManager->Shutdown();
        SFX::SetSoundManager(nullptr);
        WL::spViewUtilities = mpSavedView;
    }

    bool Init() { return mManager->Init(mEngine, mSounds, &mMessages); }
    // Compares addresses: the engine must hold the game's own model object for the id, not merely
    // one that answers to the same id.
    bool IsGameModel(uint32 id) { return mEngine->GetSem(id) == &cVQMAudioSemManager::GameModel(id); }

    // The engine is given bare pointers to these two. Declared ahead of mEngine, they are
    // destroyed after the fixture's reference to it.
    cCueSem2dDefault mEngine2D;
    cCueSem3dDefault mEngine3D;
    cJXAutoRefCount<cCueMan> mEngine{new cCueMan};
    cJXAutoRefCount<cFakeGameSndSys> mSounds{new cFakeGameSndSys};
    cJXAutoRefCount<cVQMAudioSoundManager> mSoundManager{new cVQMAudioSoundManager};
    cListeningMessageServer2 mMessages;
    cGroundViewUtilities mView;
    cIVQMViewUtilities* mpSavedView = nullptr;
    cJXAutoRefCount<cVQMAudioSemManager> mManager{new cVQMAudioSemManager};
};

TEST_F(SemManager, PutsTheGameModelsInTheEnginesPlaceAndTheEnginesBack)
{
    mEngine->RegisterSem(&mEngine2D);
    mEngine->RegisterSem(&mEngine3D);
    ASSERT_TRUE(Init());
    EXPECT_TRUE(IsGameModel(k2D));
    EXPECT_TRUE(IsGameModel(k3D));
    EXPECT_TRUE(IsGameModel(kEffects));
    EXPECT_EQ(mSounds->mHandlers.size(), 1u);
    EXPECT_TRUE(mMessages.Hears(cVQMAudioListener::kMsgViewScrolled));

    EXPECT_TRUE(mManager->Shutdown());
    EXPECT_EQ(mEngine->GetSem(k2D), &mEngine2D);
    EXPECT_EQ(mEngine->GetSem(k3D), &mEngine3D);
    EXPECT_EQ(mEngine->GetSem(kEffects), nullptr);
    EXPECT_TRUE(mSounds->mHandlers.empty());
    EXPECT_TRUE(mMessages.mListening.empty());
}

TEST_F(SemManager, InstallsNothingWithoutTheEnginesOwnModelsOrASoundManager)
{
    // With the 2D model missing, Init must fail before it replaces anything, so the 3D slot still
    // holds the engine's model.
    mEngine->RegisterSem(&mEngine3D);
    EXPECT_FALSE(Init());
    EXPECT_EQ(mEngine->GetSem(k3D), &mEngine3D);
    EXPECT_EQ(mEngine->GetSem(kEffects), nullptr);
    mManager->Shutdown();

    // Both engine models are present now, which leaves the absent sound manager as the one reason
    // for Init to fail.
    mEngine->RegisterSem(&mEngine2D);
    SFX::SetSoundManager(nullptr);
    EXPECT_FALSE(Init());
    EXPECT_EQ(mEngine->GetSem(k2D), &mEngine2D);
    EXPECT_EQ(mEngine->GetSem(kEffects), nullptr);
    EXPECT_FALSE(cVQMAudioSemManager::FromFace(nullptr));
}

TEST_F(SemManager, KeepsTheSnapshotOfTheMasterVolumeAndTheView)
{
    mEngine->RegisterSem(&mEngine2D);
    mEngine->RegisterSem(&mEngine3D);
    ASSERT_TRUE(Init());
    // The snapshot belongs to the class, not to mManager, and Init has to fill it from the sound
    // manager, the listener's heights and the current view.
    cVQMAudioEmanationSnapshot& snapshot = cVQMAudioSemManager::Snapshot();
    EXPECT_EQ(snapshot.GetMasterVolume(), mSoundManager->GetMasterVolume());
    EXPECT_EQ(snapshot.GetNearDistance(), cVQMAudioListener::afZoomDistances[4]);
    EXPECT_TRUE(snapshot.GetView().IsValid());
    // The listener's default nearest height reaches the installed 3D model.
    cRecordingRegisterSet track;
    track.mValues = {{nsCueReg::kRegMinDistance3D, 100}};
    cRecordingRegisterSet channel;
    EXPECT_TRUE(mEngine->GetSem(k3D)->UpdateVolPan(&track, &channel));
    // The track asks for 100, but the nearest height of 73 wins. The far distance is sixteen times
    // that: 73 * 16 = 1168.
    EXPECT_EQ(channel.GetRegisterVal(nsCueReg::kRegMinDistance), 73);
    EXPECT_EQ(channel.GetRegisterVal(nsCueReg::kRegMaxDistance), 1168);

    cJXAutoRefCount<cHBSndEventStd> volume(
        new cHBSndEventStd(nVQMSoundEvent::kSetMasterVolume, 300, 0, 0, 0));
    // False although the snapshot takes the new volume, as the next line shows.
    EXPECT_FALSE(mManager->DoEvent(volume));
    EXPECT_EQ(snapshot.GetMasterVolume(), 300);

    WL::spViewUtilities = nullptr;
    cJXAutoRefCount<cJXMessage2Standard> scrolled(new cJXMessage2Standard);
    scrolled->SetType(cVQMAudioListener::kMsgViewScrolled);
    // The message makes the manager look at the view again; with none set, the snapshot's
    // projection turns invalid.
    EXPECT_TRUE(mManager->DoMessage(scrolled));
    EXPECT_FALSE(snapshot.GetView().IsValid());
}

// A view whose projection turns, stretches and shifts the world.
class cSkewedView : public cGroundViewUtilities
{
public:
    void ProjectPointToViewportCoordinates2D(float* xyz) const override
    {
        // The array is both input and output and each result needs the original coordinates, so
        // they are copied before the first write.
        const float x = xyz[0], y = xyz[1], z = xyz[2];
        xyz[0] = 0.8f * x - 0.6f * z + 0.1f * y + 40.0f;
        xyz[1] = 0.3f * x + 0.4f * z - 0.9f * y - 25.0f;
        xyz[2] = 0.0f;
    }
};

TEST(EmanationSnapshot, ProjectsAsTheViewDoesFarFromWhereItLooks)
{
    cSkewedView view;
    view.mLookAt = {2000.0f, 30.0f, 1500.0f};
    // The view's formula is linear plus an offset, so a captured projection can match it at any
    // distance from the look-at point.
    const tVQMViewportProjection projection(view);
    ASSERT_TRUE(projection.IsValid());
    EXPECT_EQ(projection.Width(), 1024);
    EXPECT_EQ(projection.Height(), 768);
    for (const cQ3DVector3& point : {cQ3DVector3{0.0f, 0.0f, 0.0f}, cQ3DVector3{4096.0f, 200.0f, 4096.0f},
                                     cQ3DVector3{2010.0f, 25.0f, 1490.0f}})
    {
        float expected[3] = {point.x, point.y, point.z};
        view.ProjectPointToViewportCoordinates2D(expected);
        const float world[3] = {point.x, point.y, point.z};
        float x = 0.0f;
        float y = 0.0f;
        // Points off the screen must project too: (4096, 200, 4096) lands at about (879.2,
        // 2662.2), far below a height of 768.
        ASSERT_TRUE(projection.Project(world, x, y));
        EXPECT_NEAR(x, expected[0], 0.01f);
        EXPECT_NEAR(y, expected[1], 0.01f);
    }
    float x = 0.0f;
    float y = 0.0f;
    const float origin[3] = {};
    // A projection made without a view has nothing to project with and must say so.
    EXPECT_FALSE(tVQMViewportProjection().Project(origin, x, y));
}
} // namespace
