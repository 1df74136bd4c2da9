#pragma once
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/DataViews/cVQMDataViewDefinition.h"
#include "VQM000App/DataViews/cVQMDataViewGrid.h"
#include "VQM000App/DataViews/cVQMDataViewPainter.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMUI/Views/cIVQMViewManager.h"

#include <functional>
#include <list>
#include <set>
#include <vector>

class cIHBBuffer;
class cIVQMGrowthDeveloper;
class cIVQMOccupant;
class cVQMTrafficVolumeGrid;
class cIVQMVisualEffect;
class cIHBString;
class cIHBMessageServer2;
class cIVQMCustomView;
class cIVQMWinMiniMap;
class VQMMarkedCellView;

// The data view manager: the city view's stack of data views and the map
// panel of the main panel. The view in force sets the city view's occupant
// filter and level, and is painted into the mini map's overlay and onto the
// terrain; it is repainted at most once a second (four times a second for
// traffic volume), and only when its source said it changed.
class cVQMWinMapView : public cIVQMViewManager, public cIHBMessageTarget2, public cHBWinGen
{
public:
    static constexpr uint32 kCLSID = 0x28C5A41F;
    // The map panel's windows, children of the view window's parent.
    static constexpr uint32 kMiniMapID = 0x4203;
    static constexpr uint32 kMapFrameID = 0x8A2871B2;
    static constexpr uint32 kSmallFrameID = 0x8A2871B1;
    static constexpr uint32 kViewModePanelID = 0xAA32BCD4;
    static constexpr uint32 kDesirabilityPanelID = 0xAA32BCD5;
    static constexpr uint32 kLegendPanelID = 0x8A2871C3;
    static constexpr uint32 kViewThreePanelID = 0x8A2871C4;
    static constexpr uint32 kTrafficPanelID = 0xCB72F247;
    static constexpr uint32 kOwnWindowID = 0x4200;
    static constexpr uint32 kBaseViewShownID = 0x8A2871D6;
    static constexpr uint32 kPushedViewShownID = 0x8A2871C5;
    static constexpr uint32 kLegendTitleID = 0x8A909D6A;
    static constexpr uint32 kLegendTextID = 0x8A909E00;
    static constexpr uint32 kLegendSwatchID = 0x8A909E10;
    static constexpr uint32 kLegendRows = 9;
    static constexpr uint32 kTrafficVolumeSource = 76;
    static constexpr uint32 kFirstDeveloperSource = 64;
    static constexpr uint32 kLastDeveloperSource = 75;
    // The remembered traffic mode that shows ferry routes.
    static constexpr int32 kFerryTrafficMode = 84;
    // Milliseconds between repaints.
    static constexpr uint32 kUpdateInterval = 1000;
    static constexpr uint32 kTrafficUpdateInterval = 250;

    // A building that matters for the view in force, lit in the city view
    // and outlined in the legend map; the crime hotspot has no occupant.
    struct cHighlightInfo
    {
        cJXAutoRefCount<cIVQMOccupant> occupant;
        cJXAutoRefCount<cIVQMVisualEffect> effect;
        float radius = 0.0f;
        float position[3] = {};
    };
    // By occupant identity, a record without occupant first.
    struct cHighlightInfoLess
    {
        bool operator()(const cHighlightInfo& a, const cHighlightInfo& b) const;
    };
    using tHighlights = std::multiset<cHighlightInfo, cHighlightInfoLess>;
    static constexpr float kHotspotRadius = 100.0f;

    using tClock = std::function<uint32()>;
    // The height of a legend text word-wrapped to a width.
    using tMeasure = std::function<int32(const cIHBString& text, int32 width)>;

    cVQMWinMapView();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool SetBaseView(uint32 view) override;
    bool PushView(uint32 view) override;
    bool PopView(uint32 view) override;

    bool Init() override;
    bool Shutdown() override;
    bool DoMessage(cHBMessage& message) override;
    bool DoMessage(cIHBMessage2* message) override;
    bool IsVisible() override;
    bool ShowWindow() override;
    bool HideWindow() override;

    // Called by the city view once its panels exist: the mini map's zones.
    void InitWindow();
    // Applies data view n (0 for none); false while no city runs or when
    // the view has no exemplar, which changes nothing.
    bool SetDataView(uint32 view);
    void ResetDataView();
    void DisplayLegend(uint32 view);
    // The whole repaint of the overlay and of the terrain cells.
    void Update();

    // Rebuilds the highlights by the view's highlight kind; whether the
    // lit buildings changed.
    bool UpdateHighlights();
    void AddNewHighlight(cIVQMOccupant* occupant, float radius);
    bool MergeNewHighlights();
    // Gives a record the view's visual effect, if it names one.
    void ActivateHighlight(cHighlightInfo& record);
    const tHighlights& GetHighlights() const { return mHighlights; }

