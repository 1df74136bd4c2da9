/*
 * Runs the 2D, 3D and 3D-effect emanation models against recording register sets and compares what
 * they write. A model reads a track's registers together with the shared snapshot of view, near
 * distance and master volume, then stores its results in a channel. UpdateVolPan is the per-update
 * path and ConfigureChannel the set-up path. The fixture installs a sound manager before the
 * models start, since Init fails without one, and tests change the shared snapshot to steer the
 * models.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "VQMAudio/SFX.h"
#include "VQMAudio/cVQMAudioEmanationModel2D.h"
#include "VQMAudio/cVQMAudioEmanationModel3D.h"
#include "VQMAudio/cVQMAudioEmanationModel3DEffects.h"
#include "VQMAudio/cVQMAudioEmanationSnapshot.h"
#include "VQMAudio/cVQMAudioSoundManager.h"
#include "VQMAudio/tests/cGroundViewUtilities.h"
#include "VQMAudio/tests/cRecordingRegisterSet.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
using namespace nsCueReg;
constexpr int32 kTrackFinalVolume = cVQMAudioEmanationModel::kRegFinalVolume;

// The three models over a snapshot of a 1024 by 768 view of the ground at
// full master volume, started with a sound manager.
class EmanationModels : public testing::Test
{
protected:
    EmanationModels()
    {
        // The manager has to be in place before the loop below, because Init returns false while
        // SFX has none.
        SFX::SetSoundManager(mSoundManager);
        mSnapshot.SetMasterVolume(1024);
        mSnapshot.SetNearDistance(73.0f);
        mSnapshot.SetView(tVQMViewportProjection(mView));
        for (cVQMAudioEmanationModel* model :
             {static_cast<cVQMAudioEmanationModel*>(&m2D), static_cast<cVQMAudioEmanationModel*>(&m3D),
              static_cast<cVQMAudioEmanationModel*>(&mEffects)})
            EXPECT_TRUE(model->Init());
    }
    ~EmanationModels() override
    {
        // The models stop before the manager is taken away. A test may already have shut m2D down,
        // so a second Shutdown has to be harmless.
        m2D.Shutdown();
        m3D.Shutdown();
        mEffects.Shutdown();
        SFX::SetSoundManager(nullptr);
    }

    // A track at full volume with a fader of 1024 and a reach of 100 %.
    static cRecordingRegisterSet Track(int32 x, int32 z)
    {
        cRecordingRegisterSet track;
        track.mValues = {{kRegVolume, 1024},
                         {kRegFader, 1024},
                         {kRegMinDistance3D, 100},
                         {kRegPositionX, x},
                         {kRegPositionZ, z}};
        return track;
    }

    cJXAutoRefCount<cVQMAudioSoundManager> mSoundManager{new cVQMAudioSoundManager};
    cGroundViewUtilities mView;
    // Declared before the models, which are built on a reference to it, so that it is also
    // destroyed after them.
    cVQMAudioEmanationSnapshot mSnapshot;
    cVQMAudioEmanationModel2D m2D{mSnapshot};
    cVQMAudioEmanationModel3D m3D{mSnapshot};
    cVQMAudioEmanationModel3DEffects mEffects{mSnapshot};
};

// The final volume is volume * fader * master / 2^20: 1024 * 512 * 1024 gives 512, and 2^20 * 2^20
// * 1 gives 2^20 although the product needs 41 bits. The last case would come to about 2^52 and is
// held at 0x3FFFFF instead. The result goes to the track's own final-volume register as well as to
// the channel, while the pan passes through unchanged.
TEST_F(EmanationModels, TheMasterVolumeScalesTheTracksTwoFactors)
{
    constexpr int32 kMax = std::numeric_limits<int32>::max();
    struct
    {
        int32 volume;
        int32 fader;
        int32 master;
        int32 final;
    } const cases[] = {
        {1024, 512, 1024, 512},
        {1024, 512, 0, 0},
        // Factors whose product leaves 32 bits.
        {1 << 20, 1 << 20, 1, 1 << 20},
        {kMax, kMax, 1024, 0x3FFFFF},
    };
    for (const auto& c : cases)
    {
        mSnapshot.SetMasterVolume(c.master);
        cRecordingRegisterSet track;
        track.mValues = {{kRegVolume, c.volume}, {kRegFader, c.fader}, {kRegPan, 300}};
        cRecordingRegisterSet channel;
        EXPECT_TRUE(m2D.UpdateVolPan(&track, &channel));
        EXPECT_EQ(track.GetRegisterVal(kTrackFinalVolume), c.final) << c.volume << " " << c.master;
        EXPECT_EQ(channel.GetRegisterVal(kRegVolume), c.final);
        EXPECT_EQ(channel.GetRegisterVal(kRegPan), 300);
    }
}

TEST_F(EmanationModels, WithoutASoundManagerEverythingIsSilent)
{
    // SFX still has its manager here, so the silence comes from the model having been shut down.
    // The volume register is still written, as 0, rather than left alone.
    m2D.Shutdown();
    cRecordingRegisterSet track = Track(0, 0);
    cRecordingRegisterSet channel;
    m2D.UpdateVolPan(&track, &channel);
    EXPECT_EQ(channel.GetRegisterVal(kRegVolume), 0);
    SFX::SetSoundManager(nullptr);
    EXPECT_FALSE(m2D.Init());
}

TEST_F(EmanationModels, ChannelsAreSetUpWithTheTracksRegisters)
{
    cRecordingRegisterSet track;
    // Each register holds 1000 plus its id, so a value copied from the wrong register shows up at
    // once.
    for (int32 id = 0; id < 80; ++id)
        track.mValues[id] = 1000 + id;
    struct
    {
        const cVQMAudioEmanationModel* model;
        std::vector<int32> stored;
        // The value expected in kReg3D, which the model sets itself instead of copying it from the
        // track: 1 for the 3D model, 0 for the effects model.
        int32 placed;
    } const cases[] = {
        {&m2D, {19, 25, 26, 27, 35, 36, 37, 38, 51}, -1},
        {&m3D, {28, 29, 19, 25, 26, 27, 35, 36, 37, 38, 51, 30, 31}, 1},
        {&mEffects, {28, 29, 19, 25, 26, 27, 35, 36, 37, 38, 51, 30, 31}, 0},
    };
    for (const auto& c : cases)
    {
        cRecordingRegisterSet channel;
        EXPECT_TRUE(c.model->ConfigureChannel(&track, &channel));
        EXPECT_EQ(channel.StoredIds(), c.stored);
        for (int32 id : c.stored)
            EXPECT_EQ(channel.GetRegisterVal(id), id == kReg3D ? c.placed : 1000 + id);
    }
}

// The minimum distance is the reach in percent of the near distance, and the maximum is 16 times
// that. The maximum is taken before rounding: 50 % of 73 is 36.5, stored as 36, yet the maximum is
// 584 and not 16 * 36 = 576.
TEST_F(EmanationModels, TheThreeDimensionalReachIsAShareOfTheNearestListenerHeight)
{
    struct
    {
        int32 reach;
        float nearDistance;
        int32 minimum;
        int32 maximum;
    } const cases[] = {
        {100, 73.0f, 73, 1168},
        {50, 73.0f, 36, 584},
        {100, 146.0f, 146, 2336},
        // Read unsigned: a negative register is a very long reach, which
        // saturates.
        {-1, 100.0f, std::numeric_limits<int32>::max(), std::numeric_limits<int32>::max()},
    };
    for (const auto& c : cases)
    {
        mSnapshot.SetNearDistance(c.nearDistance);
        cRecordingRegisterSet track = Track(5, 7);
        track.mValues[kRegMinDistance3D] = c.reach;
        track.mValues[kRegVelocityX] = 9;
        cRecordingRegisterSet channel;
        EXPECT_TRUE(m3D.UpdateVolPan(&track, &channel));
        EXPECT_EQ(channel.GetRegisterVal(kRegMinDistance), c.minimum) << c.reach;
        EXPECT_EQ(channel.GetRegisterVal(kRegMaxDistance), c.maximum) << c.reach;
        EXPECT_EQ(channel.GetRegisterVal(kRegPositionX), 5);
        EXPECT_EQ(channel.GetRegisterVal(kRegPositionZ), 7);
        EXPECT_EQ(channel.GetRegisterVal(kRegVelocityX), 9);
        EXPECT_EQ(channel.GetRegisterVal(kRegVolume), 1024);
        // Position and velocity go to the channel as they are, and this model leaves the pan
        // unwritten.
        EXPECT_FALSE(channel.HasRegisterVal(kRegPan));
    }
}

// The ground view puts a world x at that pixel; the viewport's centre row
// is z = 384.
TEST_F(EmanationModels, ScreenSoundsPanAlongASineOfTheirColumn)
{
    struct
    {
        int32 x;
        int32 pan;
    } const cases[] = {{0, 0}, {512, 512}, {1024, 1024}, {1600, 1024}, {-100, 0}, {2560, 512}};
    for (const auto& c : cases)
    {
        cRecordingRegisterSet track = Track(c.x, 384);
        // Within any reach: only the pan is looked at.
        track.mValues[kRegMinDistance3D] = 1000;
        cRecordingRegisterSet channel;
        EXPECT_TRUE(mEffects.UpdateVolPan(&track, &channel));
        EXPECT_EQ(channel.GetRegisterVal(kRegPan), c.pan) << c.x;
        EXPECT_EQ(channel.GetRegisterVal(kRegVolume), 1024);
    }
}

// Within the reach the volume is full; beyond it, it falls as reach / distance. At 1792 pixels a
// reach of 896 gives 1024 * 896 / 1792 = 512, and half that reach gives 256. A reach of 0 is heard
// at the exact centre and is silent one pixel away, without a division going wrong.
TEST_F(EmanationModels, ScreenSoundsFadeBeyondTheirReachFromTheViewportCentre)
{
    // The reach of 100 % is half the viewport's width and height: 896
    // pixels.
    struct
    {
        int32 reachPercent;
        int32 z;
        int32 volume;
    } const cases[] = {{100, 384, 1024},      {100, 384 + 896, 1024}, {100, 384 + 1792, 512},
                       {50, 384 + 1792, 256}, {0, 384, 1024},         {0, 385, 0}};
    for (const auto& c : cases)
    {
        cRecordingRegisterSet track = Track(512, c.z);
        track.mValues[kRegMinDistance3D] = c.reachPercent;
        cRecordingRegisterSet channel;
        EXPECT_TRUE(mEffects.UpdateVolPan(&track, &channel));
        EXPECT_EQ(channel.GetRegisterVal(kRegVolume), c.volume) << c.reachPercent << " " << c.z;
        EXPECT_EQ(track.GetRegisterVal(kTrackFinalVolume), c.volume);
    }
}

TEST_F(EmanationModels, WithoutAViewScreenSoundsAreNotUpdated)
{
    mSnapshot.SetView(tVQMViewportProjection());
    cRecordingRegisterSet track = Track(512, 384);
    cRecordingRegisterSet channel;
    // The position registers are copied before the view is needed, so a false return still leaves
    // them in the channel; the volume is what stays unwritten.
    EXPECT_FALSE(mEffects.UpdateVolPan(&track, &channel));
    EXPECT_FALSE(channel.HasRegisterVal(kRegVolume));
    EXPECT_EQ(channel.GetRegisterVal(kRegPositionX), 512);
}

TEST_F(EmanationModels, TheModelsNameThemselves)
{
    struct
    {
        cVQMAudioEmanationModel* model;
        uint32 id;
        const char* name;
    } const cases[] = {
        {&m2D, 0x7DCDED2D, "2D VQMK"}, {&m3D, 0x7DCDED3D, "3D VQMK"}, {&mEffects, 0x0A63A543, "3DEffect"}};
    for (const auto& c : cases)
    {
        cJXString name;
        EXPECT_TRUE(c.model->GetName(name));
        EXPECT_STREQ(name.ToChar(), c.name);
        // These ids are also the ones the threads test passes to cVQMAudioSemManager::GameModel to
        // reach the models.
        EXPECT_EQ(c.model->GetId(), c.id);
        void* face = nullptr;
        EXPECT_TRUE(c.model->QueryInterface(0x89E51472, &face));
        EXPECT_TRUE(c.model->QueryInterface(0xDDCF3BD7, &face));
    }
}
} // namespace
