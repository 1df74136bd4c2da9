/*
 * Checks how the tuning is read from a property holder and what it falls back on. Each case writes
 * a limit and perhaps a curve into a new holder, reads it and asks for the crowd factor at 2; the
 * last test reads without a holder.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAudio/Manager/cVQMAudioSoundTuning.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(SoundTuning, ReadsTheLimitsAndKeepsTheDefaultsForWhatIsMissingOrUnusable)
{
    const float nan = std::nanf("");
    struct Case
    {
        const char* name;
        std::vector<float> curve;
        // NaN: any finite share.
        float crowdAtTwo;
    };
    // Volumes are out of 1024: the flat curve gives 512 / 1024 = 0.5, and the line from 1024 at 0
    // to 0 at 4 also passes 512 at 2.
    const Case cases[] = {
        {"no curve", {}, 1.0f},
        {"a one-point curve is flat", {0.0f, 512.0f}, 0.5f},
        {"a lone number is no point", {3.0f}, 1.0f},
        {"a curve of NaN gives a number", {nan, nan, nan, nan}, nan},
        {"two points", {0.0f, 1024.0f, 4.0f, 0.0f}, 0.5f},
    };
    for (const Case& c : cases)
    {
        cJXAutoRefCount<cKZPropertyHolder> holder(new cKZPropertyHolder);
        cKZPropertyHelp::SetPropertyValue(holder, cVQMAudioSoundTuning::kPropMaxPlayingOneOffs, uint32(4));
        // An empty curve is not written, so the first case tests a missing property, not an empty
        // one.
        if (!c.curve.empty())
            cKZPropertyHelp::SetPropertyValue(holder, cVQMAudioSoundTuning::kPropCrowdCurve, c.curve);
        cVQMAudioSoundTuning tuning;
        tuning.Read(holder);
        EXPECT_EQ(tuning.GetMaxPlayingOneOffs(), 4u) << c.name;
        EXPECT_EQ(tuning.GetMaxInstancesPerSound(), cVQMAudioSoundTuning::kDefaultMaxInstancesPerSound)
            << c.name;
        // NaN equals nothing, itself included, so it can serve as a mark but not as an expected
        // value.
        if (std::isnan(c.crowdAtTwo))
            EXPECT_TRUE(std::isfinite(tuning.CrowdFactor(2))) << c.name;
        else
            EXPECT_FLOAT_EQ(tuning.CrowdFactor(2), c.crowdAtTwo) << c.name;
    }
}

TEST(SoundTuning, WithoutAnExemplarTheDefaultsHold)
{
    cVQMAudioSoundTuning tuning;
    EXPECT_FALSE(tuning.Read());
    EXPECT_EQ(tuning.GetMaxPlayingOneOffs(), cVQMAudioSoundTuning::kDefaultMaxPlayingOneOffs);
    EXPECT_FLOAT_EQ(tuning.CrowdFactor(5), 1.0f);
}
