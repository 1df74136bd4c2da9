/*
 * Gives audio-scape tests a manager that is started before the test and shut down after it, with
 * shorthands for making layers and inserting instances. What the manager does is observed in two
 * ways: through its group positions (Centres) and through the events its sound system recorded
 * (Posted and the helpers built on it).
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAudio/VQMSoundEvents.h"
#include "VQMAudio/cVQMAudioScapeManager.h"
#include "VQMAudio/tests/cPostingGameSndSys.h"
#include "VQMAudio/tests/tAudioScapeBed.h"

#include <gtest/gtest.h>

#include <vector>

// A started audio-scape manager in a framework whose sound system keeps
// every posted event.
class AudioScapeFixture : public testing::Test
{
protected:
    static constexpr uint32 kLayer = 0x1000;
    static constexpr uint32 kSound = 0x2000;

    void SetUp() override { ASSERT_TRUE(mScape->Init()); }
    void TearDown() override { mScape->Shutdown(); }

    bool Layer(uint32 layerID, uint32 flags, float radius)
    {
        return mScape->CreateLayer(cJXString("test"), layerID, flags, radius);
    }
    bool Insert(uint32 instanceID, float x, float y = 0.0f, float z = 0.0f, uint32 layerID = kLayer)
    {
        return mScape->InsertInstance(layerID, instanceID, cQ3DVector3{x, y, z}, 0.0f);
    }
    std::vector<cQ3DVector3> Centres(uint32 layerID = kLayer)
    {
        // Room for 64 groups. The query refuses a layer with more, so an empty result can mean no
        // groups, an unknown layer or too many groups.
        std::vector<cQ3DVector3> centres(64);
        int32 count = int32(centres.size());
        int32 instances = 0;
        if (!mScape->GetGroupPositions(layerID, centres.data(), count, instances))
            return {};
        centres.resize(size_t(count));
        return centres;
    }

    std::vector<cPostingGameSndSys::tPosted> Posted(uint32 type) const { return mSounds->PostedOf(type); }
    // The instance the sound manager knows the group's copy of the sound by.
    uint32 CopyOf(uint32 soundID) const
    {
        // A start event carries the sound's ID first and the copy's instance second. The first
        // match wins, so with several groups playing the sound this is the earliest copy; 0 means
        // it never started.
        for (const auto& start : Posted(nVQMSoundEvent::kStartSound))
            if (start.data[0] == soundID)
                return start.data[1];
        return 0;
    }
    size_t Count(uint32 type, uint32 instanceID) const
    {
        size_t found = 0;
        // In the events counted here the copy's instance comes first, unlike in a start event.
        for (const auto& event : Posted(type))
            found += event.data[0] == instanceID;
        return found;
    }
    size_t StartsOf(uint32 soundID) const
    {
        size_t found = 0;
        for (const auto& start : Posted(nVQMSoundEvent::kStartSound))
            found += start.data[0] == soundID;
        return found;
    }

    tAudioScapeBed<cPostingGameSndSys> mBed;
    // These references bind to members of mBed, which must therefore stay declared above them.
    cJXAutoRefCount<cPostingGameSndSys>& mSounds = mBed.sounds;
    cJXAutoRefCount<cVQMAudioScapeManager>& mScape = mBed.scape;
};
