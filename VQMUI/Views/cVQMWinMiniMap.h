#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMUI/Views/cIVQMWinMiniMap.h"

#include <vector>

class cIHBBuffer;
class cIHBMessage2Standard;
struct cJXRect;

// The small square map of the whole city: terrain shaded by height, slope
// and water, zones in their colours, surface networks as light pixels, the
// data view's overlay, the outline of what the city view shows and the
// marker of a driving mission's target. It turns with the view; a click or
// a drag centres the view on the point under the mouse. The terrain and
// zones are kept per cell and rebuilt in 16 × 16 blocks as the city says
// parts of it changed.
class cVQMWinMiniMap : public cHBWin, public cIVQMWinMiniMap, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kCLSID = 0xCA318388;
    static constexpr uint32 kTuningInstance = 0x8A356F2C;
    static constexpr uint32 kTuningGroup = 0x690F693F;
    static constexpr uint32 kNetworkPixel = 0xFFCFCFC5;
    static constexpr int32 kDirtyBlocks = 16;
    // Milliseconds of animation ticks between periodic updates.
    static constexpr float kPeriod = 1000.0f;

    cVQMWinMiniMap();

    // Counts by hand: its identity and count build on its base cHBWin.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIHBWin* AsIHBWin() override { return this; }
    void SetOverlay(cIHBBuffer* overlay) override;
    void SetDefaultZoneColor(uint32 rgb) override;
    void SetDefaultZoneColorToTrans() override;
    void SetZoneColor(uint32 zone, uint32 rgb) override;
    void SetFlags(uint32 clear, uint32 set) override;
    void Update() override;

    bool Init() override;
    bool Shutdown() override;
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    bool HBPaint() override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseDownR(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseEnter(cIHBWin* from) override;
    bool HBOnMouseExit(cIHBWin* to) override;
    bool DoMessage(cIHBMessage2* message) override;
    using cHBWin::DoMessage;

    // Moves the city view's target to the city point under window point
    // (x, y).
    void CenterOnMapPoint(int32 x, int32 y);

    uint32 GetFlags() const { return mFlags; }
    int32 GetMapSize() const { return mMapSize; }
    int32 GetShift() const { return mShift; }
    uint32 GetZoneColor(uint32 zone) const { return zone < 16 ? mZoneColors[zone] : 0; }
    bool IsBlockDirty(int32 x, int32 z) const;
    bool NeedsUpdate() const { return mbNeedsUpdate; }
    bool NeedsRepaint() const { return mbNeedsRepaint; }
    // The terrain-and-zone map, rows of city z; empty until a city shows.
    const std::vector<uint32>& GetTZMap() const { return mTZMap; }
    cIHBBuffer* GetPicture() const { return mpPicture; }

private:
    ~cVQMWinMiniMap() override;

    void InvalidateTZMapRect(int32 left, int32 top, int32 right, int32 bottom);
    void InvalidateFromTerrainMessage(cIHBMessage2Standard& message);
    void MarkAllDirty();
    void LoadTunableValues();
    void UpdateTerrainAndZoneMap();
    void ShadeBlock(int32 column, int32 row, int32 rotation, float seaLevel, uint32* block);
    void NetworkPass();
    void Compose(int32 rotation);
    void OnCityInit();
    void OnCityShutdown();
    void InitTZMap();
    bool MakePicture();
    void HookOccupantMessages();
    void UnhookOccupantMessages();
    void OnOccupantMessage(cIHBMessage2Standard& message, bool inserted);
    void OnViewChange(cIHBMessage2Standard& message);
    void OnAnimationTick(cIHBMessage2Standard& message);
    void FreeTZMap();
    bool IsShownWithAncestors();
    void Subscribe(bool on);
    void DrawOutline(cIHBBuffer* target);
    void DrawMissionMarker(cIHBBuffer* target);
    static int32 Rotation();

    uint32 mFlags = kFlagZones | kFlagNetworks | kFlagOutline;
    int32 mMapSize = 0;
    int32 mCellsX = 0;
    int32 mCellsZ = 0;
    cJXAutoRefCount<cIHBBuffer> mpPicture;
    cJXAutoRefCount<cIHBBuffer> mpOverlay;
    float mTickTime = 0;
    bool mbCityInitialised = false;
    bool mbTerrainDirty = false;
    bool mbNeedsUpdate = false;
    bool mbNeedsRepaint = false;
    bool mbDragging = false;
    bool mbOccupantMessagesHooked = false;
    bool mbMarkerBlink = false;
    bool mbInitialised = false;
    int32 mShift = 0;
    uint32 mZoneColors[16] = {};
    std::vector<uint32> mTZMap;
    uint32 mDirtyBlocks[kDirtyBlocks] = {};
    uint32 mHeightPalette[256] = {};
    uint32 mWaterPalette[256] = {};
    // Two bits a cell: known, then has a surface network.
    std::vector<uint32> mNetworkCache;
};
