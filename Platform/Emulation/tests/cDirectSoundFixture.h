/*
 * Sets up a test device whose audio goes into the fixture's own mixer, so a test hears sound only
 * when it calls Pull. SetUp routes the audio queues to mMixer and then creates the device; Create
 * and Make build buffers from it and record them in mBuffers, and TearDown releases what is left
 * there. A test that wants a buffer gone early uses Drop, which keeps that list in step.
 */
#pragma once
#include "Platform/Emulation/AudioQueue.h"
#include "Platform/Emulation/DirectSoundCreate.h"
#include "Platform/Emulation/IDirectSoundBuffer_Mac.h"
#include "Platform/Emulation/IDirectSound_Mac.h"
#include "Platform/Sound/SndOutputFormat.h"
#include "Platform/Sound/cSndAudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

// A device whose queues play into a mixer of the test's own, pulled when
// the test says.
class cDirectSoundFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The mixer is set before the device exists, so whatever queues the device opens find it
        // in place.
        MacAudioQueueUseMixer(&mMixer);
        IDirectSound* device = nullptr;
        ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
        mDevice = static_cast<IDirectSound_Mac*>(device);
    }

    void TearDown() override
    {
        // Buffers go before the device that made them, and the mixer is detached last, while it is
        // still alive as a member.
        for (IDirectSoundBuffer8* buffer : mBuffers)
            buffer->Release();
        mDevice->Release();
        MacAudioQueueUseMixer(nullptr);
    }

    static WAVEFORMATEX Format(uint32 rate = 22050, uint16 bits = 16, uint16 channels = 2)
    {
        // Bytes in one frame: 16 bits and 2 channels give 16 / 8 * 2 = 4, so the default rate
        // yields 22050 * 4 = 88200 bytes a second.
        const uint16 align = static_cast<uint16>(bits / 8 * channels);
        return WAVEFORMATEX{WAVE_FORMAT_PCM, channels, rate, rate * align, align, bits, 0};
    }

    HRESULT Create(DWORD bytes, DWORD flags, WAVEFORMATEX* format, IDirectSoundBuffer_Mac** out)
    {
        DSBUFFERDESC description{};
        description.dwSize = sizeof(description);
        description.dwFlags = flags;
        description.dwBufferBytes = bytes;
        description.lpwfxFormat = format;
        IDirectSoundBuffer8* buffer = nullptr;
        const HRESULT result = mDevice->CreateSoundBuffer(&description, &buffer, nullptr);
        // Only a successful buffer is recorded, since TearDown releases each entry.
        if (result == DS_OK)
            mBuffers.push_back(buffer);
        *out = static_cast<IDirectSoundBuffer_Mac*>(buffer);
        return result;
    }

    IDirectSoundBuffer_Mac* Make(DWORD bytes, DWORD flags = 0)
    {
        WAVEFORMATEX format = Format();
        IDirectSoundBuffer_Mac* buffer = nullptr;
        EXPECT_EQ(Create(bytes, flags, &format, &buffer), DS_OK);
        return buffer;
    }

    // Drops a buffer the test made before the fixture's end.
    void Drop(IDirectSoundBuffer_Mac* buffer)
    {
        // Taken off the list first, or TearDown would release it a second time.
        std::erase(mBuffers, static_cast<IDirectSoundBuffer8*>(buffer));
        buffer->Release();
    }

    void Pull(int frames)
    {
        // The mixed samples are thrown away; the call serves to advance playback by that many
        // frames.
        std::vector<float> out(static_cast<size_t>(frames) * SndOutputFormat::kChannels);
        mMixer.Mix(out.data(), frames);
    }

    cSndAudioMixer mMixer;
    IDirectSound_Mac* mDevice = nullptr;
    std::vector<IDirectSoundBuffer8*> mBuffers;
};
