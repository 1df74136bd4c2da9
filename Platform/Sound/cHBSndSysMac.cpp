/*
 * Starts and stops the platform's sound rendering as one unit. Init takes a share of the audio
 * output, registers with the sound system and then publishes a new listener; Shutdown undoes all
 * three. The started flag pairs the two, so repeated calls change nothing and the output's user
 * count stays balanced.
 */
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
        // Listener interfaces are answered by a separate object, so they can be had only while a
        // listener is current.
        cJXAutoRefCount<cHBSnd3DListener> listener = cHBSnd3DListener::Current();
        return listener && listener->QueryInterface(iid, out);
    }
    void* face = nullptr;
    if (iid == cIHBSndRenderer::kIID)
        face = static_cast<cIHBSndRenderer*>(this);
    else if (iid == cIHBSystemService::kIID)
        face = static_cast<cIHBSystemService*>(this);
    return mRefCount.Hand(face, out);
}

uint32 cHBSndSysMac::AddRef()
{
    return mRefCount.Add();
}

uint32 cHBSndSysMac::Release()
{
    if (const uint32 left = mRefCount.Drop())
        return left;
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
    // The destructor also comes through here, so after an explicit Shutdown it must find nothing
    // left to release.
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
    // The count starts at 0: the caller must add a reference before any Release, which would
    // otherwise delete the object.
    return static_cast<cIHBSystemService*>(new cHBSndSysMac);
}
