/*
 * Gives out the objects and settings the game shares, sends the application's messages and does
 * its periodic work in idle time. OnIdle runs the once-a-second jobs from timers the constructor
 * started, then lets PaceFrames decide on every pass whether drawing stays paused. Messages are
 * built by NewMessage and leave through Deliver, which drops them without a server. Two flags
 * carry state between calls: mbGamePausedByFocusLoss links the focus handling to the sleep in
 * OnIdle, and mbQuietPassPaused records a drawing pause that PaceFrames took and EndQuietPass
 * gives back.
 */
#include "VQM000App/App/cVQMApp.h"

#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cIVQMFeatureManager.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/JaxellUnix/JXSleep.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Net/JXNetwork/cJXNetCommandGenerator.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"
#include "KZLua/cIKZLua.h"
#include "VQM000App/App/cVQMMissingPluginDataReporter.h"
#include "VQM000App/App/cWinVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/CityView/Panel/cVQMToolTipManager.h"
#include "VQM000App/Glyphs/cVQMGlyphTextureManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMConfigRuleManager.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMLib/Commands/cHBCommandSystemSupport.h"
#include "VQMLib/Drawing/cIVQMGlyphTextureManager.h"
#include "VQMLib/Properties/cIKZStringDetokenizer.h"
#include "VQMLib/Windows/VQMGamePause.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"

#include <algorithm>

namespace
{
constexpr const char* kProductName = "Quellmark 4";

// Drains one message server: stops when its queue is empty, after the
// maximum number of passes, or once past the minimum when time is up.
cJXMessage2Standard* NewMessage(uint32 type)
{
    // No reference is taken here; each caller puts the result straight into a cJXAutoRefCount,
    // which releases it when the caller returns.
    auto* message = new cJXMessage2Standard;
    message->SetType(type);
    return message;
}

template <class Server>
void Pump(Server* server, uint32 minimumPasses, uint32 maximumPasses, uint32 milliseconds)
{
    if (!server)
        return;
    cJXTimer stopwatch(cJXTimer::kMilliseconds);
    stopwatch.Start();
    for (uint32 pass = 0; pass < maximumPasses; ++pass)
    {
        if (server->GetMessageQueueSize() == 0)
            break;
        server->OnTick(0);
        // The clock is read only between ticks, so one long tick can overrun the limit. With a
        // minimum of 2 the time can first end the loop at pass index 3, after the fourth tick; an
        // empty queue ends it sooner.
        if (pass > minimumPasses && stopwatch.GetElapsedTime() > milliseconds)
            break;
    }
}
} // namespace

cVQMApp::cVQMApp() : cHBApp(kProductName), mpPreferences(std::make_unique<VQMPreferences>())
{
    // OnIdle only compares and restarts these timers, so they must be running before its first
    // pass.
    mPreferenceSaveTimer.Start();
    mGarbageCollectionTimer.Start();
    mOnceASecondTimer.Start();
    mUserInputTimer.Start();
    mIdleMessageTimer.Start();
    WL::OnAppCreate(this);
}

cVQMApp::~cVQMApp()
{
    WL::OnAppDestroy(this);
}

bool cVQMApp::QueryInterface(uint32 iid, void** out)
{
    // The bases lie at different addresses inside the object, so each ID needs its own cast before
    // the pointer becomes a void*. Storing this directly would give callers the wrong face.
    void* face = nullptr;
    switch (iid)
    {
    case cIHBMessageTarget::kIID:
    case kIIDMessageTargetAlias:
        face = static_cast<cIHBMessageTarget*>(this);
        break;
    case cIHBMessageTarget2::kIID:
        face = static_cast<cIHBMessageTarget2*>(this);
        break;
    case cIVQMApp::kIID:
        face = static_cast<cIVQMApp*>(this);
        break;
    case cIHBWinMessageFilter::kIID:
        face = static_cast<cIHBWinMessageFilter*>(this);
        break;
    default:
        return cHBApp::QueryInterface(iid, out);
    }
    *out = face;
    // The reference belongs to the caller, who must release it.
    AddRef();
    return true;
}

