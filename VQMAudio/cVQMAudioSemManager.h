#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Objects/tJXFace.h"
#include "HBFrame/Jaxell/Objects/tJXFaces.h"
#include "HBFrame/Sound/cIHBSndEventHandler.h"

class cICueMan;
class cICueSem;
class cIHBMessageServer2;
class cIHBSndSys;
class cVQMAudioEmanationModel;
class cVQMAudioEmanationSnapshot;

// Puts the game's emanation models in the sequencing engine's place while
// the game's audio runs, and the engine's own back at the end. On the main
// thread it keeps the models' snapshot of the game current: the view and
// the listener's nearest height after every view or city change, the master
// volume from its sound event.
class cVQMAudioSemManager : public cJXCountedObject<cVQMAudioSemManager, eJXLastRelease::kDelete,
                                                    cIHBMessageTarget2, cIHBSndEventHandler>
{
public:
    static constexpr uint32 kClassID = 0xAA355871;
    static constexpr uint32 kIID = 0xAA355871;
    using tFaces = tJXFaces<tJXFace<cIHBMessageTarget2, kIID>, cIHBMessageTarget2, cIHBSndEventHandler>;

    cVQMAudioSemManager();

    // The manager behind the face it answers its own ID with.
    static cVQMAudioSemManager* FromFace(cIHBUnknown* face);
    // The models and their snapshot, for the whole program.
    static cVQMAudioEmanationSnapshot& Snapshot();
    static cVQMAudioEmanationModel& GameModel(uint32 id);

    // With the framework's engine, sound system and message server 2, or the
    // ones given; false, with what was done kept, when the engine or its own
    // 2D or 3D model is missing or a model cannot start.
    bool Init();
    bool Init(cICueMan* engine, cIHBSndSys* sounds, cIHBMessageServer2* messages);
    // Undoes what Init did.
    bool Shutdown();
    // Copies the view, the listener's nearest height and (inside the sound
    // system's lock) the master volume into the snapshot.
    void RefreshSnapshot();

    bool DoMessage(cIHBMessage2* message) override;
    // Takes the master volume and leaves the event to the others.
    bool DoEvent(cIHBSndEventStd* event) override;

protected:
    ~cVQMAudioSemManager() override;

private:
    bool KeepEngineModels();
    bool StartGameModels();
    void InstallGameModels();
    void RestoreEngineModels();
    void Subscribe(bool on);
    void TakeMasterVolume();

    cJXAutoRefCount<cICueMan> mpEngine;
    cJXAutoRefCount<cIHBSndSys> mpSoundSystem;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    cJXAutoRefCount<cICueSem> mpEngine2D;
    cJXAutoRefCount<cICueSem> mpEngine3D;
    int mStartedModels = 0;
    bool mbInstalled = false;
    bool mbListening = false;
};
