#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "HBFrame/Sound/cIHBSndRenderer.h"

#include <array>
#include <atomic>
#include <vector>

class cIHBSnd3DListener;
class cIHBSnd3DListenerEx;
class cIHBSndOvRendererEffects;

// The platform back ends of the sound system, with the master volume and
// the listener state they share. Every setting is stored and then passed to
// each back end that has the interface it belongs to. The update thread
// reads the count and the state, so both are read under the lock (the count
// is atomic besides).
class cHBSndRendererSet
{
public:
    using Vector = std::array<float, 3>;
    struct Listener
    {
        Vector position{0.0f, 0.0f, 0.0f};
        Vector front{0.0f, 1.0f, 0.0f};
        Vector top{0.0f, 0.0f, 0.0f};
        Vector velocity{0.0f, 0.0f, 0.0f};
        float doppler = 0.0f;
        float rolloff = 1.0f;
        float distance = 0.0f;
    };
    static constexpr int32 kFullVolume = 1024;

    // A renderer is listed once, in order of registration.
    void Register(cIHBSndRenderer* renderer);
    bool Unregister(cIHBSndRenderer* renderer);
    bool IsRegistered(cIHBSndRenderer* renderer);
    uint32 Count() const { return mCount.load(std::memory_order_acquire); }
    void Clear();

    int32 GetMasterVolume();
    void SetMasterVolume(int32 volume);

    Listener GetListener();
    // Stores the changed state, then calls forward on every renderer's
    // listener face; the extended face is null for a renderer without one.
    template <class tChange, class tForward> void ChangeListener(tChange change, tForward forward);
    // Calls apply on every renderer's effects face; true when each did.
    template <class tApply> bool ForEachEffects(tApply apply);

private:
    void ForwardToListeners(void (*forward)(void* context, cIHBSnd3DListener*, cIHBSnd3DListenerEx*),
                            void* context);
    bool ForwardToEffects(bool (*apply)(void* context, cIHBSndOvRendererEffects*), void* context);

    cJXCriticalSection mLock;
    std::vector<cJXAutoRefCount<cIHBSndRenderer>> mRenderers;
    std::atomic<uint32> mCount{0};
    int32 mMasterVolume = kFullVolume;
    Listener mListener;
};

template <class tChange, class tForward>
void cHBSndRendererSet::ChangeListener(tChange change, tForward forward)
{
    cJXAutoLock lock(mLock);
    change(mListener);
    ForwardToListeners([](void* context, cIHBSnd3DListener* basic, cIHBSnd3DListenerEx* extended)
                       { (*static_cast<tForward*>(context))(basic, extended); },
                       &forward);
}

template <class tApply> bool cHBSndRendererSet::ForEachEffects(tApply apply)
{
    return ForwardToEffects([](void* context, cIHBSndOvRendererEffects* effects)
                            { return (*static_cast<tApply*>(context))(effects); },
                            &apply);
}