// AddRef and Release are declared by several bases. These overrides send calls through any of
// those faces to the counting of cHBApp.
uint32 cVQMApp::AddRef()
{
    return cHBApp::AddRef();
}

uint32 cVQMApp::Release()
{
    return cHBApp::Release();
}

bool cVQMApp::OnTick(uint32)
{
    return true;
}

void cVQMApp::ShutdownWinCtrlMgr() {}

bool cVQMApp::GetDebugFunctionalityEnabled() const
{
    return mbDebugFunctionalityEnabled;
}

void cVQMApp::SetDebugFunctionalityEnabled(bool enabled)
{
    mbDebugFunctionalityEnabled = enabled;
}

bool cVQMApp::GetPopupDialogsEnabled() const
{
    return mbPopupDialogsEnabled;
}

void cVQMApp::SetPopupDialogsEnabled(bool enabled)
{
    mbPopupDialogsEnabled = enabled;
}

int32 cVQMApp::GetAppState() const
{
    return mAppState;
}

bool cVQMApp::GetAppName(cIHBString& out)
{
    out.Copy(mAppName);
    return true;
}

cIHBWin* cVQMApp::GetMainWindow()
{
    return mpMainWindow;
}

cIVQMGameWindow* cVQMApp::GetGameWindow()
{
    return mpWinVQMApp;
}

cIVQMFeatureManager* cVQMApp::GetFeatureManager()
{
    return mpFeatureManager;
}

cIHBCheatCodeManager* cVQMApp::GetCheatCodeManager()
{
    return mpCheatCodeManager;
}

cIVQMNation* cVQMApp::GetNation()
{
    return mpNation;
}

cIVQMRegion* cVQMApp::GetRegion()
{
    return mpNation ? mpNation->GetActiveRegion() : nullptr;
}

// The caller receives a reference of its own and must release it; null comes back without one when
// no regional city is held.
cIVQMRegionalCity* cVQMApp::GetRegionalCity()
{
    cIVQMRegionalCity* regionalCity = mpRegionalCity;
    if (regionalCity)
        regionalCity->AddRef();
    return regionalCity;
}

cIVQMCity* cVQMApp::GetCity()
{
    return mpCity;
}

VQMPreferences* cVQMApp::GetPreferences()
{
    return mpPreferences.get();
}

VQMNewCitySpecification* cVQMApp::GetNewCitySpecification()
{
    return &mNewCitySpecification;
}

cIHBWin* cVQMApp::GetDebugConsole()
{
    return mpDebugConsole;
}

cIHBPictavoFactory* cVQMApp::GetPictavoFactory()
{
    return mpPictavoFactory;
}

cIKZStringDetokenizer* cVQMApp::GetStringDetokenizer()
{
    return mpStringDetokenizer;
}

cIWLWinLocationSaver* cVQMApp::GetWinLocationSaver()
{
    return mpWinLocationSaver;
}

cIVQMRenderProperties* cVQMApp::GetRenderProperties()
{
    return mpRenderProperties;
}

cIVQMGlyphTextureManager* cVQMApp::GetGlyphTextureManager()
{
    return mpGlyphTextureManager;
}

cIKZLua* cVQMApp::GetLuaInterpreter()
{
    return mpLua;
}

cVQMTutorialRegistry* cVQMApp::GetTutorialRegistry()
{
    return &mTutorialRegistry;
}

bool cVQMApp::IsRunFirstTimeAfterInstall() const
{
    return mbRunFirstTimeAfterInstall;
}

bool cVQMApp::RegisterShutdownCallbackFunction(bool (*function)(void*), void* data)
{
    // Duplicates are kept: a pair registered twice is called twice and takes two calls to
    // unregister.
    mShutdownCallbacks.push_back({function, data});
    return true;
}

