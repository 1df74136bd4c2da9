/*
 * Checks how slider positions turn into volumes for two audio types, through a static call that
 * needs no fixture.
 */
#include "VQMAudio/Preferences/cVQMAudioPreferencesWinProc.h"

#include <gtest/gtest.h>

TEST(AudioPreferencesTest, SliderPositionsScaleBetweenTheTypesLimits)
{
    using P = cVQMAudioPreferencesWinProc;
    // Music spreads 1000 slider steps over 1024 volumes and drops the fraction: 720 * 1024 / 1000
    // is 737.28, hence 737. A negative position gives 0.
    struct
    {
        int32 slider;
        P::eAudioType type;
        int32 volume;
    } const cases[] = {
        {1000, P::kAudioTypeMusic, 1024}, {0, P::kAudioTypeMusic, 0},       {500, P::kAudioTypeMusic, 512},
        {720, P::kAudioTypeMusic, 737},   {1024, P::kAudioTypeSound, 1024}, {-5, P::kAudioTypeSound, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(P::GetVolumeFromSliderValue(c.slider, c.type), c.volume) << c.slider;
}
