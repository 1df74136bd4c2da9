#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Utility/VQMPoint.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Tool/cIVQMNetworkTool.h"
#include "VQMNetworks/Tool/cIVQMNetworkToolUI.h"

#include <vector>

class cIVQMBudgetSimulator;
class cIHBSndSys;
class cIHBWin;
class cIHBWinGen;

// Turns the player's left-button drag in the city view into previews and a
// paid placement on one network tool, with a bridge chooser when the route
// can cross in more than one way. Main thread only.
class cVQMNetworkToolUI : public cIVQMNetworkToolUI,
                          public cIHBWinProc,
                          public cIHBMessageTarget2,
                          public cJXRefCount
{
public:
    using eNetworkType = cIVQMNetworkTool::eNetworkType;

    // Cursor text key of the failure text and the cost.
    static constexpr uint32 kCursorTextID = 0xE9C87F80;
    static constexpr uint32 kRefusedReleaseSound = 0xAA62C9D5;
    static constexpr uint32 kShiftKey = 0x10;
    // While dragging, picks stay this close to the height at mouse-down.
    static constexpr float kPickHeightRange = 50.0f;
    static constexpr float kHighBridgeAboveSea = 30.0f;

    // The bridge chooser's layouts and controls.
    static constexpr uint32 kChooserLayout = 0xEBD0D36C;
    static constexpr uint32 kEntryLayout = 0xEBD0D36D;
    static constexpr uint32 kChooserID = 0x0C525B9E;
    static constexpr uint32 kMarkerID = 0xAAAA;
    static constexpr uint32 kListFrameID = 0x1000;
    static constexpr uint32 kListContentID = 0x1001;
    static constexpr uint32 kOKButtonID = 0x2000;
    static constexpr uint32 kCancelButtonID = 0x2001;
    static constexpr uint32 kAltitudeSliderID = 0x3000;
    static constexpr uint32 kListSliderID = 0x3001;
    static constexpr uint32 kBridgeNameID = 0x3002;
    static constexpr uint32 kCostTextID = 0x3003;
    static constexpr uint32 kAltitudeCompanionID = 0x3004;
    static constexpr uint32 kHighBridgeIconID = 0x4000;
    static constexpr uint32 kLowBridgeIconID = 0x4001;
    static constexpr uint32 kEntryID = 0xA0000;
    static constexpr uint32 kEntryButtonLayoutID = 0xA0002;
    static constexpr uint32 kEntryCostID = 0xA0003;
    static constexpr uint32 kFirstEntryButtonID = 0xA1000;

    struct BridgeEntry
    {
        int32 mBridge = -1;
        float mReferenceAltitude = 0;
    };

    cVQMNetworkToolUI();

    // cIHBUnknown
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // cIVQMNetworkToolUI
    bool Shutdown() override;
    uint32 ViewInputControlId() override;
    uint32 CursorId() override;
    void PenWidth(int& width, int& height) override;
    bool EnterUI() override;
    bool LeaveUI() override;
    bool OnMouseDownL(int x, int y, uint32 flags) override;
    bool OnMouseUpL(int x, int y, uint32 flags) override;
    bool OnMouseMove(int x, int y, uint32 flags) override;
    void CancelInput() override;
    bool IsActive() override;
    uint32 DirectionalCursorBase() override;
    int32 LastDragDirection() override;
    void AttachToView(cIVQMView3DWin* view) override;
    bool Init(cIVQMNetworkTool* tool, eNetworkType type) override;

    // cIHBMessageTarget2: the animation tick.
    bool DoMessage(cIHBMessage2* message) override;
    // cIHBWinProc: the bridge chooser's controls.
    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;

    void AbortPlacement();
    // The city cell under a screen point; with clamp, picked heights stay
    // within min and max and a missed pick uses the plane at planeHeight.
    bool ScreenToCell(int x, int y, VQMPoint<uint32>& cell, float* height, bool clamp, float planeHeight,
                      float minHeight, float maxHeight);
    // Previews the route from the start to the last cell; true unless refused.
    bool TestPlacement(bool enablePreviewUpdate);
    // True when the route can be built and paid.
    bool UpdatePreview();
    void UpdateIndicators(bool placementOk);
    void AddBridgeEntry(const cJXString& name, int64 cost, uint32 bridge, float referenceAltitude);
    void OnButtonActivated(uint32 controlID);
    void DoPlacement();

    const std::vector<VQMPoint<uint32>>& Anchors() const { return mAnchors; }
    const std::vector<BridgeEntry>& BridgeEntries() const { return mBridgeEntries; }
    int32 PreferredBridge() const { return mPreferredBridge; }
    float AltitudeOverride() const { return mAltitudeOverride; }
    bool IsSnapping() const { return mbSnap; }
    cIHBWinGen* BridgeChooser() const { return mpBridgeChooser; }

private:
    ~cVQMNetworkToolUI() override;

    bool IsDragging() const { return mpView && mbDragging; }
    // The tool's data view, when it has one.
    void ShowToolView(bool show);
    uint32 SoundOfType(const tPerNetworkType<uint32>& sounds) const;
    void PostSound(uint32 sound);
    void ShowFailureText();
    // The tool set up for a pass over the current anchors.
    void PrepareToolPass();
    void ApplyPenWidthToFirstAnchor();
    // The cost as an amount to withdraw: never below 0.
    int64 ClampedCost() const;
    // False when the tool built nothing.
    bool PlaceForReal();
    // Gives back what was paid for but not built.
    void RefundUnbuilt(cIVQMBudgetSimulator& budget, int64 paid, bool placed);
    bool RequestNeighborConnection();
    void RestoreCellCursor();
    void ReleaseUILock();
    void CloseBridgeChooser();
    cIHBWin* ChooserWindow() const;
    cIHBWin* ChooserControl(uint32 id) const;
    void SetChooserCaption(uint32 id, const cIHBString& text);
    void ShowChooserControl(uint32 id, bool show);
    void OpenBridgeChooser(std::vector<int32>& bridges);
    void PutMajorBridgeFirst(std::vector<int32>& bridges);
    void AddBridgeEntries(const std::vector<int32>& bridges);
    void FitListContentToFrame();
    void StyleEntryButton(cIHBWin& entry, uint32 index, bool affordable, uint32 bridge);
    void UpdateListSlider(cIHBWin& frame, cIHBWin& content);
    void SelectEntry(uint32 index);
    bool OnSliderMoved(uint32 sliderID);
    bool CanAfford(int64 cost) const;

    cIVQMNetworkTool* mpTool = nullptr;
    cIHBSndSys* mpSoundSystem = nullptr;
    cIVQMView3DWin* mpView = nullptr;
    bool mbInitialised = false;
    bool mbPlacing = false;
    bool mbDragging = false;
    bool mbPreviewPending = false;
    bool mbLandBridge = false;
    bool mbSavedCellCursorStatus = false;
    bool mbMultiAnchor = false;
    bool mbSnap = false;
    // The last preview could draw the route; a line it could not draw has
    // nothing to build or charge for.
    bool mbRouteDrawn = false;
    float mDownHeight = 0;
    float mLastHeight = 0;
    VQMPoint<uint32> mLastCell;
    VQMPoint<uint32> mStartCell;
    std::vector<VQMPoint<uint32>> mAnchors;
    cJXString mFailureText;
    int32 mPreferredBridge = 0;
    float mSelectedReferenceAltitude = 0;
    float mAltitudeOffset = 0;
    float mAltitudeOverride = 0;
    std::vector<BridgeEntry> mBridgeEntries;
    eNetworkType mNetworkType{};
    cIVQMNetworkTool::tPlacementParams mPlacementParams;
    cIHBWinGen* mpBridgeChooser = nullptr;
};

// The point of the viewport pixel on the horizontal plane at height; false
// without the view's renderer or its view utilities.
bool GetViewportPointIntersectionWithPlane(cIVQMView3DWin* view, int x, int y, float height, float* point);
