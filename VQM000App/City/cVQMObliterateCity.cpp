/*
 * Sets up and tears down the city's destruction and feeds it its events. Init reads the tuning,
 * takes the capture and the city's services, then registers for animation ticks and for the
 * finale's finish message. DoMessage turns those two messages into DoAnimationTick and
 * GoToEndState, which move the state on. Shutdown gives back what Init took, and both test
 * IsInitialized, so a repeated call changes nothing. The tuning sits in statics shared by all
 * instances.
 */
#include "VQM000App/City/cVQMObliterateCity.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/App/VQMTuningExemplar.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/City/cVQMObliterateOccupantFilter.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAutomata/Managers/cIVQMCitySituationManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <cmath>

int32 cVQMObliterateCity::kClusterWindowWidth = 8;
cVQMResponseCurve cVQMObliterateCity::kNumClustersVsTime;
float cVQMObliterateCity::kMaxSecsBeforeTotalBlowUp = 0.0f;
uint32 cVQMObliterateCity::kSmokeScreenFormationTime = 250000;
bool cVQMObliterateCity::sbStaticInitDone = false;

cVQMObliterateCity::cVQMObliterateCity()
{
    SetID(kControlID);
    SetCursorID(kCursorID);
}

cVQMObliterateCity::~cVQMObliterateCity()
{
    if (IsInitialized())
        Shutdown();
}

bool cVQMObliterateCity::QueryInterface(uint32 iid, void** out)
{
    // The message target is a second base that the control's own lookup is not asked about, so it
    // is answered here. The reference added below belongs to the caller.
    if (iid != cIHBMessageTarget2::kIID)
        return cVQMViewInputControl::QueryInterface(iid, out);
    *out = static_cast<cIHBMessageTarget2*>(this);
    AddRef();
    return true;
}

uint32 cVQMObliterateCity::AddRef()
{
    // Both bases share the control's one reference count, whichever interface the caller holds.
    return cVQMViewInputControl::AddRef();
}

uint32 cVQMObliterateCity::Release()
{
    return cVQMViewInputControl::Release();
}

void cVQMObliterateCity::StaticInit()
{
    // The flag keeps later controls from reading the tuning again; StaticShutdown clears it, so an
    // Init after that reads afresh.
    if (sbStaticInitDone)
        return;
    sbStaticInitDone = true;
    if (cIVQMApp* app = WL::spVQM)
        app->RegisterShutdownCallbackFunction(&cVQMObliterateCity::StaticShutdown, nullptr);
    ReadTuning();
}

bool cVQMObliterateCity::StaticShutdown(void*)
{
    if (!sbStaticInitDone)
        return true;
    sbStaticInitDone = false;
    if (cIVQMApp* app = WL::spVQM)
        app->UnregisterShutdownCallbackFunction(&cVQMObliterateCity::StaticShutdown, nullptr);
    return true;
}

void cVQMObliterateCity::ReadTuning()
{
    // Defaults go in first, so a property absent from the exemplar leaves a usable value. Without
    // a curve the time limit stays 0 and the first tick goes straight to the smoke screen.
    kClusterWindowWidth = 8;
    kNumClustersVsTime = {};
    kMaxSecsBeforeTotalBlowUp = 0.0f;
    kSmokeScreenFormationTime = 250000;
    VQMReadTuningExemplar(
        WL::spRM, kTuningGroup, kTuningInstance,
        [](const cIKZPropertyHolder* holder)
        {
            cKZPropertyHelp::GetPropertyValue(holder, kClusterWindowWidthProperty, kClusterWindowWidth);
            std::vector<float> numbers;
            if (cKZPropertyHelp::GetPropertyValue(holder, kNumClustersVsTimeProperty, numbers))
            {
                std::vector<VQMPoint<float>> points;
                // The numbers are pairs of seconds and blocks removed by then. An odd one at the
                // end is dropped: five numbers give two points.
                for (size_t i = 0; i + 1 < numbers.size(); i += 2)
                    points.push_back({numbers[i], numbers[i + 1]});
                kNumClustersVsTime.SetResponseCurveData(points);
                kMaxSecsBeforeTotalBlowUp = 0.0f;
                // The curve's last input ends the block removal: points (0, 0) and (10, 40) give a
                // limit of 10 seconds.
                kNumClustersVsTime.GetMaxInputValue(kMaxSecsBeforeTotalBlowUp);
            }
            float seconds = 0.0f;
            if (cKZPropertyHelp::GetPropertyValue(holder, kSmokeScreenFormationTimeProperty, seconds))
                kSmokeScreenFormationTime = uint32(std::clamp(seconds * 1000000.0f, 0.0f, 4294967040.0f));
        });
}

