/*
 * Checks how a sound's place relative to the listener turns into the pan of its player. The
 * fixture installs one listener for the whole process, and sounds are measured against it when
 * they move or when it does. Moves take effect at once, while turns and head-relative mode wait
 * for a commit. The last two tests call the level computation and the player directly, for cases
 * at the listener and for silence.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Platform/Sound/CPCMPlayer.h"
#include "Platform/Sound/SndPositionalLevels.h"
#include "Platform/Sound/cHBSnd3D.h"
#include "Platform/Sound/cHBSnd3DListener.h"
#include "Platform/Sound/tests/cMasterVolumeSndSys.h"
#include "Platform/Sound/tests/cSoundRef.h"
#include "Platform/Sound/tests/cToneDataSource.h"

#include <gtest/gtest.h>

namespace
{
// A listener at the origin facing the caller's +z with +y up, as the
// process's listener for the test.
class SndPositionalTest : public testing::Test
{
protected:
    SndPositionalTest()
    {
        cHBSnd3DListener::SetCurrent(mListener);
        mListener->Init();
        mListener->SetOrientation(0, 0, 1, 0, 1, 0);
        mListener->SetPosition(0, 0, 0);
    }
    // The current listener is process-wide, so it is cleared here to keep it from reaching into
    // the next test.
    ~SndPositionalTest() override { cHBSnd3DListener::SetCurrent(nullptr); }

    // Loads before placing, so that the new position has a loaded player to pan.
    cSoundRef<cHBSnd3D> LoadedSoundAt(float x, float y, float z)
    {
        cSoundRef<cHBSnd3D> sound(&mMaster);
        sound->SetDataSource(mTone, cIHBSnd::kSndStreamingDefault);
        EXPECT_TRUE(sound->Load());
        sound->SetPosition(x, y, z);
        return sound;
    }

    cMasterVolumeSndSys mMaster{1024};
    cJXAutoRefCount<cHBSnd3DListener> mListener{new cHBSnd3DListener};
    cJXAutoRefCount<cToneDataSource> mTone{new cToneDataSource(1, 22050, 2205)};
};

TEST_F(SndPositionalTest, KeepsPositionsInItsOwnAxes)
{
    cSoundRef<cHBSnd3D> sound(&mMaster);
    sound->SetPosition(1, 2, 3);
    // The caller's (x, y, z) is kept as (-y, z, x), so 1, 2, 3 becomes -2, 3, 1.
    EXPECT_EQ(sound->GetInternalPosition(), (cQ3DVector3{-2, 3, 1}));
    EXPECT_EQ(sound->AsIHBSnd(), static_cast<cIHBSnd*>(sound.Get()));
    // The sound is off to one side but not loaded, and its player is still centred.
    EXPECT_TRUE(sound->GetPCMPlayer().GetPan() == 0.0f);
}

TEST_F(SndPositionalTest, PansFromTheDirectionOfTheSound)
{
    struct tPanCase
    {
        float x, y, z;
        float pan;
    };
    // The pan is 0.6 times the sideways part of the unit direction. At (30, 0, 30) that part is
    // 0.7071, which gives about 0.424. Straight ahead and straight behind both give 0.
    const tPanCase cases[] = {
        {1, 0, 0, 0.6f},
        {-1, 0, 0, -0.6f},
        {0, 0, 5, 0.0f},
        {0, 0, -5, 0.0f},
        {30, 0, 30, 0.6f * 0.70710678f},
        // Distance alone changes nothing: only the direction is heard.
        {500, 0, 0, 0.6f},
    };
    for (const tPanCase& panCase : cases)
    {
        cSoundRef<cHBSnd3D> sound = LoadedSoundAt(panCase.x, panCase.y, panCase.z);
        EXPECT_NEAR(sound->GetPCMPlayer().GetPan(), panCase.pan, 1e-5) << panCase.x << " " << panCase.z;
    }
}

TEST_F(SndPositionalTest, ATurnWaitsForTheCommitAndAMoveDoesNot)
{
    cSoundRef<cHBSnd3D> sound = LoadedSoundAt(1, 0, 0);
    // Shares the tone but is never loaded; the listener's updates must pass over it without
    // loading it.
    cSoundRef<cHBSnd3D> unloaded(&mMaster);
    unloaded->SetDataSource(mTone, cIHBSnd::kSndStreamingDefault);
    // Facing -z swaps left and right, so the sound at +x should go from 0.6 to -0.6, but not
    // before the commit.
    mListener->SetOrientation(0, 0, -1, 0, 1, 0);
    EXPECT_NEAR(sound->GetPCMPlayer().GetPan(), 0.6f, 1e-5);
    mListener->CommitDeferredSettings();
    EXPECT_NEAR(sound->GetPCMPlayer().GetPan(), -0.6f, 1e-5);
    // Moving past the sound puts it on the other side at once.
    mListener->SetPosition(2, 0, 0);
    // Seen from x = 2 the sound lies at -1, which is the right-hand side for a listener facing -z.
    EXPECT_NEAR(sound->GetPCMPlayer().GetPan(), 0.6f, 1e-5);
    EXPECT_FALSE(unloaded->IsLoaded());
}

TEST_F(SndPositionalTest, AHeadRelativeSoundMovesWithTheListener)
{
    cSoundRef<cHBSnd3D> sound = LoadedSoundAt(1, 0, 0);
    // The sound at 1 now lies at -2 from the listener, on the left.
    mListener->SetPosition(3, 0, 0);
    EXPECT_NEAR(sound->GetPCMPlayer().GetPan(), -0.6f, 1e-5);
    sound->SetHeadRelative(true);
    // The mode still reads false before the commit. After it, (1, 0, 0) counts as an offset from
    // the listener, and the sound is on the right again.
    EXPECT_FALSE(sound->GetHeadRelative());
    // The same orientation as in the fixture, so the change of pan comes from the head-relative
    // mode alone.
    mListener->SetOrientation(0, 0, 1, 0, 1, 0);
    mListener->CommitDeferredSettings();
    EXPECT_NEAR(sound->GetPCMPlayer().GetPan(), 0.6f, 1e-5);
}

TEST(SndPositionalLevels, TakesTheMasterVolumeAtTheListener)
{
    struct tNearCase
    {
        cQ3DVector3 relative;
        float minimum;
        int32 master;
        float level;
    };
    // Very near the listener the direction is ignored and both sides get the master volume as a
    // plain number capped at 1, so a master of 2 already gives 1.0. A minimum distance of 2 lifts
    // the offset of 0.05 out of that range, and the usual levels apply, 0.625 on each side here.
    const tNearCase cases[] = {
        {{0, 0, 0}, 0.0f, 0, 0.0f},
        {{0, 0, 0}, 0.0f, 2, 1.0f},
        {{0, 0, 0}, 5.0f, 1024, 1.0f},
        {{0.05f, 0, 0}, 0.0f, 1024, 1.0f},
        // Raised to the minimum distance, it is no longer near.
        {{0.05f, 0, 0}, 2.0f, 1024, 0.625f},
    };
    for (const tNearCase& nearCase : cases)
    {
        const SndPositionalLevels::tLevels levels = SndPositionalLevels::Compute(
            {nearCase.relative, nearCase.minimum, 100000.0f, {0, 1, 0}, {-1, 0, 0}, nearCase.master});
        EXPECT_FLOAT_EQ(levels.left, nearCase.level) << nearCase.master;
        EXPECT_FLOAT_EQ(levels.right, nearCase.level) << nearCase.master;
    }
}

TEST(SndPositionalLevels, SilenceOnBothSidesIsNotPanned)
{
    CPCMPlayer player;
    player.SetIs3D(true);
    // In 3D mode the pan is (right - left) / (right + left). Two zero levels would divide by zero,
    // so they must give the centre. For 0.25 and 0.75 it is 0.5 / 1.
    player.SetVolumes(0.0f, 0.0f);
    EXPECT_EQ(player.GetPan(), 0.0f);
    player.SetVolumes(0.25f, 0.75f);
    EXPECT_FLOAT_EQ(player.GetPan(), 0.5f);
    // Out of 3D mode, the pan follows the balance again and not the two levels.
    player.SetIs3D(false);
    player.SetBalance(-0.5f);
    EXPECT_FLOAT_EQ(player.GetPan(), -0.5f);
}
} // namespace
