#include "HBFrame/Sound/cHBSndRendererSet.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXLock.h"
#include "HBFrame/Sound/cIHBSnd3DListener.h"
#include "HBFrame/Sound/cIHBSnd3DListenerEx.h"
#include "HBFrame/Sound/cIHBSndOvRendererEffects.h"

#include <algorithm>

void cHBSndRendererSet::Register(cIHBSndRenderer* renderer)
{
    cJXLock lock(mLock);
    if (!renderer || IsRegistered(renderer))
        return;
    mRenderers.emplace_back(renderer);
    mCount.store(static_cast<uint32>(mRenderers.size()), std::memory_order_release);
}

bool cHBSndRendererSet::Unregister(cIHBSndRenderer* renderer)
{
    cJXLock lock(mLock);
    auto found = std::find(mRenderers.begin(), mRenderers.end(), renderer);
    if (found == mRenderers.end())
        return false;
    mRenderers.erase(found);
    mCount.store(static_cast<uint32>(mRenderers.size()), std::memory_order_release);
    return true;
}

bool cHBSndRendererSet::IsRegistered(cIHBSndRenderer* renderer)
{
    cJXLock lock(mLock);
    return std::find(mRenderers.begin(), mRenderers.end(), renderer) != mRenderers.end();
}

void cHBSndRendererSet::Clear()
{
    cJXLock lock(mLock);
    mRenderers.clear();
    mCount.store(0, std::memory_order_release);
}

int32 cHBSndRendererSet::GetMasterVolume()
{
    cJXLock lock(mLock);
    return mMasterVolume;
}

void cHBSndRendererSet::SetMasterVolume(int32 volume)
{
    cJXLock lock(mLock);
    mMasterVolume = volume;
    for (const auto& renderer : mRenderers)
        renderer->SetMasterVolume(volume);
}

cHBSndRendererSet::Listener cHBSndRendererSet::GetListener()
{
    cJXLock lock(mLock);
    return mListener;
}

void cHBSndRendererSet::ForwardToListeners(void (*forward)(void* context, cIHBSnd3DListener*,
                                                           cIHBSnd3DListenerEx*),
                                           void* context)
{
    for (const auto& renderer : mRenderers)
    {
        cJXAutoRefCount<cIHBSnd3DListener> basic;
        cJXAutoRefCount<cIHBSnd3DListenerEx> extended;
        renderer->QueryInterface(cIHBSnd3DListener::kIID, basic.AsPPVoidParam());
        renderer->QueryInterface(cIHBSnd3DListenerEx::kIID, extended.AsPPVoidParam());
        forward(context, basic, extended);
    }
}

bool cHBSndRendererSet::ForwardToEffects(bool (*apply)(void* context, cIHBSndOvRendererEffects*),
                                         void* context)
{
    cJXLock lock(mLock);
    bool all = true;
    for (const auto& renderer : mRenderers)
    {
        cJXAutoRefCount<cIHBSndOvRendererEffects> effects;
        if (renderer->QueryInterface(cIHBSndOvRendererEffects::kIID, effects.AsPPVoidParam()) && effects)
            all = apply(context, effects) && all;
    }
    return all;
}
