/*
 * Passes three values between threads under one mutex. Each call locks for itself, so two reads in
 * a row may fall on either side of a write.
 */
#include "VQMAudio/cVQMAudioEmanationSnapshot.h"

void cVQMAudioEmanationSnapshot::SetMasterVolume(int32 volume)
{
    std::lock_guard<std::mutex> lock(mLock);
    mMasterVolume = volume;
}

void cVQMAudioEmanationSnapshot::SetNearDistance(float metres)
{
    std::lock_guard<std::mutex> lock(mLock);
    mNearDistance = metres;
}

void cVQMAudioEmanationSnapshot::SetView(const tVQMViewportProjection& view)
{
    std::lock_guard<std::mutex> lock(mLock);
    mView = view;
}

int32 cVQMAudioEmanationSnapshot::GetMasterVolume() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mMasterVolume;
}

float cVQMAudioEmanationSnapshot::GetNearDistance() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mNearDistance;
}

tVQMViewportProjection cVQMAudioEmanationSnapshot::GetView() const
{
    std::lock_guard<std::mutex> lock(mLock);
    // The copy is finished before the lock is released, so callers can project with it unlocked.
    return mView;
}
