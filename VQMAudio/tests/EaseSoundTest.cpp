/*
 * Checks how a sound's position and volume ease towards their targets: first values jump, later
 * ones move by speed times time, and a forced position jumps again.
 */
#include "VQMAudio/Manager/cEaseSound.h"

#include <gtest/gtest.h>

TEST(EaseSound, TheFirstValuesJumpAndLaterOnesAreApproachedAtTheirSpeeds)
{
    cEaseSound ease;
    ease.SetDelta(1000.0f, 2000.0f);
    ease.SetPosition({10.0f, 0.0f, 0.0f}, false);
    ease.SetVolume(500, false);
    cQ3DVector3 position;
    ease.GetPosition(position);
    EXPECT_EQ(position.x, 10.0f);
    EXPECT_EQ(ease.GetVolume(), 500);

    ease.Update(0.0f);
    ease.SetPosition({20.0f, 0.0f, 0.0f}, false);
    ease.SetVolume(400, false);
    // Speeds count per thousand time units: 4 at speed 1000 moves x from 10 to 14, and 4 at 2000
    // takes the volume from 500 to 492.
    ease.Update(4.0f);
    ease.GetPosition(position);
    EXPECT_FLOAT_EQ(position.x, 14.0f);
    EXPECT_EQ(ease.GetVolume(), 492);
    // Never past the target.
    ease.Update(1000.0f);
    ease.GetPosition(position);
    EXPECT_FLOAT_EQ(position.x, 20.0f);
    EXPECT_EQ(ease.GetVolume(), 400);

    ease.SetPosition({-5.0f, 0.0f, 0.0f}, true);
    ease.GetPosition(position);
    EXPECT_EQ(position.x, -5.0f);
}

TEST(EaseSound, AVolumeStepBelowOneMovesNothing)
{
    cEaseSound ease;
    ease.SetVolume(0, false);
    ease.Update(0.0f);
    ease.SetDelta(0.0f, 100.0f);
    ease.SetVolume(1000, false);
    // At speed 100 a time of 9 is worth 0.9 of a step, which is dropped and not saved up.
    for (int i = 0; i < 10; ++i)
        ease.Update(9.0f);
    EXPECT_EQ(ease.GetVolume(), 0);
    ease.Update(10.0f);
    EXPECT_EQ(ease.GetVolume(), 1);
}
