/*
 * Checks the emulated sound buffers from creation to release: chunk lengths, cursors, locking,
 * volume and pan, and the limits of the queue bank and the slot table. No test waits for real
 * time; playback moves on when a test pulls frames from the mix, which makes the queue callbacks
 * run. Loops that wait for a state have a fixed number of passes, so a buffer that never gets
 * there fails the test and does not hang it. Several tests watch the free queue count from GetCaps
 * to see whether a queue was taken or returned.
 */
#include "Platform/Emulation/tests/cDirectSoundFixture.h"

#include <cstring>

namespace
{
// An eighth of a second at this format is 22050 * 4 / 8 = 11025 bytes, and the chunk length comes
// out slightly lower, at 11000.
constexpr DWORD kChunk = 11000; // 22050 Hz, 16-bit stereo

class DirectSoundBuffer : public cDirectSoundFixture
{
protected:
    // Pulls the mix a little at a time and records each new pair of cursors.
    std::vector<std::pair<DWORD, DWORD>> CursorsWhilePlaying(IDirectSoundBuffer_Mac* buffer, size_t wanted)
    {
        std::vector<std::pair<DWORD, DWORD>> seen;
        // The pass limit ends the loop if the cursors stop moving before enough pairs are seen.
        for (int pass = 0; pass < 20000 && seen.size() < wanted; ++pass)
        {
            DWORD play = 0;
            DWORD write = 0;
            buffer->GetCurrentPosition(&play, &write);
            // The cursors move a whole chunk at a time, so many pulls give the same pair, which is
            // recorded once. Pulling 64 frames is far less than a chunk, so no step is missed.
            if (seen.empty() || seen.back() != std::make_pair(play, write))
                seen.emplace_back(play, write);
            Pull(64);
        }
        return seen;
    }

    DWORD Status(IDirectSoundBuffer_Mac* buffer)
    {
        DWORD status = 0;
        EXPECT_EQ(buffer->GetStatus(&status), DS_OK);
        return status;
    }

    // Counts empty entries of the queue bank through the public call, so it drops by one for each
    // buffer that holds a queue.
    DWORD FreeQueues()
    {
        DSCAPS caps{};
        EXPECT_EQ(mDevice->GetCaps(&caps), DS_OK);
        return caps.dwFreeHwMixingAllBuffers;
    }
};
} // namespace

TEST(DirectSoundChunk, LengthFollowsRateSampleSizeAndChannels)
{
    // The 16-bit rows are about an eighth of a second: 44100 * 4 / 8 = 22050, given as 22000. The
    // 8-bit rows hold about half a second: 8000 * 2 / 2 = 8000 bytes for stereo.
    struct
    {
        uint32 rate, bits, channels, bytes;
    } const cases[] = {{22050, 16, 2, 11000},
                       {22050, 16, 1, 5500},
                       {44100, 16, 2, 22000},
                       {22050, 8, 1, 11000},
                       {8000, 8, 2, 8000}};
    for (const auto& c : cases)
        EXPECT_EQ(IDirectSoundBuffer_Mac::MacChunkLength(c.rate, c.bits, c.channels), c.bytes)
            << c.rate << " " << c.bits;
}

