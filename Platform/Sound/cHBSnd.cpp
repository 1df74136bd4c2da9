/*
 * Plays one sound through either of two players, chosen by whether a data source or a file path
 * was set last. The setters only record the choice and ask for a reload; Play does the unloading,
 * loading, volume and start, in that order. A fade runs on a timer whose ticks call Update, which
 * moves the volume one step through SetVolume. Methods call each other with the lock held, so they
 * depend on it being recursive.
 */
#include "Platform/Sound/cHBSnd.h"

#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "HBFrame/Sound/tHBSndWaveFormat.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
constexpr int32 kFullVolume = 1024;
constexpr int32 kLowestFrequency = 1000;
constexpr int32 kHighestFrequency = 100000;
// Spare bytes after the samples, for sources that write a little past what
// they report.
constexpr uint64 kReadSlack = 256;
} // namespace

cHBSnd::cHBSnd(cIHBSndSys* soundSystem) : mSoundSystem(soundSystem)
{
    mFadeTimer.SetCallbackFunction(&cHBSnd::FadeTimerTick, this);
}

cHBSnd::cHBSnd() : cHBSnd(JX::SS()) {}

cHBSnd::~cHBSnd() = default;

bool cHBSnd::QueryInterface(uint32 iid, void** out)
{
    // Each interface is a separate base with its own address, so the pointer must come from the
    // matching cast; an unknown iid leaves it null.
    void* face = nullptr;
    if (iid == cIHBSnd::kIID)
        face = static_cast<cIHBSnd*>(this);
    else if (iid == cIHBSndDataSourceHolder::kIID)
        face = static_cast<cIHBSndDataSourceHolder*>(this);
    else if (iid == cIHBSndCompletionNotification::kIID)
        face = static_cast<cIHBSndCompletionNotification*>(this);
    return mRefCount.Hand(face, out);
}

uint32 cHBSnd::AddRef()
{
    return mRefCount.Add();
}

uint32 cHBSnd::Release()
{
    if (const uint32 left = mRefCount.Drop())
        return left;
    // Runs while the object is still whole, and its lock guard has let go of mLock before delete
    // destroys it.
    Shutdown();
    delete this;
    return 0;
}

bool cHBSnd::Shutdown()
{
    cJXAutoLock lock(mLock);
    Stop();
    Unload();
    mDataSource = nullptr;
    mDataSourceMode = false;
    mFileMode = false;
    return true;
}

bool cHBSnd::Play(int32 volume, bool loop, SndDup)
{
    cJXAutoLock lock(mLock);
    // A new source or path takes effect here, not in the setter, so a sound already playing goes
    // on until the next Play. Without the Unload, Load would find the old samples open and keep
    // them.
    if (mReloadNeeded)
    {
        mReloadNeeded = false;
        Unload();
    }
    if (!Load())
        return false;
    // Must follow Load, since the file player drops a volume given to it while nothing is open.
    SetVolume(volume);
    if (mDataSourceMode)
        mPCMPlayer.Play(loop);
    else if (mFileMode)
        mFilePlayer.Play(loop);
    else
        return false;
    return true;
}

bool cHBSnd::IsPlaying()
{
    cJXAutoLock lock(mLock);
    if (mDataSourceMode)
        return mPCMPlayer.IsPlaying();
    return mFileMode && mFilePlayer.IsPlaying();
}

bool cHBSnd::Stop()
{
    cJXAutoLock lock(mLock);
    if (mFading)
        StopFadeUpdates();
    // Both players: a file that played before a data source was set stops
    // with the sound.
    mPCMPlayer.Stop();
    mFilePlayer.Stop();
    return true;
}

bool cHBSnd::Load()
{
    cJXAutoLock lock(mLock);
    if (IsLoaded())
        return true;
    // Nothing is open at this point, so this load already uses the newest source or path and the
    // next Play need not repeat it.
    mReloadNeeded = false;
    if (mDataSourceMode)
        return LoadDataSource();
    if (mFileMode)
        return mFilePlayer.Open(mFilePath.ToChar());
    return false;
}

bool cHBSnd::LoadDataSource()
{
    if (!mDataSource)
        return false;
    // A source that was already open is left open; one opened here is closed again after the read.
    const bool wasOpen = mDataSource->IsOpen();
    if (!wasOpen && !mDataSource->Open())
        return false;
    tHBSndWaveFormat format{};
    if (const tHBSndWaveFormat* sourceFormat = mDataSource->GetWaveFormat())
        format = *sourceFormat;
    // ReadPart and the player take signed 32-bit sizes, hence the cap.
    const uint32 size = std::min<uint32>(mDataSource->GetDataSize(), std::numeric_limits<int32>::max());
    auto* buffer = new uint8[uint64{size} + kReadSlack];
    const uint32 read = mDataSource->ReadPart(buffer, static_cast<int32>(size));
    if (!wasOpen)
        mDataSource->Close();
    // The player now owns the buffer and frees it even on failure. The count is cut to size
    // because a source may report more than was asked: for size 1000, a read of 900 plays 900
    // bytes and one of 1010 plays 1000.
    return mPCMPlayer.Open(format.channels, format.bitsPerSample, format.samplesPerSecond, buffer,
                           static_cast<int32>(std::min(read, size)));
}

bool cHBSnd::Unload()
{
    cJXAutoLock lock(mLock);
    if (IsPlaying())
        Stop();
    mPCMPlayer.Close();
    mFilePlayer.Close();
    return true;
}

bool cHBSnd::IsLoaded()
{
    cJXAutoLock lock(mLock);
    if (mDataSourceMode)
        return mPCMPlayer.IsOpen();
    return mFileMode && mFilePlayer.IsOpen();
}