bool cVQMApp::UnregisterShutdownCallbackFunction(bool (*function)(void*), void* data)
{
    // Function and data must both match, so one function can serve several objects and each can
    // withdraw its own entry.
    auto found = std::find_if(mShutdownCallbacks.begin(), mShutdownCallbacks.end(),
                              [&](const ShutdownCallbackData& entry)
                              { return entry.mpFunction == function && entry.mpData == data; });
    if (found == mShutdownCallbacks.end())
        return false;
    mShutdownCallbacks.erase(found);
    return true;
}

void cVQMApp::RunShutdownCallbacks()
{
    // Over a copy, so that a callback may unregister itself or another one.
    const std::vector<ShutdownCallbackData> callbacks = std::move(mShutdownCallbacks);
    // A vector that was moved from has no guaranteed contents, hence the explicit clear. A
    // callback registered during the run lands in this emptied list and is not called by the loop
    // below.
    mShutdownCallbacks.clear();
    for (const ShutdownCallbackData& entry : callbacks)
        entry.mpFunction(entry.mpData);
}

void cVQMApp::EnableFullGamePauseOnAppFocusLoss(bool on)
{
    // Preference and live flag are set together because GainLoseFocus looks only at the flag.
    mpPreferences->mApp.mbFullGamePauseOnAppFocusLoss = on;
    mbFullGamePauseOnAppFocusLoss = on;
}

void cVQMApp::GainLoseFocus(bool gained)
{
    // The wanted pause state is !gained, and only a difference from the present state acts: a loss
    // while running pauses, a gain while paused resumes, and a second loss in a row does nothing.
    if (mbFullGamePauseOnAppFocusLoss && !gained != mbGamePausedByFocusLoss)
        FullGamePause(!gained);
}

void cVQMApp::FullGamePause(bool pause)
{
    // Repeated requests stop here, so the calls to VQMGamePause strictly alternate between pausing
    // and resuming.
    if (pause == mbGamePausedByFocusLoss)
        return;
    mbGamePausedByFocusLoss = pause;
    VQMGamePause(pause, true, true, true, true);
}

void cVQMApp::RunMessageServerPump(uint32 minimumPasses, uint32 maximumPasses, uint32 milliseconds)
{
    Pump(WL::spMS, minimumPasses, maximumPasses, milliseconds);
}

void cVQMApp::RunMessageServer2Pump(uint32 minimumPasses, uint32 maximumPasses, uint32 milliseconds)
{
    Pump(WL::spMS2, minimumPasses, maximumPasses, milliseconds);
}

void cVQMApp::Deliver(cJXMessage2Standard* message, bool post)
{
    // The accessor is filled only half-way through the application's start,
    // while messages are sent from its beginning.
    cIHBMessageServer2* server = WL::spMS2 ? WL::spMS2 : JX::MS2();
    if (!server)
        return;
    if (post)
        server->MessagePost(message, false);
    else
        server->MessageSend(message);
}

void cVQMApp::PostVQMAppMessage(uint32 type, bool post)
{
    // Converted to cIVQMApp first because the first pointer loses its type: a receiver must read
    // it back as exactly this interface. It also settles which base supplies the cIHBUnknown face.
    cIVQMApp* app = this;
    cJXAutoRefCount<cJXMessage2Standard> message(NewMessage(type));
    message->SetVoid1(app);
    message->SetIHBUnknown(app);
    Deliver(message, post);
}

void cVQMApp::PostCityMessage(cIVQMCity* city, uint32 type, uint32 data2, uint32 data3, bool post)
{
    cJXAutoRefCount<cJXMessage2Standard> message(NewMessage(type));
    message->SetVoid1(city);
    message->SetIHBUnknown(city);
    message->SetData2(data2);
    message->SetData3(data3);
    Deliver(message, post);
}

void cVQMApp::PostMessage2(uint32 type)
{
    cJXAutoRefCount<cJXMessage2Standard> message(NewMessage(type));
    Deliver(message, true);
}

void cVQMApp::PostIdleMessage(uint32 idleSeconds)
{
    cJXAutoRefCount<cJXMessage2Standard> message(NewMessage(kMsgIdleProcessing));
    message->SetData1(idleSeconds);
    Deliver(message, true);
}

