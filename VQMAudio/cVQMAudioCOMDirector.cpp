/*
 * Ties the game's audio to the framework and owns its components from application start to
 * shutdown. OnStart hooks the director into the framework and starts the sound modules' directors.
 * PostAppInit applies the configuration, adds the radio, makes the components and only then
 * initialises them, since they may look for one another. PreAppShutdown stops and releases them.
 * SFX is told of the sound manager and the listener as soon as they are made, and must be told to
 * forget them before their references go.
 */
#include "VQMAudio/cVQMAudioCOMDirector.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBInitShutdown.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Sound/CueMan/cCueManCOMDirector.h"
#include "HBFrame/Sound/KorRadioD/cJXRadio.h"
#include "HBFrame/Sound/Tarnwell/cTarnwellCOMDirector.h"
#include "HBFrame/Sound/cHBSoundCOMDirector.h"
#include "HBFrame/Sound/cIHBSndEventHandler.h"
#include "Platform/Sound/HBSndSysMacCOMDirector.h"
#include "VQMAudio/SFX.h"
#include "VQMAudio/cIVQMAudioScapeManager.h"
#include "VQMAudio/cVQMAudioListener.h"
#include "VQMAudio/cVQMAudioSemManager.h"
#include "VQMAudio/cVQMAudioSoundManager.h"

namespace
{
constexpr uint32 kScapeManagerClassID = 0x29E2797F;
constexpr uint32 kScapeManagerIID = 0x29E39DB4;
constexpr uint32 kEventHandlerClassID = 0xBDB6171E;
constexpr uint32 kFireHandlerClassID = 0x69E500BC;
// Serves as both class ID and interface ID when the object is made.
constexpr uint32 kAmbienceManagerClassID = 0x6A12F51C;

// Success is judged by the pointer left in `into`, not by what GetClassObject returns.
template <class T> bool Create(cIHBCOM& registry, uint32 classID, uint32 iid, cJXAutoRefCount<T>& into)
{
    registry.GetClassObject(classID, iid, into.AsPPVoidParam());
    return into;
}

// Through the handler's start-and-stop face, which a handler may lack.
cJXAutoRefCount<cIHBInitShutdown> InitShutdownOf(cIHBSndEventHandler* handler)
{
    cJXAutoRefCount<cIHBInitShutdown> phases;
    if (handler)
        handler->QueryInterface(cIHBInitShutdown::kIID, phases.AsPPVoidParam());
    return phases;
}

// A null handler, or one without the start-and-stop face, counts as started here. A handler that
// could not be made has already turned the result of CreateComponents false.
bool InitHandler(cIHBSndEventHandler* handler)
{
    cJXAutoRefCount<cIHBInitShutdown> phases = InitShutdownOf(handler);
    return !phases || phases->Init();
}
} // namespace

// In the order they start: the sound system's before its platform back
// end's, the sequencing engine's after both, the score player's last.
std::span<cJXCOMDllDirector* const> cVQMAudioCOMDirector::ChildDirectors()
{
    // Static, so the span handed out stays valid after the return; the getters run once, on the
    // first call.
    static cJXCOMDllDirector* const sChildren[] = {GetHBSoundCOMDirector(), GetHBSndSysMacCOMDirector(),
                                                   GetCueManCOMDirector(), GetTarnwellCOMDirector()};
    return sChildren;
}

cVQMAudioCOMDirector::cVQMAudioCOMDirector(std::span<const VQMClassTableEntry> table,
                                           ConfigurationStep configure)
    : cVQMClassTableCOMDirector(table), mConfigure(configure)
{
}

cVQMAudioCOMDirector::~cVQMAudioCOMDirector()
{
    // Matters when the director goes without PreAppShutdown having run. Members are destroyed
    // after this body, so SFX forgets both objects while their references are still held.
    if (mpSoundManager)
        SFX::SetSoundManager(nullptr);
    if (mListener)
        SFX::SetListener(nullptr);
}

bool cVQMAudioCOMDirector::OnStart(cIHBCOM* registry)
{
    // Without a registry or a framework there is no hook, yet the child directors are still
    // started below.
    if (cIHBFrameWork* framework = registry ? registry->FrameWork() : nullptr)
        framework->AddHook(this);
    StartChildDirectors(registry);
    return true;
}

void cVQMAudioCOMDirector::StartChildDirectors(cIHBCOM* registry)
{
    // They join the framework's director once a process, as the game's own
    // director's children do; a later start of the game starts them again.
    static const bool sAdded = []
    {
        for (cJXCOMDllDirector* child : ChildDirectors())
            JXGetCOMDllDirector()->AddDirector(child);
        return true;
    }();
    (void)sAdded;
    for (cJXCOMDllDirector* child : ChildDirectors())
        child->OnStart(registry);
}

bool cVQMAudioCOMDirector::PostAppInit()
{
    cIHBCOM* registry = ZADID();
    // A failed configuration ends the start here, before even the radio is made.
    if (!registry || !mConfigure || !mConfigure())
        return false;
    // Every step runs whatever the earlier ones gave.
    const bool radio = AddRadio(*registry);
    const bool created = CreateComponents(*registry);
    const bool started = InitComponents();
    return radio && created && started;
}