TEST(DirectSoundVolume, GainDropsADecibelPerWholeHundredth)
{
    // The volume is cut to whole hundreds, each worth one decibel. So -250 counts as -2 dB, or
    // 10^(-2/20) = 0.794, and -99 counts as 0 dB with a gain of 1. The lowest volume, -10000, must
    // give exact silence.
    struct
    {
        int32 volume;
        float gain;
    } const cases[] = {
        {-250, 0.7943282723426819f}, {-150, 0.8912509679794312f}, {-99, 1.0f}, {0, 1.0f}, {-10000, 0.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(IDirectSoundBuffer_Mac::MacVolumeGain(c.volume), c.gain) << c.volume;
}

TEST_F(DirectSoundBuffer, LoopingBufferWrapsAfterItsCutChunk)
{
    // The buffer has 27500 bytes, so its chunks start at 0, 11000 and 22000, and the last is cut
    // to 5500 bytes before play returns to 0.
    IDirectSoundBuffer_Mac* buffer = Make(kChunk * 5 / 2);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    // The write cursor is two chunks ahead of the play cursor. From 11000 it is reported as 33000,
    // past the end of the samples; from 22000 it has wrapped to 11000.
    const std::vector<std::pair<DWORD, DWORD>> expected = {
        {0, 2 * kChunk}, {kChunk, 3 * kChunk}, {2 * kChunk, kChunk}, {0, 2 * kChunk}, {kChunk, 3 * kChunk}};
    EXPECT_EQ(CursorsWhilePlaying(buffer, expected.size()), expected);
    EXPECT_EQ(Status(buffer), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
}

TEST_F(DirectSoundBuffer, OnceThroughBufferStopsAfterItsCutChunk)
{
    // The 16500 bytes make one full chunk and one cut to 5500.
    IDirectSoundBuffer_Mac* buffer = Make(kChunk * 3 / 2);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(Status(buffer), DSBSTATUS_PLAYING);
    for (int pass = 0; pass < 20000 && Status(buffer) != 0; ++pass)
        Pull(64);
    EXPECT_EQ(Status(buffer), 0u);
    DWORD play = 0;
    buffer->GetCurrentPosition(&play, nullptr);
    // After the end the play cursor stays at the start of the last chunk played. Passing null for
    // the write cursor above is allowed.
    EXPECT_EQ(play, kChunk);
}

TEST_F(DirectSoundBuffer, BufferShorterThanAChunkPlaysOnceWithinItsSamples)
{
    // These 1000 bytes are 250 stereo frames, less than a tenth of a chunk, so the first chunk is
    // already a cut one.
    IDirectSoundBuffer_Mac* buffer = Make(1000);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    for (int pass = 0; pass < 1000 && Status(buffer) != 0; ++pass)
        Pull(64);
    EXPECT_EQ(Status(buffer), 0u);
}

TEST_F(DirectSoundBuffer, PrimaryBufferNeverPlays)
{
    IDirectSoundBuffer_Mac* primary = nullptr;
    ASSERT_EQ(Create(0, DSBCAPS_PRIMARYBUFFER, nullptr, &primary), DS_OK);
    // Play reports success on a primary buffer but takes no queue, so all 32 stay free and the
    // status does not show it as playing.
    EXPECT_EQ(primary->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    EXPECT_EQ(Status(primary), DSBSTATUS_BUFFERLOST);
    EXPECT_EQ(FreeQueues(), 32u);
}

TEST_F(DirectSoundBuffer, LockStaysInsideTheSamples)
{
    IDirectSoundBuffer_Mac* buffer = Make(1000);
    void* first = nullptr;
    void* second = nullptr;
    DWORD firstLength = 0;
    DWORD secondLength = 0;
    // The offset must lie below the size and the length may not exceed it, so 1000 and 1001 are
    // each one too many. The first pointer is required, while later tests pass null for the second
    // part.
    EXPECT_EQ(buffer->Lock(1000, 10, &first, &firstLength, &second, &secondLength, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->Lock(0, 1001, &first, &firstLength, &second, &secondLength, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->Lock(0, 10, nullptr, &firstLength, nullptr, nullptr, 0), DSERR_INVALIDPARAM);

    ASSERT_EQ(buffer->Lock(0, 1000, &first, &firstLength, &second, &secondLength, DSBLOCK_ENTIREBUFFER),
              DS_OK);
    auto* start = static_cast<uint8*>(first);
    // A range over the end is split in two: 900 + 300 passes 1000 by 200, giving 100 bytes up to
    // the end and 200 from the start.
    ASSERT_EQ(buffer->Lock(900, 300, &first, &firstLength, &second, &secondLength, 0), DS_OK);
    EXPECT_EQ(first, start + 900);
    EXPECT_EQ(firstLength, 100u);
    EXPECT_EQ(second, start);
    EXPECT_EQ(secondLength, 200u);
    // A range that fits comes back whole, and the second part must be reset to null and 0, not
    // left with the values of the call before.
    ASSERT_EQ(buffer->Lock(100, 300, &first, &firstLength, &second, &secondLength, 0), DS_OK);
    EXPECT_EQ(firstLength, 300u);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(secondLength, 0u);

    // A write cursor set past the end locks from inside the samples.
    buffer->SetCurrentPosition(990);
    ASSERT_EQ(buffer->Lock(0, 20, &first, &firstLength, &second, &secondLength, DSBLOCK_FROMWRITECURSOR),
              DS_OK);
    // The exact place depends on how the write cursor is derived, so the checks ask just that the
    // locked range lies within the samples.
    EXPECT_GE(static_cast<uint8*>(first), start);
    EXPECT_LE(static_cast<uint8*>(first) + firstLength, start + 1000);
}

TEST_F(DirectSoundBuffer, VolumeAndPanReachTheQueueOnlyWhenChanged)
{
    IDirectSoundBuffer_Mac* buffer = Make(kChunk * 2);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    AudioQueueRef queue = buffer->MacGetAudioQueue();
    ASSERT_NE(queue, nullptr);
    float gain = 0.0f;
    // The stored 0 is not pushed again, so the queue keeps what it was given.
    AudioQueueSetParameter(queue, kAudioQueueParam_Volume, 0.5f);
    buffer->SetVolume(0);
    AudioQueueGetParameter(queue, kAudioQueueParam_Volume, &gain);
    EXPECT_EQ(gain, 0.5f);
    buffer->SetVolume(-250);
    AudioQueueGetParameter(queue, kAudioQueueParam_Volume, &gain);
    // Two whole hundreds of -250 count, so the queue gets the gain for -2 dB.
    EXPECT_EQ(gain, 0.7943282723426819f);
    float pan = 0.0f;
    buffer->SetPan(-5000);
    AudioQueueGetParameter(queue, kAudioQueueParam_Pan, &pan);
    // Pan is scaled by 10000, so -5000 arrives as -0.5.
    EXPECT_EQ(pan, -0.5f);
}

TEST_F(DirectSoundBuffer, StoppedQueuesGoBackToTheBank)
{
    IDirectSoundBuffer_Mac* buffer = Make(kChunk * 2);
    EXPECT_EQ(FreeQueues(), 32u);
    // Forty starts are more than the 32 queues of the bank, so a Stop that kept its queue would
    // make a later Play fail.
    for (int start = 0; start < 40; ++start)
    {
        ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK) << start;
        EXPECT_EQ(FreeQueues(), 31u);
        EXPECT_EQ(Status(buffer), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
        buffer->Stop();
        EXPECT_EQ(Status(buffer), 0u);
    }
    EXPECT_EQ(FreeQueues(), 32u);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    // Dropping a buffer while it plays must return its queue as well.
    Drop(buffer);
    EXPECT_EQ(FreeQueues(), 32u);
}

TEST_F(DirectSoundBuffer, ThirtyThirdPlayingBufferFindsNoQueue)
{
    std::vector<IDirectSoundBuffer_Mac*> playing;
    for (int index = 0; index < 32; ++index)
    {
        playing.push_back(Make(kChunk));
        // Looping keeps each buffer playing, so none gives its queue back before the bank is full.
        ASSERT_EQ(playing.back()->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    }
    IDirectSoundBuffer_Mac* extra = Make(kChunk);
    EXPECT_EQ(extra->Play(0, 0, 0), DSERR_OUTOFMEMORY);
    // One stopped buffer frees one queue, and the buffer refused above can then start without
    // being made anew.
    playing.front()->Stop();
    EXPECT_EQ(extra->Play(0, 0, 0), DS_OK);
}

TEST_F(DirectSoundBuffer, CreationRefusesWhatItCannotPlay)
{
    struct
    {
        const char* what;
        DWORD bytes;
        uint16 bits;
        uint16 channels;
        // Each row breaks one condition and keeps the others valid, so a refusal can be traced to
        // the named cause.
        uint32 rate;
    } const cases[] = {{"no bytes", 0, 16, 2, 22050},
                       {"24-bit", 100, 24, 2, 22050},
                       {"no channels", 100, 16, 0, 22050},
                       {"no rate", 100, 16, 2, 0},
                       {"too large", DSBSIZE_MAX + 1, 16, 2, 22050}};
    for (const auto& c : cases)
    {
        WAVEFORMATEX format = Format(c.rate, c.bits, c.channels);
        IDirectSoundBuffer_Mac* buffer = nullptr;
        EXPECT_EQ(Create(c.bytes, 0, &format, &buffer), DSERR_INVALIDPARAM) << c.what;
    }
    IDirectSoundBuffer_Mac* buffer = nullptr;
    EXPECT_EQ(Create(100, 0, nullptr, &buffer), DSERR_INVALIDPARAM);
    EXPECT_EQ(mDevice->CreateSoundBuffer(nullptr, nullptr, nullptr), DSERR_INVALIDPARAM);
    IDirectSoundBuffer8* copy = nullptr;
    EXPECT_EQ(mDevice->DuplicateSoundBuffer(nullptr, &copy), DSERR_INVALIDPARAM);
    // Without DSBCAPS_STATIC the source is a streaming buffer, and those cannot be duplicated.
    EXPECT_EQ(mDevice->DuplicateSoundBuffer(Make(100), &copy), DSERR_INVALIDPARAM);
}

TEST_F(DirectSoundBuffer, FullTableRefusesWithoutTouchingIt)
{
    // This fills the slot table of 256 entries. None of the buffers is played, so the much smaller
    // queue bank does not matter here.
    for (int index = 0; index < 256; ++index)
        ASSERT_NE(Make(16, DSBCAPS_STATIC), nullptr);
    IDirectSoundBuffer_Mac* buffer = nullptr;
    WAVEFORMATEX format = Format();
    EXPECT_EQ(Create(16, 0, &format, &buffer), DSERR_OUTOFMEMORY);
    IDirectSoundBuffer8* copy = nullptr;
    EXPECT_EQ(mDevice->DuplicateSoundBuffer(mBuffers.front(), &copy), DSERR_OUTOFMEMORY);
    // Slots are filled from the first up, so the table must match the order of creation. A refused
    // request that had written to an entry would show here.
    for (int index = 0; index < 256; ++index)
        EXPECT_EQ(IDirectSound_Mac::MacGetSoundBuffer(index), mBuffers[static_cast<size_t>(index)]);
}

TEST_F(DirectSoundBuffer, SlotKeepsItsSamplesForTheNextBufferThatFits)
{
    IDirectSoundBuffer_Mac* buffer = Make(100);
    void* first = nullptr;
    DWORD length = 0;
    buffer->Lock(0, 100, &first, &length, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
    std::memset(first, 0x5A, length);
    Drop(buffer);
    // The dropped buffer left its slot as the first empty one, so this buffer gets the same slot.
    // Its 50 bytes fit in the 100 kept there, and the old samples are neither freed nor cleared.
    buffer = Make(50);
    buffer->Lock(0, 50, &first, &length, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
    EXPECT_EQ(static_cast<uint8*>(first)[49], 0x5A);
    Drop(buffer);
    buffer = Make(400);
    buffer->Lock(0, 400, &first, &length, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
    // The 400 bytes do not fit in the kept samples, so new memory is used, and it must start
    // zeroed.
    EXPECT_EQ(static_cast<uint8*>(first)[0], 0);
}

TEST_F(DirectSoundBuffer, DuplicateCopiesTheSamplesOfAStaticBuffer)
{
    IDirectSoundBuffer_Mac* source = Make(100, DSBCAPS_STATIC);
    void* first = nullptr;
    DWORD length = 0;
    source->Lock(0, 100, &first, &length, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
    std::memset(first, 0x33, length);
    // A volume other than the default shows that the copy takes the source's settings along with
    // its samples.
    source->SetVolume(-300);
    IDirectSoundBuffer8* copy = nullptr;
    ASSERT_EQ(mDevice->DuplicateSoundBuffer(source, &copy), DS_OK);
    // The copy joins the fixture's list, where the buffers from Make are also kept.
    mBuffers.push_back(copy);
    LONG volume = 0;
    copy->GetVolume(&volume);
    EXPECT_EQ(volume, -300);
    copy->Lock(0, 100, &first, &length, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
    // Byte 99 is the last one, so the whole length must have been copied.
    EXPECT_EQ(static_cast<uint8*>(first)[99], 0x33);
    source->Release(); // the reference the duplicate added
}
