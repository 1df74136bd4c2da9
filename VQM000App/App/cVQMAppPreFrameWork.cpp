#include "VQM000App/App/cVQMApp.h"

#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/JaxellUnix/JXSleep.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Tools/HBTools/cHBToolsCOMDirector.h"
#include "Platform/Tools/MacPreferences.h"
#include "VQM000App/App/VQMAppSwitches.h"
#include "VQM000App/App/VQMRadioHost.h"
#include "VQM000App/App/cVQMCOMDirector.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQMAudio/Director/cVQMAudioCOMDirector.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/VQMAlerts.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <utility>

namespace
{
// With "Restart", how long and how often the lock is tried again.
constexpr uint32 kRestartWaitSeconds = 29;
constexpr uint32 kRestartRetryMilliseconds = 200;

// The game audio's director joins once a process, the first time a start
// has the audio on, and starts with every start that has it on.
void AddAudioDirector(cJXCOMDllDirector* root, cIHBCOM* registry)
{
    static const bool sAdded = (root->AddDirector(GetVQMAudioCOMDirector()), true);
    (void)sAdded;
    GetVQMAudioCOMDirector()->OnStart(registry);
}
} // namespace

bool cVQMApp::PreFrameWorkInit()
{
    VQMSetupFPU();
    VQMDisableOSMessageBoxAlerts();
    ApplyDebugLevelSwitch();
    FixFoldersFromModulePath();
    CreateRenderProperties();
    ReadPreferences();
    mStoredPreferences = *mpPreferences;
    ReadCommandLine();
    mPreferencesForThisRun = *mpPreferences;
    if (!TakeSingleInstanceLock())
        return false;
    AddCOMDirectors();
    AddSystemServices();
    PrepareGraphicsSystem();
    FixFoldersFromFileSystem();
    AddCodePlugins(cJXString());
    ApplyHBLogSwitch();
    ApplyHBShutdownLogSwitch();
    FindAndRegisterAllAvailableLanguages();
    DoPreferencesChanged(true);
    return true;
}

// Before the graphics rules fill it, and before anything reads it.
void cVQMApp::CreateRenderProperties()
{
    mpRenderProperties = new cVQMRenderProperties;
    WL::spRenderProperties = mpRenderProperties;
}

bool cVQMApp::TakeSingleInstanceLock()
{
    if (mSingleInstanceLock.TryLock() || VQMIsSwitchPresentInAnyForm("AllowMultipleInstances"))
        return true;
    if (!mSingleInstanceLock.GetError().empty())
    {
        // Not another copy: the user's folder is missing or closed to us.
        VQMAppLogError("The game cannot keep its settings",
                       cJXString(mSingleInstanceLock.GetError().c_str()));
        VQMAppLogFlushPending();
        return false;
    }
    if (VQMIsSwitchPresent("Restart"))
    {
        // The copy being replaced may still be on its way out.
        cJXTimer stopwatch(cJXTimer::kSeconds);
        stopwatch.Start();
        while (stopwatch.GetElapsedTime() <= kRestartWaitSeconds)
        {
            JXSleepMilliseconds(kRestartRetryMilliseconds);
            if (mSingleInstanceLock.TryLock())
                return true;
        }
    }
    mbFoundAnotherCopy = true;
    VQMAppLogNote("Another copy of the game is running; this one ends. Lock file",
                  cJXString(mSingleInstanceLock.GetPath().c_str()));
    // Start-up ends before the log service exists.
    VQMAppLogFlushPending();
    return false;
}

bool cVQMApp::AddCOMDirectors()
{
    cJXCOMDllDirector* root = JXGetCOMDllDirector();
    cIHBCOM* registry = root->ZADID();
    // The directors are process-wide: a second start in one process finds
    // the game's director in place already.
    static const bool sAdded = (root->AddDirector(VQMGetCOMDirector()), true);
    (void)sAdded;
    VQMGetCOMDirector()->OnStart(registry);
    VQMInstallRadioHost();
    if (mpPreferences->mAudio.mbAudioOn)
        AddAudioDirector(root, registry);
    AddDeveloperTools(root, registry);
    return true;
}

void cVQMApp::AddDeveloperTools(cJXCOMDllDirector* root, cIHBCOM* registry)
{
    // A process may start the game more than once, with the preference
    // changed between starts: the tools join and leave with it.
    static bool sAdded = false;
    cHBToolsCOMDirector* tools = cHBToolsCOMDirector::Get();
    if (!MacPreferences::GetBoolean("show-fps", false))
    {
        if (std::exchange(sAdded, false))
            root->RemoveDirector(tools);
        return;
    }
    if (!std::exchange(sAdded, true))
        root->AddDirector(tools);
    tools->OnStart(registry);
}

void cVQMApp::PrepareGraphicsSystem()
{
    cIHBGraphicSystem* graphics = JX::GS();
    cJXAutoRefCount<cIHBGraphicSystem2> graphics2;
    if (!graphics || !graphics->QueryInterface(cIHBGraphicSystem2::kIID, graphics2.AsPPVoidParam()))
        return;
    graphics2->DisableScreenBuffer();
    const tCursorMode cursorMode = GetCursorModeSwitch();
    graphics2->EnableCursorEmulation(cursorMode == kCursorEmulationOn);
    if (cursorMode == kCursorBlit && graphics2->IsPageFlippingEnabled())
        graphics2->EnablePageFlipping(false);
    const cHBDisplayMetrics screen = graphics->GetScreenMetrics();
    graphics->PreInitSetDesiredGameResolution(cHBDisplayMetrics{1024, 768, screen.bitDepth});
}
