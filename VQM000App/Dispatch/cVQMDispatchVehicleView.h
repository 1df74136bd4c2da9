#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DModelProcessor.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/App/cVQMMicrosecondStopwatch.h"
#include "VQM000App/Dispatch/cIVQMDispatchVehicleView.h"
#include "VQM000App/Dispatch/cVQMIndicatorClipList.h"
#include "VQM000App/Renderer/cVQMViewObject3D.h"
#include "VQMLib/Drawing/cIVQMCachedStringTexture.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

#include <array>
#include <map>
#include <memory>
#include <set>

class cIVQMAutomaton;
class cQ3DTextureBinding;

// Indicators that follow chosen occupants over the city: emergency units
// with their call numbers, residents with their pictures, a city
// situation's vehicle and target, the driven vehicle. An indicator sits in
// the world over its occupant while that spot is comfortably on screen, and
// otherwise becomes a 2D icon pinned inside the view's edges, pointing at
// it. Main thread only.
class cVQMDispatchVehicleView : public cVQMViewObject3D,
                                public cIHBMessageTarget2,
                                public cIVQMDispatchVehicleView
{
public:
    static constexpr uint32 kMsgDeviceRestored = 0x8ACAA95F;

    using TrackerType = uint32;
    static constexpr TrackerType kTrackerDispatch = 0;
    static constexpr TrackerType kTrackerDispatchOther = 1;
    static constexpr TrackerType kTrackerDispatchThird = 2;
    static constexpr TrackerType kTrackerResident = cIVQMDispatchVehicleView::kTrackerResident;
    static constexpr TrackerType kTrackerSituationVehicle =
        cIVQMDispatchVehicleView::kTrackerSituationVehicle;
    static constexpr TrackerType kTrackerSituationTarget = 5;
    static constexpr TrackerType kTrackerDriven = 6;
    static constexpr uint32 kTrackerTypeCount = 7;

    static constexpr uint32 kFlagBuilding = 0x001;
    static constexpr uint32 kFlagCallNumber = 0x002;
    static constexpr uint32 kFlagSelectable = 0x004;
    static constexpr uint32 kFlagFades = 0x008;
    static constexpr uint32 kFlagFadingOut = 0x010;
    static constexpr uint32 kFlagEnabled = 0x020;
    static constexpr uint32 kFlagModel = 0x040;
    static constexpr uint32 kFlagLocked = 0x080;
    static constexpr uint32 kFlagFlashing = 0x100;
    static constexpr uint32 kFlagRatioTint = 0x200;
    // The driven automaton under the indicator was wrecked.
    static constexpr uint32 kFlagWrecked = 0x400;
    static constexpr uint32 kFlagChosen = 0x800;

    static constexpr uint32 kUnlimited = 0xFFFFFFFF;
    static constexpr uint32 kKindTextureType = 0x7AB50E44;
    static constexpr uint32 kKindTextureGroup = 0x1ABE787D;
    static constexpr uint32 kPictureType = 0x856DDBAC;
    static constexpr uint32 kPictureGroup = 0x46A006B0;
    static constexpr uint32 kCallNumberFont = 0x68963C4C;
    // The automaton flag that says an indicator shows it, and the one that
    // sends its indicator away.
    static constexpr uint32 kAutomatonTracked = 0x200000;
    static constexpr uint32 kAutomatonDone = 1;
    // An automaton stopped for good: its arrow turns fully red.
    static constexpr uint32 kAutomatonStopped = 0x8000000;
    // The driven vehicle's arrow model.
    static constexpr uint32 kArrowModelGroup = 0xBADB57F1;
    static constexpr uint32 kArrowModelInstance = 0x8BB90000;

    // One corner of a quad: world units relative to the occupant.
    struct cQuadVertex
    {
        float x = 0, y = 0, z = 0, u = 0, v = 0;
    };
    using tQuad = std::array<cQuadVertex, 4>;

    struct TrackInfo
    {
        uint32 handle = 0;
        TrackerType kind = 0;
        cJXAutoRefCount<cIVQMOccupant> occupant;
        // The call number's text, or the picture's driver texture.
        cJXAutoRefCount<cIVQMCachedStringTexture> callNumberText;
        uint32 pictureTexture = 0;
        // For kinds 3 and 4 a picture instance.
        uint32 number = 0;
        // For kinds 3 and 4 a picture file of the residents' folder.
        cJXString label;
        tQuad callNumberQuad{};
        tQuad iconQuad{};
        // The call-number or picture quad on screen, in pixels.
        float callNumberWidth = 0, callNumberHeight = 0;
        // The text's or picture's own size in pixels, for the world quad.
        float sourceWidth = 0, sourceHeight = 0;
        cJXRect lastIconRect{0, 0, 0, 0};
        cQ3DVector3 lastIconCentre{};
        tButtonState buttonState = 0;
        float alpha = 0;
        uint32 flags = 0;
        float flashPhase = 0;
        float flashDuration = 1.0f;
        // Kind 6: the spinning arrow, what lights it, and its height.
        cJXAutoRefCount<cIQ3DModelInstanceAnimated> model;
        std::unique_ptr<cQ3DModelProcessor> modelProcessor;
        float modelHeight = 0;
        // Degrees the arrow has spun.
        float modelTurn = 0;
    };

    // The message target as itself; everything else through the view object.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cVQMViewObject3D::AddRef(); }
    uint32 Release() override { return cVQMViewObject3D::Release(); }

    bool Init();
    bool Shutdown();
    bool IsInitialised() const { return mbInitialised; }

    // 0 when the occupant is null or the kind's limit is reached.
    uint32 TrackOccupant(cIVQMOccupant* occupant, TrackerType kind, uint32 number,
                         const cJXString* label) override;
    // At once, or (now false) after the fade-out of an indicator that fades.
    bool UntrackOccupant(uint32 handle, bool now) override;
    void ShowAllIndicators(TrackerType kind, bool show) override;
    // 0 lets any number be tracked but none of the kind be drawn.
    void SetIndicatorMax(TrackerType kind, uint32 max) override;
    void LockIndicator(uint32 handle, bool lock) override;
    void FlashIndicator(uint32 handle, bool on, float duration) override;
    void SetActiveIndicator(uint32 handle, tButtonState state) override;
    cIVQMOccupant* GetActiveOccupant() const override;
    uint32 FindIndicatorHandle(int32 x, int32 y) const override;
    bool SetIndicatorFlags(uint32 handle, uint32 flags, bool on) override;
    const cJXRect* GetLastScreenIconRect(uint32 handle) const override;
    void HandleViewChanged();
    // Marks the one indicator of each occupant to draw: the highest kind
    // that is neither hidden nor fading out. Null does it for every occupant.
    void SortIndicatorPriority(const cIVQMOccupant* occupant);

    bool DoMessage(cIHBMessage2* message) override;
    bool Update(VQMDrawContext* context) override;

    const TrackInfo* GetTrackInfo(uint32 handle) const;
    uint32 GetTrackedCount(TrackerType kind) const { return kind < kTrackerTypeCount ? mCounts[kind] : 0; }
    const cVQMIndicatorClipList& GetClipList() const { return mClipList; }

    // The pass timer is shared by every view; tests drive its clock.
    static void SetTimerSource(cVQMMicrosecondStopwatch::Source source);
    static void ResetTimer()
    {
        sTimer.Reset();
        sStoppedMilliseconds = 0;
    }

protected:
    ~cVQMDispatchVehicleView() override;

private:
    using tIndicators = std::multimap<uint8, TrackInfo>;

    static uint8 ClipPriority(TrackerType kind);
    // The occupant's automaton, held in held; null for other occupants.
    static cIVQMAutomaton* AutomatonOf(cIVQMOccupant* occupant, cJXAutoRefCount<cIVQMAutomaton>& held);
    static void SetAutomatonTracked(cIVQMOccupant* occupant, bool on);
    TrackInfo* Find(uint32 handle);
    const TrackInfo* Find(uint32 handle) const;
    tIndicators::iterator FindEntry(uint32 handle);
    bool IsHidden(TrackerType kind) const { return mHidden.count(kind) != 0; }
    bool IsSelectable(const TrackInfo& info) const;
    void SetInitialKindState(TrackInfo& info, const cJXString* label) const;
    void RemoveTrackInfo(tIndicators::iterator entry);
    void ReleaseDisplay(TrackInfo& info);
    void LoadKindTextures();
    void ReleaseKindTextures();
    cQ3DTextureBinding* KindTexture(TrackerType kind) const;

    // The driven vehicle's arrow (in cVQMDispatchVehicleViewArrow.cpp).
    static void MakeArrowModel(TrackInfo& info);
    // 0 green to 1 red.
    static float ArrowTintRatio(cIVQMOccupant* occupant);
    void Update3DModelIndicator(VQMDrawContext* context, TrackInfo& info, float dt);

    // Displays (in cVQMDispatchVehicleViewDisplay.cpp).
    void BuildCallNumberDisplay(TrackInfo& info);
    void BuildCallNumberText(TrackInfo& info);
    void BuildPicture(TrackInfo& info);
    void BuildWorldQuads(TrackInfo& info);

    // The pass (in cVQMDispatchVehicleViewUpdate.cpp).
    void DrawIndicators(VQMDrawContext* context, float dt);
    bool AdvanceAlpha(TrackInfo& info, float dt);
    bool IsDrawn(const TrackInfo& info, std::array<uint32, kTrackerTypeCount>& drawn) const;
    void BuildWindowClipList(VQMDrawContext* context);
    cQ3DVector3 Anchor(TrackInfo& info) const;
    bool ScreenRect(VQMDrawContext* context, TrackInfo& info, const cQ3DVector3& anchor,
                    std::map<const cIVQMOccupant*, int>& buildingIcons, cJXRect& rect) const;
    void DrawIcon(VQMDrawContext* context, TrackInfo& info, const cQ3DVector3& anchor, const cJXRect& rect);
    void DrawIconQuads(VQMDrawContext* context, const TrackInfo& info, const cQ3DVector3& pointer);
    void DrawInWorld(VQMDrawContext* context, TrackInfo& info, const cQ3DVector3& anchor,
                     const cJXRect& rect);
    void DrawWorldQuads(VQMDrawContext* context, const TrackInfo& info);
    uint32 KindTextureID(TrackerType kind) const;
    // The call number's or picture's driver texture; 0 when none.
    static uint32 DisplayTexture(const TrackInfo& info);
    // Four corners of x, y, z, u, v.
    static void DrawQuad(VQMDrawContext* context, uint32 texture, const void* quad);

    bool mbInitialised = false;
    cVQMPackedRenderState mDepthState;
    cVQMPackedRenderState mOverlayState;
    std::array<cQ3DTextureBinding*, kTrackerTypeCount> mKindTextures{};
    tIndicators mIndicators;
    std::set<TrackerType> mHidden;
    std::array<uint32, kTrackerTypeCount> mMaxima{};
    std::array<uint32, kTrackerTypeCount> mCounts{};
    uint32 mActiveHandle = 0;
    cVQMIndicatorClipList mClipList;

    static uint32 nCurrentHandle;
    static cVQMMicrosecondStopwatch sTimer;
    // The reading when the timer last stopped.
    static float sStoppedMilliseconds;
};
