/*
 * Swaps the game's emanation models for the engine's and feeds the one snapshot they share. Init
 * takes hold of the engine's own 2D and 3D models, fills the snapshot, listens for sound events
 * and messages, then starts and registers the game's models. From then on messages refresh the
 * view and a sound event brings the volume. Shutdown goes by the flags and the count of started
 * models, so it also undoes an Init that stopped halfway.
 */
#include "VQMAudio/cVQMAudioSemManager.h"

#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Time/cIHBCriticalSection.h"
#include "HBFrame/Sound/CueMan/cICueSem.h"
#include "HBFrame/Sound/cICueMan.h"
#include "HBFrame/Sound/cIHBSndEventStd.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQMAudio/SFX.h"
#include "VQMAudio/VQMSoundEvents.h"
#include "VQMAudio/cVQMAudioEmanationModel2D.h"
#include "VQMAudio/cVQMAudioEmanationModel3D.h"
#include "VQMAudio/cVQMAudioEmanationModel3DEffects.h"
#include "VQMAudio/cVQMAudioEmanationSnapshot.h"
#include "VQMAudio/cVQMAudioListener.h"
#include "VQMAudio/cVQMAudioSoundManager.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
// Whatever may change the view or the listener's heights.
constexpr uint32 kSnapshotMessages[] = {
    cVQMAudioListener::kMsgCityInitialised, cVQMAudioListener::kMsgCityClosing,
    cVQMAudioListener::kMsgExemplarChanged, cVQMAudioListener::kMsgViewRotatedOrZoomed,
    cVQMAudioListener::kMsgViewScrolled};

// The engine's tracks keep bare pointers to the model they were set up
// with, and a track may play on past the game audio's shutdown; so, like
// the engine's own, the game's models live as long as the program.
struct tGameModels
{
    // Must stay first: members are built in declaration order, and each model is given a reference
    // to it.
    cVQMAudioEmanationSnapshot snapshot;
    cVQMAudioEmanationModel2D model2D{snapshot};
    cVQMAudioEmanationModel3D model3D{snapshot};
    cVQMAudioEmanationModel3DEffects model3DEffects{snapshot};

    // In the order they start.
    cVQMAudioEmanationModel* models[3] = {&model2D, &model3D, &model3DEffects};
};

tGameModels& GameModels()
{
    // Built once, on first use. Because the static is a bare pointer, no destructor runs at
    // program exit.
    static tGameModels* const sModels = new tGameModels;
    return *sModels;
}
} // namespace

cVQMAudioSemManager::cVQMAudioSemManager() = default;

cVQMAudioSemManager::~cVQMAudioSemManager()
{
    // Shutdown returns at once when there is no engine, so an earlier explicit call does no harm.
    Shutdown();
}

cVQMAudioSemManager* cVQMAudioSemManager::FromFace(cIHBUnknown* face)
{
    // The casts check nothing: the face must be the cIHBMessageTarget2 one, since a pointer taken
    // through the event handler base would give a wrong address.
    return face ? static_cast<cVQMAudioSemManager*>(static_cast<cIHBMessageTarget2*>(face)) : nullptr;
}

cVQMAudioEmanationSnapshot& cVQMAudioSemManager::Snapshot()
{
    return GameModels().snapshot;
}

cVQMAudioEmanationModel& cVQMAudioSemManager::GameModel(uint32 id)
{
    tGameModels& models = GameModels();
    if (id == cVQMAudioEmanationModel3D::kID)
        return models.model3D;
    if (id == cVQMAudioEmanationModel3DEffects::kID)
        return models.model3DEffects;
    // Any other ID also gets the 2D model, so there is always a model to return.
    return models.model2D;
}

bool cVQMAudioSemManager::Init()
{
    return Init(JX::HM(), JX::SS(), JX::MS2());
}

bool cVQMAudioSemManager::Init(cICueMan* engine, cIHBSndSys* sounds, cIHBMessageServer2* messages)
{
    // A held engine means Init already ran. A second call does not try again but reports whether
    // the first got as far as installing; after a failure with an engine present, Shutdown has to
    // come before a new attempt.
    if (mpEngine)
        return mbInstalled;
    mpEngine = engine;
    if (!mpEngine || !KeepEngineModels())
        return false;
    mpSoundSystem = sounds;
    mpMessageServer = messages;
    // The snapshot is current before the engine can reach the models.
    RefreshSnapshot();
    // Needs mpSoundSystem set, because the volume is read under that system's lock.
    TakeMasterVolume();
    if (mpSoundSystem)
        mpSoundSystem->RegisterEventHandler(this);
    Subscribe(true);
    if (!StartGameModels())
        return false;
    InstallGameModels();
    return true;
}

