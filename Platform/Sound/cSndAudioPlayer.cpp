/*
 * Plays one clip by pulling it through an SDL stream on demand. Opening adopts a decoded clip,
 * attaches the player to the mixer and takes a share of the output; Close undoes this. On each
 * mix, MixInto asks Convert for output samples, and Convert calls Feed for source bytes whenever
 * the stream runs dry. The mixer's lock guards the playing state, so control calls and the mix
 * never overlap.
 */
#include "Platform/Sound/cSndAudioPlayer.h"

#include "Platform/Sound/SndOutputFormat.h"
#include "Platform/Sound/cSndAudioMixer.h"
#include "Platform/Sound/cSndAudioOutput.h"
#include "Platform/Sound/cSndWaveClip.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace
{
// Source bytes handed to the converter at a time: at the lowest rate a
// clip may have, a few hundred kilobytes of output.
constexpr size_t kFeedBytes = 1024;
} // namespace

cSndAudioPlayer::cSndAudioPlayer(cSndAudioMixer& mixer, cSndAudioOutput* output)
    : mMixer(mixer), mOutput(output)
{
}

cSndAudioPlayer::~cSndAudioPlayer()
{
    Close();
}

bool cSndAudioPlayer::OpenImage(const uint8* image, size_t size)
{
    return Adopt(cSndWaveClip::FromImage(image, size));
}

bool cSndAudioPlayer::OpenFile(const char* path)
{
    return Adopt(cSndWaveClip::FromFile(path));
}

bool cSndAudioPlayer::Adopt(std::unique_ptr<cSndWaveClip> clip)
{
    // The old sound goes first, so a failed open leaves the player closed rather than still
    // holding the previous clip.
    Close();
    if (!clip)
        return false;
    const SDL_AudioSpec& spec = clip->Spec();
    SDL_AudioStream* stream =
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, SndOutputFormat::kFormat,
                           SndOutputFormat::kChannels, SndOutputFormat::kRate);
    if (!stream)
        return false;
    {
        std::lock_guard guard(mMixer.Lock());
        mClip = std::move(clip);
        mStream = stream;
        mPlaying = false;
    }
    mMixer.Attach(this);
    if (mOutput)
        mOutput->Acquire();
    return true;
}

void cSndAudioPlayer::Close()
{
    // A second Close stops here, so the output is released once per open.
    if (!IsOpen())
        return;
    // Detaching waits out a running mix, so the clip and stream can then go. The output is
    // released last and without the mixer's lock, since stopping it waits for the mixing thread.
    mMixer.Detach(this);
    Forget();
    if (mOutput)
        mOutput->Release();
}

void cSndAudioPlayer::Forget()
{
    SDL_AudioStream* stream;
    {
        std::lock_guard guard(mMixer.Lock());
        mClip.reset();
        mPlaying = false;
        stream = std::exchange(mStream, nullptr);
    }
    SDL_FreeAudioStream(stream);
}

bool cSndAudioPlayer::IsOpen() const
{
    std::lock_guard guard(mMixer.Lock());
    return mStream != nullptr;
}

void cSndAudioPlayer::SetLoops(int32 loops)
{
    std::lock_guard guard(mMixer.Lock());
    // Takes effect at the next Play, which copies it into the countdown.
    mLoops = loops;
}

void cSndAudioPlayer::Play()
{
    std::lock_guard guard(mMixer.Lock());
    if (!mStream)
        return;
    // Play starts from the beginning even when the sound is already playing or was stopped midway.
    Rewind();
    mLoopsLeft = mLoops;
    mPlaying = true;
}

void cSndAudioPlayer::Stop()
{
    std::lock_guard guard(mMixer.Lock());
    mPlaying = false;
}

bool cSndAudioPlayer::IsPlaying() const
{
    std::lock_guard guard(mMixer.Lock());
    return mPlaying;
}

void cSndAudioPlayer::SetVolume(float volume)
{
    std::lock_guard guard(mMixer.Lock());
    mVolume = std::clamp(volume, 0.0f, 1.0f);
}

void cSndAudioPlayer::SetPan(float pan)
{
    std::lock_guard guard(mMixer.Lock());
    mPan = std::clamp(pan, -1.0f, 1.0f);
}

void cSndAudioPlayer::Rewind()
{
    SDL_AudioStreamClear(mStream);
    mPosition = 0;
    mDrained = false;
}

// The mixer already holds its lock here; taking it again would deadlock, as the mutex is not
// recursive.
void cSndAudioPlayer::MixInto(float* out, int frames)
{
    if (!mPlaying)
        return;
    const size_t samples = static_cast<size_t>(frames) * SndOutputFormat::kChannels;
    if (mScratch.size() < samples)
        mScratch.resize(samples);
    const int wanted = frames * SndOutputFormat::kBytesPerFrame;
    const int filled = Convert(reinterpret_cast<uint8*>(mScratch.data()), wanted);
    // Pan only lowers the far side: volume 0.8 with pan 0.5 gives 0.4 on the left and 0.8 on the
    // right.
    const float left = mVolume * std::min(1.0f, 1.0f - mPan);
    const float right = mVolume * std::min(1.0f, 1.0f + mPan);
    const size_t mixed = static_cast<size_t>(filled) / sizeof(float);
    for (size_t index = 0; index + 1 < mixed; index += 2)
    {
        out[index] += mScratch[index] * left;
        out[index + 1] += mScratch[index + 1] * right;
    }
    // A short fill means the clip ran out or the converter failed; either way the playback ends.
    if (filled < wanted)
        mPlaying = false;
}

int cSndAudioPlayer::Convert(uint8* buffer, int bytes)
{
    int filled = 0;
    while (filled < bytes)
    {
        const int got = SDL_AudioStreamGet(mStream, buffer + filled, bytes - filled);
        if (got < 0)
            break;
        if (got > 0)
        {
            filled += got;
            continue;
        }
        // An empty stream may just need more source bytes; it is finished only once it has been
        // flushed and is empty again.
        if (mDrained || !Feed())
            break;
    }
    return filled;
}

bool cSndAudioPlayer::Feed()
{
    const std::vector<uint8>& samples = mClip->Samples();
    const uint32 frameBytes = std::max<uint32>(mClip->FrameBytes(), 1);
    const size_t whole = samples.size() - samples.size() % frameBytes;
    // A loop goes on feeding the same stream without a flush, so no gap opens at the seam. Loops
    // of 2 give three playbacks; -1 is never counted down.
    if (mPosition >= whole && mLoopsLeft != 0 && whole > 0)
    {
        if (mLoopsLeft > 0)
            --mLoopsLeft;
        mPosition = 0;
    }
    if (mPosition >= whole)
    {
        // The converter holds back a tail until flushed. Returning true lets Convert fetch that
        // tail before it stops.
        SDL_AudioStreamFlush(mStream);
        mDrained = true;
        return true;
    }
    // Pieces hold whole frames: with 6-byte frames, 1020 of the 1024 bytes are used.
    size_t count = std::min(whole - mPosition, kFeedBytes - kFeedBytes % frameBytes);
    count = std::max<size_t>(count, frameBytes);
    if (SDL_AudioStreamPut(mStream, samples.data() + mPosition, static_cast<int>(count)) != 0)
        return false;
    mPosition += count;
    return true;
}
