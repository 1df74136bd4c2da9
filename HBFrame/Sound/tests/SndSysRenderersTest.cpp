/*
 * Checks what the sound system keeps itself and what it hands on to its renderers: the listener,
 * the master volume, the effects bus and the file extension mappings. The system is never
 * initialised here, as these calls need neither the queue nor the timer. Fake renderers offer a
 * chosen set of faces and log each call they get with its leading number, so a test can tell which
 * renderer was reached, through which face and in which order.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/tests/cFakeSndRenderer.h"
#include "HBFrame/Sound/tests/cManualSndSys.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace
{
using Calls = std::vector<std::string>;

// Without an argument the renderer has the basic and the extended listener face but no effects
// face.
cJXAutoRefCount<cFakeSndRenderer> Renderer(cFakeSndRenderer::Faces faces = {})
{
    return cJXAutoRefCount<cFakeSndRenderer>(new cFakeSndRenderer(faces));
}
} // namespace

class SndSysRenderers : public testing::Test
{
protected:
    cJXAutoRefCount<cManualSndSys> mSounds{new cManualSndSys};
};

TEST_F(SndSysRenderers, ARendererIsListedOnce)
{
    auto renderer = Renderer();
    EXPECT_TRUE(mSounds->RegisterRenderer(renderer));
    // Registering twice succeeds both times but makes one entry, so a single unregister empties
    // the list and the next one returns false.
    EXPECT_TRUE(mSounds->RegisterRenderer(renderer));
    EXPECT_EQ(mSounds->NumRenderers(), 1u);
    EXPECT_TRUE(mSounds->IsRegisteredRenderer(renderer));
    EXPECT_TRUE(mSounds->UnregisterRenderer(renderer));
    EXPECT_FALSE(mSounds->UnregisterRenderer(renderer));
    EXPECT_EQ(mSounds->NumRenderers(), 0u);
}

TEST_F(SndSysRenderers, TheListenerStartsFacingAlongYWithTheDefaultFactors)
{
    // The twelve values are position, velocity, then the two orientation vectors. Index 7 is the y
    // part of the first orientation vector, hence the single 1.
    std::array<float, 12> all{};
    mSounds->GetAll(&all[0], &all[1], &all[2], &all[3], &all[4], &all[5], &all[6], &all[7], &all[8], &all[9],
                    &all[10], &all[11]);
    EXPECT_EQ(all, (std::array<float, 12>{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
    // Starting from -1, which is no default, shows that each getter really writes its result.
    float doppler = -1, rolloff = -1, distance = -1;
    mSounds->GetDopplerFactor(&doppler);
    mSounds->GetRolloffFactor(&rolloff);
    mSounds->GetDistanceFactor(&distance);
    EXPECT_EQ(doppler, 0.0f);
    EXPECT_EQ(rolloff, 1.0f);
    EXPECT_EQ(distance, 0.0f);
    EXPECT_EQ(mSounds->GetMasterVolume(), 1024);
}

TEST_F(SndSysRenderers, SetAllReadsBackWithVelocitySecondAndReachesRenderersInItsOrder)
{
    auto full = Renderer();
    auto basicOnly = Renderer({.listener = true, .extended = false});
    auto extendedOnly = Renderer({.listener = false, .extended = true});
    for (auto* renderer : {&full, &basicOnly, &extendedOnly})
        mSounds->RegisterRenderer(*renderer);

    // Twelve different numbers reveal any swapped pair. The logs name the first number of each
    // group: velocity starts at 4, orientation at 7 and position at 1, and renderers get them in
    // that order, not in the order of the arguments.
    EXPECT_TRUE(mSounds->SetAll(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
    std::array<float, 12> all{};
    mSounds->GetAll(&all[0], &all[1], &all[2], &all[3], &all[4], &all[5], &all[6], &all[7], &all[8], &all[9],
                    &all[10], &all[11]);
    EXPECT_EQ(all, (std::array<float, 12>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(full->mCalls, (Calls{"velocity 4", "orientation 7", "position 1"}));
    EXPECT_EQ(basicOnly->mCalls, (Calls{"orientation 7", "position 1"}));
    // SetAll looks for the basic face first, so this renderer misses even the velocity, although
    // SetVelocity alone does reach it.
    EXPECT_TRUE(extendedOnly->mCalls.empty()) << "no basic listener face: skipped";
}

TEST_F(SndSysRenderers, EachListenerSetterIsStoredAndReachesTheFaceItBelongsTo)
{
    // Each row pairs a setter with a getter that boils its result down to one number. The vector
    // rows set 5, 6 and 7, whose sum is 18, and the factor rows set 18 itself, so one expected
    // value serves them all.
    const struct
    {
        const char* call;
        bool extended; // the setter belongs to the extended face
        std::function<void(cHBSndSys&)> set;
        std::function<float(cHBSndSys&)> read;
    } cases[] = {
        {"position 5", false, [](cHBSndSys& s) { s.SetPosition(5, 6, 7); },
         [](cHBSndSys& s)
         {
             float x, y, z;
             s.GetPosition(&x, &y, &z);
             return x + y + z;
         }},
        {"orientation 5", false, [](cHBSndSys& s) { s.SetOrientation(5, 6, 7, 0, 0, 0); },
         [](cHBSndSys& s)
         {
             float f[6];
             s.GetOrientation(&f[0], &f[1], &f[2], &f[3], &f[4], &f[5]);
             return f[0] + f[1] + f[2];
         }},
        {"velocity 5", true, [](cHBSndSys& s) { s.SetVelocity(5, 6, 7); },
         [](cHBSndSys& s)
         {
             float x, y, z;
             s.GetVelocity(&x, &y, &z);
             return x + y + z;
         }},
        {"doppler 18", true, [](cHBSndSys& s) { s.SetDopplerFactor(18); },
         [](cHBSndSys& s)
         {
             float f;
             s.GetDopplerFactor(&f);
             return f;
         }},
        {"rolloff 18", true, [](cHBSndSys& s) { s.SetRolloffFactor(18); },
         [](cHBSndSys& s)
         {
             float f;
             s.GetRolloffFactor(&f);
             return f;
         }},
        {"distance 18", true, [](cHBSndSys& s) { s.SetDistanceFactor(18); },
         [](cHBSndSys& s)
         {
             float f;
             s.GetDistanceFactor(&f);
             return f;
         }},
    };
    for (const auto& c : cases)
    {
        // A new sound system and new renderers for each row keep the logs down to the one call
        // under test.
        cJXAutoRefCount<cManualSndSys> sounds(new cManualSndSys);
        auto basicOnly = Renderer({.listener = true, .extended = false});
        auto extendedOnly = Renderer({.listener = false, .extended = true});
        sounds->RegisterRenderer(basicOnly);
        sounds->RegisterRenderer(extendedOnly);
        c.set(*sounds);
        EXPECT_EQ(c.read(*sounds), 18.0f) << c.call;
        // The two renderers have one face each, so a setter must appear in exactly one of the logs
        // and leave the other empty.
        EXPECT_EQ(basicOnly->mCalls, c.extended ? Calls{} : Calls{c.call}) << c.call;
        EXPECT_EQ(extendedOnly->mCalls, c.extended ? Calls{c.call} : Calls{}) << c.call;
    }
}

TEST_F(SndSysRenderers, TheMasterVolumeReachesEveryRenderer)
{
    auto first = Renderer();
    // The volume does not depend on a listener face: a renderer without one gets it too.
    auto second = Renderer({.listener = false, .extended = false});
    mSounds->RegisterRenderer(first);
    mSounds->RegisterRenderer(second);
    EXPECT_TRUE(mSounds->SetMasterVolume(512));
    EXPECT_EQ(mSounds->GetMasterVolume(), 512);
    EXPECT_EQ(first->mCalls, Calls{"volume 512"});
    EXPECT_EQ(second->mCalls, Calls{"volume 512"});
}

TEST_F(SndSysRenderers, TheEffectsBusIsTrueWhenEveryRendererWithOneAgrees)
{
    // With nobody to object the answer is true.
    EXPECT_TRUE(mSounds->InitializeEffectsBus(1, 0.5f, 2, 3, 4)) << "no renderer";
    auto plain = Renderer();
    auto refusing = Renderer({.effects = true, .effectsAnswer = false});
    auto agreeing = Renderer({.effects = true});
    for (auto* renderer : {&plain, &refusing, &agreeing})
        mSounds->RegisterRenderer(*renderer);

    // One refusal makes the result false. The plain renderer has no effects face, so it is passed
    // over and does not count as a refusal.
    EXPECT_FALSE(mSounds->InitializeEffectsBus(1, 0.5f, 2, 3, 4));
    EXPECT_FALSE(mSounds->SetEffectMasterLevel(1, 9.0f));
    EXPECT_TRUE(plain->mCalls.empty());
    EXPECT_EQ(agreeing->mCalls, (Calls{"bus 1", "level 9"})) << "a refusal does not stop the others";
    mSounds->UnregisterRenderer(refusing);
    // The plain renderer is still registered, and the answer is true again now that the refusing
    // one has left.
    EXPECT_TRUE(mSounds->SetEffectMasterLevel(1, 9.0f));
}

TEST(SndSysExtensions, AnExtensionIsKeptInLowerCaseWithoutBlanksOrItsDot)
{
    cJXAutoRefCount<cManualSndSys> sounds(new cManualSndSys);
    // Blanks, the dot and capitals go before the extension is stored: " .WaV " becomes "wav". "xa"
    // and "Xa" are therefore one key, and the later class id takes the place of the earlier.
    EXPECT_TRUE(sounds->SetExtensionDefaultDataSourceClassId(cJXString(" .WaV "), 0x11));
    EXPECT_TRUE(sounds->SetExtensionDefaultDataSourceClassId(cJXString("xa"), 0x22));
    EXPECT_TRUE(sounds->SetExtensionDefaultDataSourceClassId(cJXString("Xa"), 0x33)) << "replaces";
    // Nothing is left of these once blanks and the dot are removed, and an empty extension is
    // refused.
    for (const char* refused : {"", ".", "  ", " . "})
        EXPECT_FALSE(sounds->SetExtensionDefaultDataSourceClassId(cJXString(refused), 1))
            << '"' << refused << '"';

    // The lookup normalises its argument in the same way, so callers may pass any of these
    // spellings.
    for (const char* asked : {"WAV", ".wav", "wav", " .wav"})
    {
        uint32 classId = 0;
        EXPECT_TRUE(sounds->GetExtensionDefaultDataSourceClassId(cJXString(asked), classId)) << asked;
        EXPECT_EQ(classId, 0x11u) << asked;
    }
    // A failed lookup returns false and leaves the caller's variable as it was.
    uint32 untouched = 5;
    EXPECT_FALSE(sounds->GetExtensionDefaultDataSourceClassId(cJXString("mp3"), untouched));
    EXPECT_EQ(untouched, 5u);

    // Four spellings were offered for storing but two keys remain, since "Xa" replaced "xa" and
    // the refused strings left no entry. Valid indices are 0 and 1.
    ASSERT_EQ(sounds->GetNumExtensionDefaultDataSourceClassIdMappings(), 2u);
    cJXString key;
    uint32 classId = 0;
    ASSERT_TRUE(sounds->GetExtensionDefaultDataSourceClassIdMappingExtension(0, key));
    ASSERT_TRUE(sounds->GetExtensionDefaultDataSourceClassIdMappingClassId(0, classId));
    EXPECT_STREQ(key.ToChar(), "wav");
    EXPECT_EQ(classId, 0x11u);
    ASSERT_TRUE(sounds->GetExtensionDefaultDataSourceClassIdMappingExtension(1, key));
    EXPECT_STREQ(key.ToChar(), "xa");
    EXPECT_FALSE(sounds->GetExtensionDefaultDataSourceClassIdMappingClassId(2, classId));
    EXPECT_FALSE(sounds->GetExtensionDefaultDataSourceClassIdMappingExtension(2, key));
    EXPECT_STREQ(key.ToChar(), "xa") << "nothing written past the end";
}
