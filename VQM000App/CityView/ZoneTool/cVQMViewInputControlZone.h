#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/CityView/NetworkTools/cVQMNetworkCellCursor.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Utility/VQMPoint.h"
#include "VQMLib/Utility/VQMRect.h"

#include <array>
#include <memory>
#include <set>
#include <utility>

class cITRNTerrainView;
class cIVQMLotManager;

// The city view tool that zones and dezones land: the player drags a
// rectangle of cells and the zone manager zones it with the tool's type
// (type 0 clears the zoning). Every new cell of the drag is priced by a dry
// run whose result shows on the ground, in the cost indicator and as cursor
// text; holding the button still on the start cell floods the connected
// free area instead. Shift, Control and Alt choose how the zone developer
// lays out lots and streets.
class cVQMViewInputControlZone : public cVQMViewInputControl, public cIHBMessageTarget2
{
public:
    using ZoneType = cIVQMZoneManager::ZoneType;
    using tZoneTable = std::array<uint32, cIVQMZoneManager::kZoneTypeCount>;

    static constexpr uint32 kToolID = 0xA766C101;
    static constexpr uint32 kCursorTextID = 0xA9C87CF4;
    static constexpr uint32 kMessageGroup = 0x0A419226;
    static constexpr uint32 kDemolitionCountMessage = 0xCA711A5E;
    static constexpr uint32 kGridToggleMessage = 0x277A9364;
    static constexpr uint32 kTickPriority = 192;
    static constexpr float kFloodHoldMilliseconds = 750.0f;
    // Cells closer to the start than this in x and in z may join a flood.
    static constexpr int kFloodReach = 8;
    // Zone types a dezone flood skips: unzoned, airport, seaport, plopped building.
    static constexpr uint32 kDezoneFloodSkipMask = 0x9801;
    // Zone types that make sounds: 0 to 9 and landfill.
    static constexpr uint32 kSoundingZoneMask = 0x43FF;
    static constexpr int kBuildingHighlight = 5;
    static constexpr uint32 kEscapeKey = 27;
    static constexpr uint32 kShiftFlag = 0x1;
    static constexpr uint32 kControlFlag = 0x2;
    static constexpr uint32 kAltFlag = 0x4;
    static constexpr uint32 kLeftButtonFlag = 0x10;

    static constexpr tZoneTable kZoneCursorId = {
        0x42E434F7, 0x62E4352B, 0x016C4E26, 0x02E43524, 0x82E4350C, 0xA16C4E2A, 0xC2E43505, 0x42E43517,
        0xC16C4E30, 0x22E43512, 0x02E43524, 0x42E434FF, 0x62E43531, 0x02E43524, 0x02E4351E, 0x02E43524};
    static constexpr tZoneTable kZoneClickSound = {
        0xCA5C328B, 0xCA5C328B, 0xCA5C328B, 0xCA5C328B, 0xCA5C328B, 0xCA5C328B, 0xCA5C328B, 0xCA5C328B,
        0xCA5C328B, 0xCA5C328B, 0,          0,          0,          0,          0xCA5C328B, 0};
    static constexpr tZoneTable kZoneDragSound = {
        0x0A5C32AB, 0x0A5C32AB, 0x0A5C32AB, 0x0A5C32AB, 0x0A5C32AB, 0x0A5C32AB, 0x0A5C32AB, 0x0A5C32AB,
        0x0A5C32AB, 0x0A5C32AB, 0,          0,          0,          0,          0x0A5C32AB, 0};
    static constexpr tZoneTable kZoneDragErrorSound = {
        0x495A6D86, 0x495A6D86, 0x495A6D86, 0x495A6D86, 0x495A6D86, 0x495A6D86, 0x495A6D86, 0x495A6D86,
        0x495A6D86, 0x495A6D86, 0,          0,          0,          0,          0x495A6D86, 0};
    static constexpr tZoneTable kZonePlopSound = {
        0x8A5EC5B8, 0x8A5C329D, 0x8A5C329D, 0x8A5C329D, 0x8A5C329D, 0x8A5C329D, 0x8A5C329D, 0x8A5C329D,
        0x8A5C329D, 0x8A5C329D, 0,          0,          0,          0,          0x8A5C329D, 0};
    // The message of each refusal reason of the zone manager, 0 for none.
    static constexpr std::array<uint32, 6> kFailureMessage = {0,          0x6A711976, 0x6A711A47,
                                                              0xAA711A4E, 0x8A711A54, 0x6A711A59};