bool cVQMObliterateCity::Init()
{
    if (IsInitialized())
        return true;
    StaticInit();
    // Nothing has been taken from the city yet, so a failure here can return without undoing
    // anything.
    if (!cVQMViewInputControl::Init())
        return false;
    SetCapture();
    cIVQMCity* city = WL::spCity;
    if (city)
        city->DisableSave();
    mpFilter = new cVQMObliterateOccupantFilter;
    // These are the highest cell indices, not counts: 64 cells give 63. A city with no cells gives
    // -1, which ObliterateCellRect turns away as an empty rectangle.
    mMaxCellX = city ? city->CellCountX() - 1 : 0;
    mMaxCellZ = city ? city->CellCountZ() - 1 : 0;
    mCityRect = {0, 0, mMaxCellX, mMaxCellZ};
    TakeCityServices();
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->AddTickableObject(this, kTickPriority);
    ResetBlockIterator();
    if (WL::spMS2)
        WL::spMS2->AddNotification(this, kMsgFinaleFinished);
    mElapsedTime = 0;
    mState = kStateIsolatedRemoval;
    mBlocksDone = 0;
    mQuietBlocks = 0;
    HideSituationIndicator();
    VQMPostMessage2(kMsgObliterationAudio, 1, 0, 0, 0, nullptr);
    VQMPostMessage2(kMsgObliterationStarted, 0, 0, 0, 0, nullptr);
    return true;
}

void cVQMObliterateCity::TakeCityServices()
{
    cIVQMCity* city = WL::spCity;
    if (!city)
        return;
    // Shutdown calls HiddenResume to match this pause.
    if (cIVQMSimulator* simulator = city->GetSimulator())
        simulator->HiddenPause();
    mpDemolition = city->GetDemolitionUtility();
    mpOccupantManager = city->GetOccupantManager();
    mpZoneManager = city->GetZoneManager();
}

void cVQMObliterateCity::ResetBlockIterator()
{
    const int32 width = ClusterWidth();
    cJXRect blocks;
    // The last block is the one holding the last cell: cell 63 at width 8 gives block 7. A partly
    // filled block at the edge is included and later clipped by BlockCells.
    blocks.right = std::max<int32>(mMaxCellX / width, 0);
    blocks.bottom = std::max<int32>(mMaxCellZ / width, 0);
    mBlocks.SetRect(blocks);
    mBlocks.SetStrideMode(false);
    mBlocks.Reset(true);
}

void cVQMObliterateCity::HideSituationIndicator()
{
    cIVQMCitySituationManager* situations = WL::spCity ? WL::spCity->GetCitySituationManager() : nullptr;
    if (!situations)
        return;
    // The old visibility is kept because the indicator may already have been hidden, and
    // RestoreSituationIndicator must not show it then.
    mbSavedCSIVisible = situations->GetCSIVisible();
    situations->SetCSIVisible(false);
}

void cVQMObliterateCity::RestoreSituationIndicator()
{
    if (cIVQMCitySituationManager* situations = WL::spCity ? WL::spCity->GetCitySituationManager() : nullptr)
        situations->SetCSIVisible(mbSavedCSIVisible);
}

bool cVQMObliterateCity::Shutdown()
{
    if (!IsInitialized())
        return true;
    if (WL::spMS2)
        WL::spMS2->RemoveNotification(this, kMsgFinaleFinished);
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->RemoveTickableObject(this, kTickPriority);
    // This also clears mpFinaleEffect, so DoMessage would ignore a finish message that still
    // arrived.
    ReleaseFinaleEffect(true);
    mpZoneManager = nullptr;
    mpOccupantManager = nullptr;
    mpDemolition = nullptr;
    cIVQMCity* city = WL::spCity;
    if (cIVQMSimulator* simulator = city ? city->GetSimulator() : nullptr)
        simulator->HiddenResume();
    mpFilter = nullptr;
    if (city)
        city->EnableSave();
    RestoreSituationIndicator();
    ReleaseCapture();
    return cVQMViewInputControl::Shutdown();
}

bool cVQMObliterateCity::OnKeyDown(uint32 key, uint32)
{
    // Escape leaves mState as it is and bypasses GoToEndState, the one place that posts
    // kMsgCityObliterated.
    if (key == kEscapeKey)
        EndInput();
    return true;
}

bool cVQMObliterateCity::OnMouseDownL(int32, int32, uint32)
{
    return true;
}

bool cVQMObliterateCity::OnMouseUpL(int32, int32, uint32)
{
    return true;
}

bool cVQMObliterateCity::OnMouseMove(int32, int32, uint32)
{
    return true;
}

bool cVQMObliterateCity::DoMessage(cIHBMessage2* message)
{
    if (!message)
        return true;
    // Ending the input may make the view drop its reference to this control.
    const cJXAutoRefCount<cVQMObliterateCity> keepAlive(this);
    switch (message->GetType())
    {
    case kMsgAnimationTick:
        // The second data field carries the microseconds since the last tick, which the states add
        // up.
        DoAnimationTick(uint32(static_cast<cIHBMessage2Standard*>(message)->GetData2()));
        break;
    case kMsgFinaleFinished:
        // A null effect means the finale was already released, for example after its time ran out,
        // so a late finish message must not end the sequence again.
        if (mpFinaleEffect)
        {
            ReleaseFinaleEffect(false);
            GoToEndState();
        }
        break;
    default:
        break;
    }
    return true;
}