bool cVQMAudioSemManager::KeepEngineModels()
{
    // Holding both lets RestoreEngineModels register the very same objects again after they were
    // removed from the engine.
    mpEngine2D = mpEngine->GetSem(cVQMAudioEmanationModel2D::kID);
    mpEngine3D = mpEngine->GetSem(cVQMAudioEmanationModel3D::kID);
    return mpEngine2D && mpEngine3D;
}

bool cVQMAudioSemManager::StartGameModels()
{
    for (cVQMAudioEmanationModel* model : GameModels().models)
    {
        if (!model->Init())
            return false;
        // Counts successes only: if the second model fails, the count is 1 and Shutdown stops just
        // the first.
        ++mStartedModels;
    }
    return true;
}

void cVQMAudioSemManager::InstallGameModels()
{
    tGameModels& models = GameModels();
    // The effects model replaces nothing, so no RemoveSem goes before it. The other two take over
    // an ID in use, which is freed first.
    mpEngine->RegisterSem(&models.model3DEffects);
    mpEngine->RemoveSem(cVQMAudioEmanationModel2D::kID);
    mpEngine->RegisterSem(&models.model2D);
    mpEngine->RemoveSem(cVQMAudioEmanationModel3D::kID);
    mpEngine->RegisterSem(&models.model3D);
    mbInstalled = true;
}

void cVQMAudioSemManager::RestoreEngineModels()
{
    mpEngine->RemoveSem(cVQMAudioEmanationModel2D::kID);
    mpEngine->RegisterSem(mpEngine2D);
    mpEngine->RemoveSem(cVQMAudioEmanationModel3D::kID);
    mpEngine->RegisterSem(mpEngine3D);
    // Nothing of the engine's was kept for this ID, so it is left empty.
    mpEngine->RemoveSem(cVQMAudioEmanationModel3DEffects::kID);
    mbInstalled = false;
}

bool cVQMAudioSemManager::Shutdown()
{
    if (!mpEngine)
        return true;
    // The engine gets its own models back before the game's are shut down, so it no longer finds a
    // stopped one by ID. After a failed Init nothing was installed and this is skipped.
    if (mbInstalled)
        RestoreEngineModels();
    for (int i = 0; i < mStartedModels; ++i)
        GameModels().models[i]->Shutdown();
    mStartedModels = 0;
    Subscribe(false);
    if (mpSoundSystem)
        mpSoundSystem->UnregisterEventHandler(this);
    // Let go only now, as the steps above still use them. A null mpEngine marks the manager as not
    // initialised, so Init may run again.
    mpSoundSystem = nullptr;
    mpMessageServer = nullptr;
    mpEngine2D = nullptr;
    mpEngine3D = nullptr;
    mpEngine = nullptr;
    return true;
}

void cVQMAudioSemManager::Subscribe(bool on)
{
    // The flag keeps the calls paired: no type is added twice, and none is removed that was not
    // added.
    if (!mpMessageServer || mbListening == on)
        return;
    for (uint32 type : kSnapshotMessages)
    {
        if (on)
            mpMessageServer->AddNotification(this, type);
        else
            mpMessageServer->RemoveNotification(this, type);
    }
    mbListening = on;
}

void cVQMAudioSemManager::RefreshSnapshot()
{
    cVQMAudioEmanationSnapshot& snapshot = Snapshot();
    const cIVQMViewUtilities* view = WL::ViewUtilities();
    // Without a view a default projection replaces the last one, so nothing of the old view
    // lingers.
    snapshot.SetView(view ? tVQMViewportProjection(*view) : tVQMViewportProjection());
    snapshot.SetNearDistance(cVQMAudioListener::afZoomDistances[cVQMAudioListenerTuning::kZoomLevels - 1]);
}

// The sound manager's volume changes only inside the sound system's lock.
void cVQMAudioSemManager::TakeMasterVolume()
{
    const cVQMAudioSoundManager* manager = SFX::SoundManager();
    if (!manager)
        return;
    // With no sound system there is no lock to take and the volume is read directly. The lock
    // covers the read alone; the snapshot is written after it is released.
    cIHBCriticalSection* lock = mpSoundSystem ? mpSoundSystem->GetCriticalSection() : nullptr;
    if (lock)
        lock->Lock();
    const int32 volume = manager->GetMasterVolume();
    if (lock)
        lock->Unlock();
    Snapshot().SetMasterVolume(volume);
}

bool cVQMAudioSemManager::DoMessage(cIHBMessage2* message)
{
    if (!message)
        return false;
    // Every subscribed message leads to the same full refresh, so the type is not looked at.
    RefreshSnapshot();
    return true;
}

bool cVQMAudioSemManager::DoEvent(cIHBSndEventStd* event)
{
    if (!event || event->GetEventId() != nVQMSoundEvent::kSetMasterVolume)
        return false;
    // Keeps the low 32 bits and reads them as signed, so a negative volume comes through intact.
    if (const cIHBMessage2Standard* data = event->AsMessage2Standard())
        Snapshot().SetMasterVolume(int32(uint32(data->GetData1())));
    return false;
}