    explicit cVQMViewInputControlZone(ZoneType zone);

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cVQMViewInputControl::AddRef(); }
    uint32 Release() override { return cVQMViewInputControl::Release(); }

    bool Init() override;
    bool Shutdown() override;
    bool OnKeyDown(uint32 key, uint32 flags) override;
    bool OnKeyUp(uint32 key, uint32 flags) override;
    bool OnMouseDownL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseUpL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseMove(int32 x, int32 y, uint32 flags) override;
    bool OnMouseExit() override;
    // Cancels a drag; the tool stays on the view's stack.
    void EndInput() override;

    // Animation ticks while the button is held, and the terrain grid toggle.
    bool DoMessage(cIHBMessage2* message) override;

    // The dry run of the current selection and all its feedback; its result.
    bool ComputeAndMarkSelectedArea();
    // The commit; the zone manager charges the budget.
    bool PlaceZone(ZoneType zone, VQMCellRegion<int>& region, bool floodFill, bool ignoreSizeLimits,
                   int64* cost, int* reason);
    // True when a running tutorial refuses the region (it is then told).
    static bool TutorialRefuses(const VQMCellRegion<int>& region, bool floodFill);
    // The connected area around start that the tool may zone, or null.
    std::unique_ptr<VQMCellRegion<int>> FloodFillRegion(VQMPoint<int> start);
    // The message of a refusal reason; empty for 0 and unknown reasons.
    static void GetFailureReasonString(int reason, cJXString& message);

    ZoneType GetZoneType() const { return mZone; }
    bool IsDragging() const { return mbDragging; }
    const VQMPoint<int>& StartCell() const { return mStartCell; }
    const VQMPoint<int>& CurrentCell() const { return mCurrentCell; }
    const VQMRect<int>& Selection() const { return mSelection; }
    const VQMCellRegion<int>* FloodRegion() const { return mpFloodRegion.get(); }
    float HoldTime() const { return mHoldTime; }
    const cJXString& Message() const { return mMessage; }
    const cVQMNetworkCellCursor& CellCursor() const { return mCellCursor; }

protected:
    ~cVQMViewInputControlZone() override;

private:
    using tCellSet = std::set<std::pair<int, int>>;

    // The entry of a table for the tool's zone type; 0 outside the table.
    uint32 ZoneTableEntry(const tZoneTable& table) const;
    void PlayZoneSound(const tZoneTable& table);
    void ApplyOptions(uint32 flags);
    bool PickCell(int32 x, int32 y, VQMPoint<int>& cell);
    void ShowCursorCell();
    void StartDrag(const VQMPoint<int>& cell);
    void FinishDrag();
    void JoinTicks(bool join);
    void DoCursorUpdate();
    bool IsKeyForDrag() { return mbDragging && IsOnTop(); }
    void RedoDryRunForKey(uint32 flags);

    // Dry run parts.
    VQMCellRegion<int> SelectedRegion() const;
    int HighlightAffectedLots();
    void ShowDryRunSuccess(int64 cost, int demolitions, const VQMCellRegion<int>& zoned);
    void ShowDryRunFailure(int64 cost, int reason);
    void MarkZonedCells(const VQMCellRegion<int>& zoned);
    void MarkCell(int x, int z, const cHBPersistResourceKey& texture, uint8 alpha);
    void ShowMessage(const cJXString& message);
    void ClearMessage();
    void ClearHighlights();
    void ClearCostIndicator(bool fade);
    void HighlightParcels(const VQMCellRegion<int>& region, const VQMPoint<int>* start,
                          VQMCellRegion<int>** parcelled);

    // Flood parts.
    bool TestCell(const VQMPoint<int>& cell, const VQMPoint<int>& start, int reach, tCellSet& visited);
    bool MayFloodCell(const VQMPoint<int>& cell);
    bool IsInsideCity(const VQMPoint<int>& cell) const;

    ZoneType mZone;
    bool mbDragging = false;
    bool mbZoneToolInitialized = false;
    VQMPoint<int> mStartCell;
    VQMPoint<int> mCurrentCell;
    VQMRect<int> mSelection;
    bool mbPreviousAutomaticCellCursor = true;
    float mHoldTime = 0.0f;
    std::unique_ptr<VQMCellRegion<int>> mpFloodRegion;
    cJXString mMessage;
    cIVQMZoneManager::tLotSet mAffectedLots;
    cJXAutoRefCount<cITRNTerrainView> mpTerrainView;
    cJXAutoRefCount<cIVQMZoneManager> mpZoneManager;
    cJXAutoRefCount<cIVQMLotManager> mpLotManager;
    // The local grid and the tile outline under the cursor.
    cVQMNetworkCellCursor mCellCursor;
};
