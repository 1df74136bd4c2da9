#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cIHBSnd3DListener.h"
#include "HBFrame/Sound/cIHBSnd3DListenerEx.h"
#include "Platform/Sound/cSndRefCount.h"
#include "Q3DLib/cQ3DVector3.h"

#include <mutex>

// The one who hears the positional sounds. Callers give (x, y, z); the
// listener keeps (-y, z, x), the axes the sounds are panned in. A move
// re-pans the loaded sounds at once; a turn waits for the next commit.
class cHBSnd3DListener : public cIHBSnd3DListener, public cIHBSnd3DListenerEx
{
public:
    struct tPlacement
    {
        cQ3DVector3 position;
        cQ3DVector3 front;
        cQ3DVector3 top;
    };

    // The process's listener while the renderer runs; null before and after.
    static cJXAutoRefCount<cHBSnd3DListener> Current();
    static void SetCurrent(cHBSnd3DListener* listener);

    cHBSnd3DListener() = default;
    cHBSnd3DListener(const cHBSnd3DListener&) = delete;
    cHBSnd3DListener& operator=(const cHBSnd3DListener&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override { return true; }
    void CommitDeferredSettings() override;
    void GetPosition(float*, float*, float*) override {}
    bool SetPosition(float x, float y, float z) override;
    void GetOrientation(float*, float*, float*, float*, float*, float*) override {}
    bool SetOrientation(float frontX, float frontY, float frontZ, float topX, float topY,
                        float topZ) override;
    cIHBSnd3DListenerEx* AsIHBSnd3DListenerEx() override { return this; }

    // Motion and the distance factors are not rendered.
    void GetVelocity(float*, float*, float*) override {}
    bool SetVelocity(float, float, float) override { return true; }
    void GetAll(float*, float*, float*, float*, float*, float*, float*, float*, float*, float*, float*,
                float*) override
    {
    }
    bool SetAll(float, float, float, float, float, float, float, float, float, float, float, float) override
    {
        return false;
    }
    void GetDopplerFactor(float*) override {}
    bool SetDopplerFactor(float) override { return false; }
    void GetRolloffFactor(float*) override {}
    bool SetRolloffFactor(float) override { return true; }
    void GetDistanceFactor(float*) override {}
    bool SetDistanceFactor(float) override { return false; }

    // A copy taken under the listener's own lock, innermost of all.
    tPlacement Placement();

private:
    cSndRefCount mRefCount;
    std::mutex mStateLock;
    bool mChanged = false;
    tPlacement mPlacement;
};