bool cHBSnd::Unpause()
{
    cJXAutoLock lock(mLock);
    // Pause is a plain Stop, so this is a fresh, unlooped Play at the stored volume.
    return Play(GetVolume(), false, kSndDupRestart);
}

int32 cHBSnd::GetVolume()
{
    cJXAutoLock lock(mLock);
    return mVolume;
}

int32 cHBSnd::MasterVolume() const
{
    return mSoundSystem ? mSoundSystem->GetMasterVolume() : kFullVolume;
}

bool cHBSnd::SetVolume(int32 volume)
{
    const int32 master = MasterVolume();
    cJXAutoLock lock(mLock);
    mVolume = std::clamp(volume, 0, kFullVolume);
    // Volume 512 under master 512 gives 256, handed on as 0.25. mVolume stays unscaled at 512, so
    // a changed master is heard only from the next SetVolume.
    const float playerVolume = static_cast<float>((mVolume * master) / kFullVolume) / 1024.0f;
    if (mDataSourceMode)
        mPCMPlayer.SetVolume(playerVolume);
    else
        mFilePlayer.SetVolume(playerVolume);
    return true;
}

bool cHBSnd::FadeVolume(int32 from, int32 to, uint32 durationMs, bool fade)
{
    cJXAutoLock lock(mLock);
    // Neither case touches the volume: with fade false, the sound stays where it was and does not
    // jump to the target.
    if (from == to || !fade)
        return true;
    if (mFading)
        return false;
    if (!mFade.Start(from, to, durationMs))
        return SetVolume(to);
    // Set before the timer starts, because each step is worked out from mVolume.
    SetVolume(from);
    StartFadeUpdates();
    return true;
}

bool cHBSnd::IsFading()
{
    cJXAutoLock lock(mLock);
    return mFading;
}

void cHBSnd::StartFadeUpdates()
{
    // Stop clears only this flag and leaves the timer to end at its next tick. A fade begun before
    // that tick takes over the running timer, which is why it is started only when idle.
    mFading = true;
    // The timer keeps the sound while it runs.
    if (!mFadeTimerRunning)
        mFadeTimerRunning = mFadeTimer.StartPeriodic(cHBSndFade::kTickMs, static_cast<cIHBSnd*>(this));
}

void cHBSnd::FadeTimerTick(void* self)
{
    static_cast<cHBSnd*>(self)->OnFadeTimer();
}

void cHBSnd::OnFadeTimer()
{
    cJXAutoLock lock(mLock);
    // When Stop has already ended the fade, this does nothing and the tick goes on to end the
    // timer.
    Update(0);
    if (mFading)
        return;
    // On the timer's own thread Stop does not wait for the running tick,
    // which holds the sound until it returns.
    mFadeTimerRunning = false;
    mFadeTimer.Stop();
}

bool cHBSnd::Update(int32)
{
    cJXAutoLock lock(mLock);
    if (!mFading)
        return false;
    const cHBSndFade::tStep step = mFade.Next(mVolume);
    if (step.landed)
    {
        // A fade to silence ends playback too. The volume is still set afterwards, so GetVolume
        // reports the fade's last value.
        if (step.silenced)
            Stop();
        StopFadeUpdates();
    }
    SetVolume(step.volume);
    return true;
}

bool cHBSnd::SetPan(int32 pan)
{
    cJXAutoLock lock(mLock);
    const int32 clamped = std::clamp(pan, 0, kFullVolume);
    // Maps 0, 512 and 1024 to -1, 0 and 1. A file sound has no balance, so the call succeeds
    // without effect.
    if (mDataSourceMode)
        mPCMPlayer.SetBalance(static_cast<float>(clamped) / 1024.0f * 2.0f - 1.0f);
    return true;
}

int32 cHBSnd::GetFrequency()
{
    cJXAutoLock lock(mLock);
    return mDataSourceMode ? static_cast<int32>(mPCMPlayer.GetFrequency()) : 0;
}

bool cHBSnd::SetFrequency(int32 hz)
{
    cJXAutoLock lock(mLock);
    // Zero passes through as it is; other values are forced into range, so 500 becomes 1000.
    const int32 clamped = hz == 0 ? 0 : std::clamp(hz, kLowestFrequency, kHighestFrequency);
    if (mDataSourceMode)
        mPCMPlayer.SetFrequency(static_cast<uint32>(clamped));
    return true;
}

bool cHBSnd::SetName(const cIHBString& name)
{
    cJXAutoLock lock(mLock);
    mName.Copy(name);
    return true;
}

bool cHBSnd::GetName(cIHBString& name)
{
    cJXAutoLock lock(mLock);
    name.Copy(mName);
    return true;
}

bool cHBSnd::SetSoundFile(const cIHBString& path, SndStreamingType type)
{
    const char* text = path.ToChar();
    return SetSoundFile(text, static_cast<uint32>(std::strlen(text)), type);
}

bool cHBSnd::SetSoundFile(const char* path, uint32 length, SndStreamingType)
{
    cJXAutoLock lock(mLock);
    mFilePath.FromChar(path ? path : "", path ? length : 0);
    mFileMode = true;
    // The data source flag is tested first wherever a player is chosen, so it must be cleared for
    // the file to be used; SetDataSource can leave mFileMode set for the same reason.
    mDataSourceMode = false;
    mReloadNeeded = true;
    return true;
}

bool cHBSnd::SetDataSource(cIHBSndDataSource* source, SndStreamingType)
{
    cJXAutoLock lock(mLock);
    mDataSourceMode = true;
    mDataSource = source;
    mReloadNeeded = true;
    return true;
}

cIHBUnknown* HBSndCreate()
{
    return static_cast<cIHBSnd*>(new cHBSnd);
}