    // The damaged roads' icons over the legend map.
    void DrawTransportationPotholeDecals(cIHBBuffer* overlay);
    // The developer's population as a percentage of its capacity, one
    // value per city cell.
    void UpdateOccupancyMap(cIVQMGrowthDeveloper* developer);
    const cVQMDataViewGrid<int16>& GetOccupancyMap() const { return mOccupancy; }
    // A cell's share of its capacity in percent; 0 without capacity.
    static void Divide(int16& value, uint16 capacity);

    void ShowLargeWindow();
    void ShowSmallWindow();
    void ShowDesirableWindow();
    void ShowTrafficWindow();
    void OnViewModeButtonSelected(uint32 buttonID, int32 view);
    void OnDesirabilityModeButtonSelected(uint32 buttonID, int32 view);
    void OnTrafficModeButtonSelected(uint32 buttonID, int32 view);

    uint32 GetCurrentView() const { return mCurrentInstance; }
    const cVQMDataViewDefinition& GetDefinition() const { return mDefinition; }
    const cVQMDataViewPainter& GetPainter() const { return mPainter; }
    bool IsDirty() const { return mbDirty; }
    uint32 GetLastUpdateTime() const { return mLastUpdate; }
    VQMMarkedCellView* GetMarkedCellView() const { return mpMarkedCells; }
    // Tests drive the schedule with their own clock (milliseconds).
    void SetClock(tClock clock);
    void SetTextMeasure(tMeasure measure) { mMeasure = std::move(measure); }

private:
    struct cSourceGrid;

    ~cVQMWinMapView() override;

    cIHBWin* Panel(uint32 id);
    void ShowPanel(uint32 id, bool show);
    cJXAutoRefCount<cIVQMWinMiniMap> MiniMap();

    bool ApplyNoView();
    void ApplyFilterAndLevels(const cVQMDataViewDefinition& view);
    void ApplyPainting(const cVQMDataViewDefinition& view);
    void StartCustomView(const cVQMDataViewDefinition& view);
    void DropHooksAndCustomView();
    void RefreshMiniMap(bool zones);
    void HookUpdateMessages();
    void OnAnimationTick();
    void CollectHighlights(uint32 kind);
    void CollectCrimeHotspot();
    void CollectLandfills();
    void DropHighlights();

    bool PaintSource(cIHBBuffer* overlay);
    void PaintHighlights(cIHBBuffer* overlay);
    bool PaintResidentQuotients(cIHBBuffer* overlay, bool health);
    bool PaintMoisture(cIHBBuffer* overlay);
    bool PaintDeveloperMap(cIHBBuffer* overlay);
    bool PaintGrowth(cIVQMGrowthDeveloper* developer, cIHBBuffer* overlay);
    bool PaintCongestion(cIHBBuffer* overlay);
    bool PaintTrafficVolume(cIHBBuffer* overlay);
    void AddNetworkTrips(cVQMTrafficVolumeGrid& grid);
    void AddFerryTrips(cVQMTrafficVolumeGrid& grid);
    void PlaceVolumeCells(const cVQMTrafficVolumeGrid& grid);
    void DrawCrimeIncidents(cIHBBuffer* overlay);
    int32 CameraRotation() const;
    void PlaceMarkedCells();
    cJXAutoRefCount<cIHBBuffer> MakeOverlay(cIVQMWinMiniMap* miniMap);
    void PrepareCity();

    bool OnPanelCommand(uint32 control);
    bool OnViewModeCommand(uint32 control);
    void ShowLargeMap();
    void ShowLegendRow(uint32 row, int32& y, uint32 color, const uint32* text);
    void BecomeButtonTarget();

    bool mbInitialised = false;
    bool mbCityReady = false;
    cJXAutoRefCount<cIHBMessageServer2> mpServer;
    cJXAutoRefCount<VQMMarkedCellView> mpMarkedCells;
    bool mbTerrainCellsEnabled = true;
    bool mbRegistered = false;

    cVQMDataViewDefinition mDefinition;
    cVQMDataViewPainter mPainter;
    cVQMDataViewPainter::cMarkedCells mCells;
    cVQMDataViewGrid<int16> mOccupancy;
    uint32 mStripePhase = 0;
    std::vector<uint32> mHooked;

    int32 mDesirabilityMode = 99;
    int32 mTrafficMode = 76;
    int32 mLastModeView = 0;
    uint8 mSecondDensitySet = 0;
    uint8 mDataViewThree = 0;

    tHighlights mHighlights;
    tHighlights mNewHighlights;

    std::list<uint32> mStack;
    uint32 mBaseView = 0;
    bool mbWindowOpen = false;
    bool mbDirty = false;
    uint32 mCurrentInstance = 0;
    cJXAutoRefCount<cIVQMCustomView> mpCustomView;
    tClock mClock;
    tMeasure mMeasure;
    uint32 mLastUpdate = 0;
};
