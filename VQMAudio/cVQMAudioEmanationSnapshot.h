#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMAudio/tVQMViewportProjection.h"

#include <mutex>

// What the emanation models need of the game while the sound system's
// thread runs them: the master volume of the game's sounds, the listener's
// height at the nearest zoom and the view's projection. The main thread
// copies them in as they change; each read takes the copy under the lock.
class cVQMAudioEmanationSnapshot
{
public:
    void SetMasterVolume(int32 volume);
    void SetNearDistance(float metres);
    void SetView(const tVQMViewportProjection& view);

    int32 GetMasterVolume() const;
    float GetNearDistance() const;
    tVQMViewportProjection GetView() const;

private:
    mutable std::mutex mLock;
    int32 mMasterVolume = 0;
    float mNearDistance = 0.0f;
    tVQMViewportProjection mView;
};
