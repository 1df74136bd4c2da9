/*
 * Checks how a cell player starts, changes and ends the sound of one cell. Each test sets up the
 * cell, calls Start, then steps the player with Update, one call per beat, and looks at what a
 * fake sound or a recording outside engine received. Much of it rests on the difference between
 * busy and playing: a player that is fading out no longer plays but stays busy until its sound is
 * silent.
 */
#include "HBFrame/Jaxell/Types/JXHash.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Sound/Tarnwell/cIExternalSoundSystem.h"
#include "HBFrame/Sound/Tarnwell/cITarnCellOwner.h"
#include "HBFrame/Sound/Tarnwell/cTarnCell.h"
#include "HBFrame/Sound/Tarnwell/cTarnCellPlayer.h"
#include "HBFrame/Sound/Tarnwell/tests/TarnSoundFixture.h"

#include <cmath>

namespace
{
// Stands in for the player that owns the cells. The fixed seed repeats the same draws on every
// run, and the public volumes let a test set each factor by itself.
class cFixedOwner : public cITarnCellOwner
{
public:
    cJXRandom& CellRandom() override { return mRandom; }
    int32 CellOwnerVolume() override { return mVolume; }
    int32 CellScoreVolume() override { return mScoreVolume; }

    cJXRandom mRandom{7};
    int32 mVolume = 1024;
    int32 mScoreVolume = 1024;
};

// An outside engine that records the calls it gets.
class cRecordingExternal
    : public cJXCountedObject<cRecordingExternal, eJXLastRelease::kDelete, cIExternalSoundSystem>
{
public:
    bool StartSound(const cIHBString& name, uint32 soundId, uint32 handle, bool, bool looped, float) override
    {
        mStarted.push_back({name.ToChar(), soundId, looped});
        mHandle = handle;
        mPlaying = true;
        return true;
    }
    // Leaves mPlaying set, so a test decides when the sound really falls silent after the stop.
    void StopSound(uint32 handle, float) override
    {
        EXPECT_EQ(handle, mHandle);
        ++mStops;
    }
    void SetSoundPosition(uint32, float, float, float) override {}
    void SetSoundVolume(uint32, float volume) override { mVolume = volume; }
    void SetSoundPitch(uint32, float multiplier) override { mPitch = multiplier; }
    void SetSoundMinMaxDistance(uint32, float, float) override {}
    bool IsSoundPlaying(uint32) override { return mPlaying; }

    struct tStart
    {
        std::string name;
        uint32 soundId;
        bool looped;
    };
    std::vector<tStart> mStarted;
    uint32 mHandle = 0;
    bool mPlaying = false;
    int mStops = 0;
    float mVolume = 0;
    float mPitch = 0;
};

// mOwner is declared before mPlayer because the player is given its address: it is built first and
// destroyed last.
class TarnCellPlayerTest : public TarnSoundFixture
{
protected:
    TarnCellPlayerTest() { mPlayer->SetCell(mCell); }

    cFixedOwner mOwner;
    cJXAutoRefCount<cTarnCell> mCell{new cTarnCell};
    cJXAutoRefCount<cTarnCellPlayer> mPlayer{new cTarnCellPlayer(&mOwner)};
};
} // namespace

TEST_F(TarnCellPlayerTest, NamesEndingInAnIdAskForItAndOthersAskByName)
{
    // An id is eight hex digits of either case at the end of the name, once directory and
    // extension are gone. It needs something before it, so a bare 0A1B2C3D is asked for by name,
    // as is deadbeef_x, whose digits are not at the end. Only the last extension is cut, which
    // leaves wind.loop.
    struct
    {
        const char* file;
        uint32 id;
        const char* name;
    } cases[] = {
        {"sounds/amb_0a1B2c3D.wav", 0x0A1B2C3D, ""},
        {"0A1B2C3D", 0, "0A1B2C3D"},
        {"dir/deadbeef_x.wav", 0, "deadbeef_x"},
        {"dir/wind.loop.wav", 0, "wind.loop"},
    };
    for (const auto& c : cases)
    {
        mManager->mAskedIds.clear();
        mManager->mAskedNames.clear();
        // Start stores the id it finds in the cell, so the one from the previous case has to be
        // cleared.
        mCell->SetSndId(0);
        mCell->SetFilename(cJXString(c.file));
        // Frees the player from the previous case; a busy one would refuse to start.
        mPlayer->Kill();
        ASSERT_TRUE(mPlayer->Start()) << c.file;
        if (c.id != 0)
        {
            EXPECT_EQ(mManager->mAskedIds, std::vector<uint32>{c.id}) << c.file;
            EXPECT_EQ(mCell->GetSndId(), c.id);
        }
        else
            EXPECT_EQ(mManager->mAskedNames, std::vector<std::string>{c.name}) << c.file;
    }
}