bool cVQMApp::OnIdle(uint32)
{
    if (mOnceASecondTimer.GetElapsedTime() > 1000)
    {
        mOnceASecondTimer.Restart();
        // An idle message at least every 300 s; else after the threshold
        // without input, then every repeat interval while none comes.
        bool idle = true;
        uint32 idleSeconds = 60;
        // Every idle message restarts this timer, so 300 s pass only when input keeps putting the
        // message off. That message reports the fixed 60 s, and the input count starts afresh.
        if (mIdleMessageTimer.GetElapsedTime() >= 300)
            mUserInputTimer.Restart();
        else
        {
            idleSeconds = mUserInputTimer.GetElapsedTime();
            idle = idleSeconds > uint32(mIdleThresholdSeconds);
            if (idle)
            {
                // Reads the threshold less the repeat interval from now on.
                mUserInputTimer.Restart();
                // With a threshold of 30 and a repeat of 5 the first message goes out at 31 s; the
                // timer then reads 25 and passes 30 again about 6 s later. The repeat must not
                // exceed the threshold, since a negative difference would turn into a huge
                // unsigned time.
                mUserInputTimer.SetElapsedTime(
                    static_cast<unsigned long long>(mIdleThresholdSeconds - mIdleRepeatSeconds));
            }
        }
        if (idle)
        {
            mIdleMessageTimer.Restart();
            PostIdleMessage(idleSeconds);
        }
        if (mPreferenceSaveTimer.GetElapsedTime() > mPreferenceSaveMinutes)
        {
            mPreferenceSaveTimer.Restart();
            SavePreferences();
        }
        if (mGarbageCollectionTimer.GetElapsedTime() > mGarbageCollectionMinutes)
        {
            mGarbageCollectionTimer.Restart();
            if (WL::spRM)
                WL::spRM->ForceGarbageCollection();
        }
    }
    // Outside the once-a-second block, as frames need a decision on every idle pass.
    PaceFrames();
    // Holds the loop to about four idle passes a second while the game is paused in the
    // background, leaving the processor to other programs.
    if (mbGamePausedByFocusLoss)
        JXSleepMilliseconds(250);
    return true;
}

// An unchanged city costs little: while it rests, the passes leave the
// screen as it is and a frame of the rest rate is drawn from here. Idle
// passes come only every few passes, so that frame is drawn here rather
// than left to the passes that follow.
void cVQMApp::PaceFrames()
{
    cIHBGraphicSystem* graphics = JX::GS();
    if (!graphics)
        return;
    // Without a renderer nothing can change on screen, so that counts as rest.
    const bool atRest = !WL::spRenderer || WL::spRenderer->IsAtRest();
    const bool skip = mQuietFrames.MaySkipFrame(atRest, cVQMQuietFrames::tClock::now());
    // Pausing only when the flag is clear keeps pause and unpause calls paired; when drawing is
    // neither skipped nor paused, both branches are passed over and frames run normally.
    if (skip && !mbQuietPassPaused)
    {
        graphics->PauseDraw();
        mbQuietPassPaused = true;
    }
    else if (!skip && mbQuietPassPaused)
    {
        // Drawing has to be released before the Draw below. If the city has begun to move, it
        // stays released and the ordinary passes take over.
        graphics->UnpauseDraw();
        if (!atRest)
        {
            mbQuietPassPaused = false;
            return;
        }
        graphics->Draw();
        // Paused again right after the single frame, so mbQuietPassPaused rightly stays true.
        graphics->PauseDraw();
    }
}

void cVQMApp::EndQuietPass()
{
    cIHBGraphicSystem* graphics = JX::GS();
    // Only a pause taken by PaceFrames is undone, so a second call, or one outside a quiet pass,
    // leaves the graphics system alone.
    if (mbQuietPassPaused && graphics)
        graphics->UnpauseDraw();
    mbQuietPassPaused = false;
}
