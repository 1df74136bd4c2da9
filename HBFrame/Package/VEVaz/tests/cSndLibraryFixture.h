/*
 * Brackets each test with known global state for the library. SetUp sends the audio queue to the
 * fixture's mixer and resets the options, but leaves the library stopped until the test calls
 * Start. TearDown undoes this in reverse.
 */
#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndsys.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/sndplatform.h"
#include "Platform/Emulation/AudioQueue.h"
#include "Platform/Sound/cSndAudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

// The library with its options back at their defaults, its audio going to
// a mixer nobody pulls; Start initialises it over a 200000-byte pool.
class cSndLibraryFixture : public ::testing::Test
{
protected:
    static constexpr int32 kPoolBytes = 200000;

    void SetUp() override
    {
        MacAudioQueueUseMixer(&mMixer);
        ResetOptions();
    }

    void TearDown() override
    {
        // A test that never called Start has nothing to restore.
        if (SNDSYS_inited())
            SNDSYS_restore();
        ResetOptions();
        // The queue must let go of mMixer before the fixture, which owns it, is destroyed.
        MacAudioQueueUseMixer(nullptr);
    }

    static void ResetOptions()
    {
        SNDOPTIONS options{};
        SNDSYS_getopts(&options);
        SNDPLATFORM_outputcaps();
        // Set in the global options, which are then passed back whole.
        sndgs.options.settings.bankslots = 16;
        sndgs.options.settings.equalsteal = 1;
        SNDSYS_setopts(&sndgs.options);
    }

    void Start()
    {
        SNDOPTIONS options{};
        ASSERT_EQ(SNDSYS_getopts(&options), 0);
        ASSERT_EQ(SNDSYS_setopts(&options), 0);
        ASSERT_EQ(SNDSYSI_init(mPool.data(), kPoolBytes, 0), 0);
    }

    cSndAudioMixer mMixer;
    std::vector<uint8> mPool = std::vector<uint8>(kPoolBytes);
};