TEST_F(TarnCellPlayerTest, StartPlacesTheSoundAndComputesItsVolume)
{
    mCell->SetFilename(cJXString("a.wav"));
    mCell->SetVolume(512);
    mOwner.mVolume = 512;
    mOwner.mScoreVolume = 1024;
    mPlayer->SetVol(1024);
    mPlayer->SetHeadRelative(false);
    mPlayer->SetMinMaxDistance(100, 1000);
    mPlayer->Set3DPosition(-100, 0, 100);
    ASSERT_TRUE(mPlayer->Start());
    cFakeTarnSnd& sound = LastSound();
    // Four volumes multiply, each out of 1024: cell 512 and owner 512 halve the level twice, score
    // and player at 1024 leave it alone, giving 256.
    EXPECT_EQ(sound.mVolume, 256);
    EXPECT_TRUE(sound.mLooped);
    EXPECT_FALSE(sound.mHeadRelative);
    EXPECT_EQ(sound.mMinDistance, 100.f);
    EXPECT_EQ(sound.mPosition[0], -100.f);
    EXPECT_EQ(sound.mPosition[2], 100.f);
    EXPECT_TRUE(mSounds->IsTarget(&sound));
    // The cell sets no loop length, so this is the default count.
    EXPECT_EQ(mPlayer->LoopsLeft(), 8);
    EXPECT_FALSE(mPlayer->Start()) << "a busy cell does not start again";
    mPlayer->SetVol(512);
    // SetVol reaches a sound that is already running: 256 halves to 128.
    EXPECT_EQ(sound.mVolume, 128);
}

TEST_F(TarnCellPlayerTest, RandomVolumeStaysWithinTheTopQuarter)
{
    mCell->SetFilename(cJXString("a.wav"));
    mCell->SetVolIsRandom(true);
    int32 lowest = 1024;
    for (int start = 0; start < 400; ++start)
    {
        mPlayer->Kill();
        ASSERT_TRUE(mPlayer->Start());
        // The top quarter of 1024 is the 256 values from 769 to 1024.
        EXPECT_GE(LastSound().mVolume, 769);
        EXPECT_LE(LastSound().mVolume, 1024);
        lowest = std::min(lowest, LastSound().mVolume);
    }
    // A draw stuck at full volume would pass the range checks above, so one of the 400 has to come
    // out clearly lower.
    EXPECT_LT(lowest, 900) << "the draw spans the range";
}

TEST_F(TarnCellPlayerTest, PitchShiftsStayInTheirRange)
{
    // Shifts are in semitones, twelve to a doubling of the frequency. The range -2 to 2 allows
    // about 19644 to 24750 Hz around 22050. A range with low above high shifts nothing, and shifts
    // beyond an octave are held at factor 2 or 0.5.
    struct
    {
        int32 low, high;
        double minFactor, maxFactor;
    } cases[] = {
        {-2, 2, 1 / std::pow(2.0, 2 / 12.0), std::pow(2.0, 2 / 12.0)},
        {0, 0, 1, 1},
        {3, 1, 1, 1},
        {20, 30, 2, 2},
        {-40, -30, 0.5, 0.5},
    };
    mCell->SetFilename(cJXString("a.wav"));
    for (const auto& c : cases)
    {
        mCell->SetRandPitchShiftLow(c.low);
        mCell->SetRandPitchShiftHigh(c.high);
        for (int start = 0; start < 40; ++start)
        {
            mPlayer->Kill();
            ASSERT_TRUE(mPlayer->Start());
            const double f = LastSound().mFrequency;
            // The spare 1 Hz on both sides allows for rounding to whole frequencies.
            EXPECT_GE(f, std::floor(22050 * c.minFactor) - 1) << c.low << ".." << c.high;
            EXPECT_LE(f, 22050 * c.maxFactor + 1) << c.low << ".." << c.high;
        }
    }
}

TEST_F(TarnCellPlayerTest, LoopedCellReloadsItsCountAndDiesWithoutFading)
{
    mCell->SetFilename(cJXString("a.wav"));
    mCell->SetLoopLength(4);
    mCell->SetFadeOutTime(2000);
    ASSERT_TRUE(mPlayer->Start());
    std::vector<int32> counts;
    for (int beat = 0; beat < 8; ++beat)
    {
        mPlayer->Update();
        counts.push_back(mPlayer->LoopsLeft());
    }
    // The count never shows 0: the beat that would bring it there reloads it to 4.
    EXPECT_EQ(counts, (std::vector<int32>{3, 2, 1, 4, 3, 2, 1, 4}));
    mPlayer->Update();
    mPlayer->Update();
    ASSERT_EQ(mPlayer->LoopsLeft(), 2);
    // Set in the middle of a loop, with 2 left. The next beat ends the cell at once, without the
    // 2000 ms fade-out, and takes the sound off the update targets.
    mPlayer->SetDying(true);
    cFakeTarnSnd& sound = LastSound();
    mPlayer->Update();
    EXPECT_FALSE(mPlayer->IsBusy());
    EXPECT_TRUE(sound.mFades.empty());
    EXPECT_FALSE(sound.mPlaying);
    EXPECT_FALSE(mSounds->IsTarget(&sound));
}

