#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DCamera.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Models/cVQMModelMaker.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMUI/Screens/cVQMProgressScreen.h"

#include <deque>
#include <map>

class cIHBMessage2;
class cIHBMessage2Standard;
class cIHBPersistDBSegment;
class cIHBString;
class cIVQMDBSegmentIStream;
class cIVQM24HourClock;
class cIVQMViewHost;
class cJXAutoMsg2Notification;
class cJXVariant;
class cVQMRealisticOccupantFilter;

// The open city in the view: the view's components (camera, camera control,
// renderer, animation ticks, model maker, simulator and view filter), the
// city's set-up and take-down in the view with its progress screen, the
// city's messages, the global effect triggers and the view's record in the
// city's save.
class cVQMViewCityLink
{
public:
    static constexpr uint32 kGlobalEffectTriggerMessage = 0xAA375FE8;
    // Sent around a change of the view filter.
    static constexpr uint32 kViewFilterChangingMessage = 0x06CDB65A;
    static constexpr uint32 kViewFilterChangedMessage = 0x06CDB65B;
    static constexpr uint32 kProgressCaptionGroup = 0x6A231EAA;
    static constexpr uint32 kNewCityCaptionID = 0xAA76563A;
    static constexpr uint32 kLoadedCityCaptionID = 0xAA765647;

    explicit cVQMViewCityLink(cIVQMViewHost& host) : mHost(host) {}

    // The city set-up hands the view its components; null clears one.
    void SetViewComponents(cQ3DCamera* camera, cVQMCameraControl* cameraControl, cIVQM3DRender* renderer,
                           cIVQMAnimationTickManager* tickManager);
    void TakeDownViewComponents();
    cIVQM3DRender* GetRenderer() const { return mpRenderer; }
    cVQMModelMaker* GetModelMaker() const { return mpModelMaker; }
    cIVQMSimulator* GetSimulator() const { return mpSimulator; }
    cQ3DCamera* GetCamera() const { return mpCamera; }
    cIVQMAnimationTickManager* GetAnimationTickManager() const { return mpAnimationTickManager; }
    cIVQMOccupantFilter* GetViewFilter() const { return mpViewFilter; }
    void SetViewFilter(cIVQMOccupantFilter* filter) { mpViewFilter = filter; }
    // The camera control handed over, else the renderer's.
    cVQMCameraControl* CameraControl();
    // Everything shown: inactive lots' textures, group 5001 and all props.
    static cJXAutoRefCount<cVQMRealisticOccupantFilter> MakeRealisticFilter();

    // The city's set-up in the view: components made once and kept for
    // later cities, then the interface around the view.
    bool DoPreCityInit();
    bool DoPostCityInit();
    void AimAtTheNewGround(cVQMCameraControl& control);
    void DoCityEstablished();
    void DoCityObliterated();
    void UpdateCityName();
    const cJXString& GetCityNameCaption() const { return mCityName; }
    void SetViewLive(bool live) { mbViewLive = live; }
    bool IsViewLive() const { return mbViewLive; }
    bool IsNewCity() const { return mbNewCity; }
    bool IsCityInitialising() const { return mbCityInitialising; }
    void SetCityInitialising(bool initialising) { mbCityInitialising = initialising; }
    // A player's picture behind the city, when the plug-in folder has one.
    bool AddBackgroundImageToRenderer();

    // The view's own record in the city's save.
    bool DoSave(cIHBPersistDBSegment* segment);
    bool DoLoad(cIHBPersistDBSegment* segment, const cJXVariant* variant);

    // The progress screen exists from the window's start until the first
    // city is up; the caption's string while the city comes up.
    bool CreateProgressScreen(bool mode);
    void ReleaseProgressScreen();
    uint32 GetProgressCaptionID() const { return mbNewCity ? kNewCityCaptionID : kLoadedCityCaptionID; }

    // The city's and the view's own message types, before the commands.
    static uint32 CityMessageSubscriptionCount();
    void EnterCityMessageSubscriptions(cJXAutoMsg2Notification& subscriptions);
    void HandleCityMessage(cIHBMessage2Standard& message);
    // The city's light follows the clock's visual time.
    void UpdateAmbientLightLevel();
    // Waits until pop-up dialogs are safe; at most one message per type.
    void DeferMessage(cIHBMessage2* message);
    // One message a frame goes back to the server once dialogs may open.
    void RepostDeferredMessage();
    void ClearDeferredMessages() { mDeferredMessages.clear(); }
    size_t GetDeferredMessageCount() const { return mDeferredMessages.size(); }

    bool GetGlobalEffectTriggerState(uint32 trigger);
    void AssertGlobalEffectTrigger(uint32 trigger);
    void RetractGlobalEffectTrigger(uint32 trigger);
    uint32 GetGlobalEffectTriggerCount(uint32 trigger) const;

private:
    struct tViewRecord;
    bool ReadViewRecord(cIVQMDBSegmentIStream& stream, tViewRecord& record);
    void SetUpRenderer(int32 width, int32 height);
    void OfferTipOfTheDay();
    void ApplySavedDayNightMode(cIVQM24HourClock& clock);
    void AddCitySituationsControl();
    void SetProgressCaption();
    void UpdateProgressMessage();
    void SetProgressText(uint32 caption, const cIHBString& text);
    void HandleStatusMessage(cIHBMessage2Standard& message);
    void HandleLoadSaveMessage(cIHBMessage2Standard& message);
    void DoCityClosing();
    void HandleProgressTextMessage(cIHBMessage2Standard& message);
    void HandlePauseMessage(cIHBMessage2Standard& message);
    static bool IsRenderingSnapshot();
    void HandleViewChangeMessage(bool rotatedOrZoomed);
    void HandleFundsBelowMinimum(cIHBMessage2Standard& message);
    void ShowDisasterUnderWay(bool underWay);

    cIVQMViewHost& mHost;
    bool mbViewLive = false;
    bool mbCityInitialising = false;
    // Cleared when a record is loaded for the city being set up.
    bool mbNewCity = true;
    cJXAutoRefCount<cQ3DCamera> mpCamera;
    cJXAutoRefCount<cVQMCameraControl> mpCameraControl;
    cJXAutoRefCount<cIVQM3DRender> mpRenderer;
    cJXAutoRefCount<cIVQMAnimationTickManager> mpAnimationTickManager;
    cJXAutoRefCount<cVQMModelMaker> mpModelMaker;
    cJXAutoRefCount<cIVQMSimulator> mpSimulator;
    cJXAutoRefCount<cIVQMOccupantFilter> mpViewFilter;
    cJXString mCityName;
    cJXAutoRefCount<cVQMProgressScreen> mpProgressScreen;
    std::deque<cJXAutoRefCount<cIHBMessage2>> mDeferredMessages;
    std::map<uint32, uint32> mGlobalEffectTriggers;
    enum : uint32
    {
        kBackgroundNotChosen = 0,
        kBackground2D = 1,
        kBackground3D = 2
    };
    // Which background pictures the renderer takes, chosen once a session.
    uint32 mBackgroundPictureMode = kBackgroundNotChosen;
};
