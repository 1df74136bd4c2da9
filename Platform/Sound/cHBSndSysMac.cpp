#include "Platform/Sound/cHBSndSysMac.h"

#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Sound/cIHBSnd3DListener.h"
#include "HBFrame/Sound/cIHBSnd3DListenerEx.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "Platform/Sound/cHBSnd3DListener.h"
#include "Platform/Sound/cSndAudioOutput.h"

cHBSndSysMac::~cHBSndSysMac()
{
    Shutdown();
}

bool cHBSndSysMac::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBSnd3DListener::kIID || iid == cIHBSnd3DListenerEx::kIID)
    {
        cJXAutoRefCount<cHBSnd3DListener> listener = cHBSnd3DListener::Current();
        return listener && listener->QueryInterface(iid, out);
    }
    void* face = nullptr;
    if (iid == cIHBSndRenderer::kIID)
        face = static_cast<cIHBSndRenderer*>(this);
    else if (iid == cIHBSystemService::kIID)
        face = static_cast<cIHBSystemService*>(this);
    if (!face)
        return false;
    *out = face;
    AddRef();
    return true;
}

uint32 cHBSndSysMac::AddRef()
{
    return ++mRefCount;
}

uint32 cHBSndSysMac::Release()
{
    uint32 count = mRefCount.load();
    while (count > 1)
        if (mRefCount.compare_exchange_weak(count, count - 1))
            return count - 1;
    delete this;
    return 0;
}

bool cHBSndSysMac::Init()
{
    if (mStarted)
        return true;
    mStarted = true;
    cSndAudioOutput::Instance().Acquire();
    if (cIHBSndSys* sounds = JX::SS())
        sounds->RegisterRenderer(this);
    auto* listener = new cHBSnd3DListener;
    cHBSnd3DListener::SetCurrent(listener);
    listener->Init();
    return true;
}

bool cHBSndSysMac::Shutdown()
{
    if (!mStarted)
        return true;
    mStarted = false;
    if (cIHBSndSys* sounds = JX::SS())
        sounds->UnregisterRenderer(this);
    cHBSnd3DListener::SetCurrent(nullptr);
    cSndAudioOutput::Instance().Release();
    return true;
}

bool cHBSndSysMac::Pause(bool)
{
    mPaused = true;
    return true;
}

bool cHBSndSysMac::Unpause()
{
    mPaused = false;
    return true;
}

cIHBUnknown* HBSndSysMacCreate()
{
    return static_cast<cIHBSystemService*>(new cHBSndSysMac);
}