bool cVQMAudioCOMDirector::AddRadio(cIHBCOM& registry)
{
    cJXAutoRefCount<cIHBSystemService> radio;
    cIHBFrameWork* framework = registry.FrameWork();
    // The tests run left to right, so the framework is handed only a radio that was made and has
    // initialised.
    if (!framework || !Create(registry, cJXRadio::kCLSID, cIHBSystemService::kIID, radio) || !radio->Init())
        return false;
    return framework->AddSystemService(radio);
}

bool cVQMAudioCOMDirector::CreateComponents(cIHBCOM& registry)
{
    // Each result is folded in with &=, which still evaluates its right side after a failure, so
    // one class that cannot be made does not keep the others from being tried.
    bool created = Create(registry, cVQMAudioSemManager::kClassID, cVQMAudioSemManager::kIID, mSemManager);
    created &= Create(registry, kScapeManagerClassID, kScapeManagerIID, mScapeManager);
    created &= Create(registry, kEventHandlerClassID, cIHBSndEventHandler::kIID, mEventHandler);
    created &= Create(registry, kFireHandlerClassID, cIHBSndEventHandler::kIID, mFireHandler);
    created &= Create(registry, kAmbienceManagerClassID, kAmbienceManagerClassID, mAmbienceManager);
    // The sound manager answers its own ID with its event handler face.
    if (Create(registry, cVQMAudioSoundManager::kClassID, cVQMAudioSoundManager::kIID, mSoundManagerHandler))
    {
        // A plain pointer for calls on the class itself; the counted handler beside it is what
        // keeps the object alive. The cast relies on the class answering kIID with its
        // cIHBSndEventHandler face.
        mpSoundManager = static_cast<cVQMAudioSoundManager*>(mSoundManagerHandler.operator->());
        // Done before InitComponents because an emanation model fetches its sound manager from SFX
        // in Init and fails without one.
        SFX::SetSoundManager(mpSoundManager);
    }
    else
        created = false;
    if (Create(registry, cVQMAudioListener::kClassID, cIVQMAudioListener::kIID, mListener))
        SFX::SetListener(mListener);
    else
        created = false;
    return created;
}

bool cVQMAudioCOMDirector::InitComponents()
{
    // A component that was not made counts as not started, and the steps after it still run.
    bool started = mScapeManager && mScapeManager->Init();
    // Waits for: the ambience manager (`cVQMAudioAmbienceManager`)
    started &= mpSoundManager && mpSoundManager->Init();
    started &= mListener && static_cast<cVQMAudioListener*>(mListener.operator->())->Init();
    cVQMAudioSemManager* semManager = cVQMAudioSemManager::FromFace(mSemManager);
    started &= semManager && semManager->Init();
    started &= InitHandler(mEventHandler);
    started &= InitHandler(mFireHandler);
    return started;
}

// Takes the components in the reverse of the order in which InitComponents starts them. A new
// component needs its place in both.
bool cVQMAudioCOMDirector::PreAppShutdown()
{
    // The handlers stop reacting to the game before the sounds they started
    // stop.
    ShutdownHandler(mFireHandler);
    ShutdownHandler(mEventHandler);
    if (cVQMAudioSemManager* semManager = cVQMAudioSemManager::FromFace(mSemManager))
        semManager->Shutdown();
    mSemManager = nullptr;
    ShutdownListener();
    ShutdownSoundManager();
    // Waits for: the ambience manager (`cVQMAudioAmbienceManager`)
    mAmbienceManager = nullptr;
    if (mScapeManager)
        mScapeManager->Shutdown();
    mScapeManager = nullptr;
    return true;
}

void cVQMAudioCOMDirector::ShutdownHandler(cJXAutoRefCount<cIHBSndEventHandler>& handler)
{
    // Without the start-and-stop face there is nothing to call, but the reference is dropped all
    // the same.
    if (cJXAutoRefCount<cIHBInitShutdown> phases = InitShutdownOf(handler))
        phases->Shutdown();
    handler = nullptr;
}

void cVQMAudioCOMDirector::ShutdownListener()
{
    if (!mListener)
        return;
    // The listener takes back its message notifications first, while the object is still held and
    // SFX still knows it.
    static_cast<cVQMAudioListener*>(mListener.operator->())->Shutdown();
    SFX::SetListener(nullptr);
    mListener = nullptr;
}

void cVQMAudioCOMDirector::ShutdownSoundManager()
{
    if (!mpSoundManager)
        return;
    // The plain pointer owns nothing, so it is cleared before the handler reference, whose release
    // may destroy the manager.
    mpSoundManager->Shutdown();
    SFX::SetSoundManager(nullptr);
    mpSoundManager = nullptr;
    mSoundManagerHandler = nullptr;
}

cVQMAudioCOMDirector* GetVQMAudioCOMDirector()
{
    // Uses the default class table and configuration step; it lives until the process ends.
    static cVQMAudioCOMDirector sDirector;
    return &sDirector;
}
