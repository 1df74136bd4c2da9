#pragma once
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/tests/cNeutralSndMgr.h"
#include "VQMAudio/cVQMAudioScapeManager.h"

// An audio-scape manager, not yet started, in a framework that has the given
// kind of sound system and, unless asked otherwise, a sound manager.
template <class tSndSys> struct tAudioScapeBed
{
    explicit tAudioScapeBed(bool withSoundManager = true)
    {
        framework->AddSystemService(sounds);
        if (withSoundManager)
            AddSoundManager();
    }
    void AddSoundManager() { framework->AddSystemService(soundMgr); }

    TestFramework framework;
    cJXAutoRefCount<tSndSys> sounds{new tSndSys};
    cJXAutoRefCount<cNeutralSndMgr> soundMgr{new cNeutralSndMgr};
    cJXAutoRefCount<cVQMAudioScapeManager> scape{new cVQMAudioScapeManager};
};