TEST_F(TarnCellPlayerTest, StopFadesOutAndStaysBusyUntilSilent)
{
    mCell->SetFilename(cJXString("a.wav"));
    mCell->SetFadeOutTime(2000);
    ASSERT_TRUE(mPlayer->Start());
    cFakeTarnSnd& sound = LastSound();
    mPlayer->Stop();
    // A fade is recorded as start volume, end volume and milliseconds.
    EXPECT_EQ(sound.mFades, (std::vector<cFakeTarnSnd::tFade>{{1024, 0, 2000}}));
    mPlayer->Update();
    EXPECT_TRUE(mPlayer->IsBusy());
    EXPECT_FALSE(mPlayer->IsPlaying());
    // Until the fake reports the fade as done, no number of beats would free the player.
    sound.FinishFade();
    mPlayer->Update();
    EXPECT_FALSE(mPlayer->IsBusy());
}

TEST_F(TarnCellPlayerTest, SoundsThatCannotFadeStartLoudAndEndAtStop)
{
    mManager->mCanFade = false;
    mCell->SetFilename(cJXString("a.wav"));
    mCell->SetFadeInTime(500);
    mCell->SetFadeOutTime(2000);
    ASSERT_TRUE(mPlayer->Start());
    // Starting at 0 would leave such a sound silent for good, so the fade-in time is ignored.
    EXPECT_EQ(LastSound().mVolume, 1024);
    mPlayer->Stop();
    // With no fade to wait for, Stop frees the player without an Update.
    EXPECT_FALSE(mPlayer->IsBusy());
}

TEST_F(TarnCellPlayerTest, FadeInStartsSilentAndFadesToTheVolume)
{
    mCell->SetFilename(cJXString("a.wav"));
    mCell->SetFadeInTime(500);
    ASSERT_TRUE(mPlayer->Start());
    // Silence first, then a fade up to the computed volume, here the full 1024.
    EXPECT_EQ(LastSound().mFades, (std::vector<cFakeTarnSnd::tFade>{{0, 1024, 500}}));
}

TEST_F(TarnCellPlayerTest, OnceCellEndsWhenItsSoundEnds)
{
    mCell->SetFilename(cJXString("a.wav"));
    mCell->SetSampleLooped(false);
    ASSERT_TRUE(mPlayer->Start());
    mPlayer->Update();
    EXPECT_TRUE(mPlayer->IsPlaying());
    // An unlooped cell has no count to run down; the end of its sound is what frees the player on
    // the next beat.
    LastSound().mPlaying = false;
    mPlayer->Update();
    EXPECT_FALSE(mPlayer->IsBusy());
}

TEST_F(TarnCellPlayerTest, StartFailsWithoutASoundOrWhenDead)
{
    mCell->SetFilename(cJXString("a.wav"));
    mPlayer->SetDead(true);
    EXPECT_FALSE(mPlayer->Start());
    // Cleared so that the second failure can only come from the manager having no sound to give.
    mPlayer->SetDead(false);
    mManager->mHasSounds = false;
    EXPECT_FALSE(mPlayer->Start());
    EXPECT_FALSE(mPlayer->IsBusy());
}

TEST_F(TarnCellPlayerTest, OutsideEngineGetsTheSoundWithANameId)
{
    cJXAutoRefCount<cRecordingExternal> external(new cRecordingExternal);
    mPlayer->SetExternalSoundSystemInterface(external);
    mCell->SetFilename(cJXString("dir/wind.wav"));
    mCell->SetVolume(512);
    mCell->SetRandPitchShiftLow(-12);
    mCell->SetRandPitchShiftHigh(-12);
    mCell->SetFadeOutTime(100);
    ASSERT_TRUE(mPlayer->Start());
    ASSERT_EQ(external->mStarted.size(), 1u);
    // The name without directory and extension is hashed to 24 bits, and the top byte is filled
    // with 0xFF.
    EXPECT_EQ(external->mStarted[0].soundId, nJXHash::CRC24("wind", false) | 0xFF000000);
    EXPECT_FLOAT_EQ(external->mVolume, 0.5f);
    EXPECT_FLOAT_EQ(external->mPitch, 2.0f);
    // The outside engine replaces the sound manager, which hands out nothing.
    EXPECT_TRUE(mManager->mGiven.empty());
    mPlayer->Stop();
    EXPECT_EQ(external->mStops, 1);
    // Stopping only asks the engine to stop; the player stays busy until an Update finds that
    // IsSoundPlaying is false.
    EXPECT_TRUE(mPlayer->IsBusy());
    external->mPlaying = false;
    mPlayer->Update();
    EXPECT_FALSE(mPlayer->IsBusy());
}
