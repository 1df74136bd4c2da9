/*
 * Drives the mixer directly: a test creates it, wraps samples as play parameters, starts voices
 * and pulls frames into plain vectors to compare. The global sound state points at this fixture's
 * pool and voice table for the length of one test. Voice-end callbacks are gathered in a static
 * list that the test can read.
 */
#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmem.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndmix.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndpktplay.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndreverb.h"
#include "HBFrame/Package/VEVaz/tests/SndPcm16.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

// The software mixer alone over a 200000-byte pool, with a small voice
// table of its own (voice i has handle i) and no driver around it.
class cSndMixerFixture : public ::testing::Test
{
protected:
    static constexpr int32 kPoolBytes = 200000;
    static constexpr int32 kVoices = 4;

    void SetUp() override
    {
        ASSERT_TRUE(SNDMEMI_init(mPool.data(), kPoolBytes));
        for (int32 slot = 0; slot < kVoices; ++slot)
        {
            mVoices[slot] = SNDVOICE{};
            mVoices[slot].handle = slot;
            mVoices[slot].state = SNDVOICE_PLAYING;
        }
        sndgs.voices = mVoices;
        sndgs.numvoices = kVoices;
        // The list is static and outlives each fixture, so entries from an earlier test are
        // dropped here.
        Ended().clear();
    }

    void TearDown() override
    {
        // The mixer shuts down while the voice table and pool are still in place; only then are
        // the global pointers cleared, so none is left aimed at a destroyed fixture.
        MIX_destroy();
        SNDPKTPLAYI_restore();
        sndgs.voices = nullptr;
        sndgs.numvoices = 0;
        sndgs.heap = nullptr;
    }

    // The callback receives just a voice number and no fixture pointer, so its results need static
    // storage.
    static std::vector<int32>& Ended()
    {
        static std::vector<int32> ended;
        return ended;
    }

    static void OnVoiceEnd(int32 voice) { Ended().push_back(voice); }

    void Create(uint8 speakers = 1, bool interleaved = false, uint16 rate = 22050)
    {
        ASSERT_EQ(MIX_create({rate, kVoices, speakers, static_cast<uint8>(interleaved ? 1 : 0), OnVoiceEnd}),
                  0);
    }

    // 0, 1, 2, ...
    static std::vector<int16> Ramp(int32 frames)
    {
        std::vector<int16> samples(static_cast<size_t>(frames));
        // Values stay rising up to 32768 frames, where the last one is 32767.
        std::iota(samples.begin(), samples.end(), int16{0});
        return samples;
    }

    // A 16-bit sample of its values, little-endian; kept by the fixture.
    MIXPLAYPARAMS Pcm16(const std::vector<int16>& samples, uint32 loopstart = 0, uint32 loopend = 0)
    {
        // Each call fills a byte vector of its own. When mSamples grows, the vectors move but
        // their heap bytes stay put, so pointers into earlier samples remain valid.
        return SndPcm16(mSamples.emplace_back(), samples, loopstart, loopend);
    }

    // Prepares and starts voice 0 at dry gain 1 on every speaker.
    void Play(const MIXPLAYPARAMS& params, int32 voice = 0)
    {
        ASSERT_EQ(MIX_playinit(voice, params), 0);
        // Gains are set between preparing and starting the voice, so they are in place for its
        // first mixed frame.
        for (int32 speaker = 0; speaker < sndmix.speakers; ++speaker)
            SNDMIX_setdrygain(voice, speaker, 1.0f);
        MIX_play(voice);
    }

    // Mixes frames; one block per speaker (or one interleaved block).
    std::vector<std::vector<int16>> Mix(int32 frames)
    {
        // Two speakers and 64 frames give one block of 128 values when interleaved, otherwise two
        // blocks of 64. Regions past the last block stay null.
        const int32 blocks = sndmix.interleaved ? 1 : sndmix.speakers;
        const int32 width = sndmix.interleaved ? sndmix.speakers : 1;
        std::vector<std::vector<int16>> out(static_cast<size_t>(blocks),
                                            std::vector<int16>(static_cast<size_t>(frames * width)));
        int16* regions[SND_MAXCHANNELS] = {};
        for (int32 index = 0; index < blocks; ++index)
            regions[index] = out[static_cast<size_t>(index)].data();
        MIX_audio(regions, frames);
        return out;
    }

    std::vector<uint8> mPool = std::vector<uint8>(kPoolBytes);
    SNDVOICE mVoices[kVoices] = {};
    std::vector<std::vector<uint8>> mSamples;
};
