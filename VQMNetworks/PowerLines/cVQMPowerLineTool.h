#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Utility/VQMPoint.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMNetworks/PowerLines/cIVQMPowerLineOccupant.h"
#include "VQMNetworks/PowerLines/cIVQMPowerPoleOccupant.h"
#include "VQMNetworks/PowerLines/cVQMPowerLineOccupant.h"
#include "VQMNetworks/PowerLines/cVQMPowerPoleOccupant.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <array>
#include <list>
#include <vector>

class cJXIniFile;
class cJXString;

// The tool of power lines: a chain of poles joined by wires that may span
// buildings, lots and roads between two poles but is cut by zoned cells. It
// shares the base tool's drag and previews, solves no tile rules, and plans
// in which dragged cells poles stand before it places them.
class cVQMPowerLineTool : public cVQMNetworkTool
{
public:
    using tLineInfo = cVQMPowerLineOccupant::tLineInfo;
    using tLineInfos = std::vector<tLineInfo>;

    static constexpr uint32 kCursorId = 0xA16F1463;
    static constexpr uint32 kDirectionalCursorBase = 0x69E13770;
    static constexpr uint32 kTuningInstance = 0xC911E35B;
    static constexpr uint32 kTuningGroup = 0xE7E2C2DB;
    static constexpr uint32 kMaxPoleSpacingProperty = 0x098B25C8;
    static constexpr uint32 kLineOfSightHeightProperty = 0x098B27D0;
    static constexpr uint32 kCostPerPoleProperty = 0x4A5F5953;
    static constexpr uint32 kCostPerWireCellProperty = 0x0A5F596B;
    static constexpr uint32 kEndsInZoneStringInstance = 0x8AADD2B5;
    static constexpr char kPowerPolesSection[] = "PowerPoles";
    static constexpr int kDirectionMasks = 16;
    // Highlight of the poles a preview shows.
    static constexpr int kPreviewPoleHighlight = 3;
    static constexpr uint32 kBuildableWireColour = 0x800000FF;
    static constexpr uint32 kUnbuildableWireColour = 0x80FF0000;

    // What a cell allows a pole.
    enum eCellPlacement : int
    {
        kCellFree = 0,
        kCellZoned = 1,
        kCellBuildingOrLot = 2,
        kCellSurfaceNetwork = 3,
    };

    // An existing connection the new line crosses, and whether the pole on
    // the crossing is joined to each of its poles.
    struct tIntersectionInfo
    {
        cJXAutoRefCount<cIVQMPowerPoleOccupant> mpPoleA;
        cJXAutoRefCount<cIVQMPowerPoleOccupant> mpPoleB;
        bool mbConnectA = true;
        bool mbConnectB = true;

        bool operator==(const tIntersectionInfo& other) const
        {
            return mpPoleA == other.mpPoleA && mpPoleB == other.mpPoleB && mbConnectA == other.mbConnectA &&
                   mbConnectB == other.mbConnectB;
        }
        void Clear() { *this = tIntersectionInfo{}; }
    };
    struct tConnectionInfo
    {
        int32 mOther = 0;
        // Into mLineInfos; -1 for no wire cells.
        int32 mLineInfoIndex = -1;
    };
    // One planned pole.
    struct tPoleInfo
    {
        int32 mIndex = 0;
        uint32 mCellX = 0;
        uint32 mCellZ = 0;
        int32 mCellIndex = 0;
        cJXAutoRefCount<cVQMPowerPoleOccupant> mpPole;
        bool mbCreated = false;
        // Bit 1 << direction code per connection.
        uint8 mDirectionsMask = 0;
        std::vector<tConnectionInfo> mConnections;
        tIntersectionInfo mCrossing;
    };

    cVQMPowerLineTool();

    bool Init() override;
    bool Shutdown() override;
    bool UpdateOnZoneChange(VQMRect<int> rect, uint32 zoneType) override;
    void ClearCellPreviews() override;
    int32 GetCostOfSolution() override;
    uint32 CursorId() override;
    uint32 DirectionalCursorBase() override;
    using cVQMNetworkTool::GetFailureReasonString;
    // Code 0 names a line that ends in a zone.
    bool GetFailureReasonString(int code, cJXString& text) override;
    bool DoNetworkSpecificPlacement(bool snap, bool connectNeighbors) override;
    // Marks the line's cells in the preview: the wire cells of the buildable
    // steps, then every cell of the others.
    void SetTerrainHilight(int firstStep);

    // The pole table, read once per process by the first Init.
    static bool StaticInit();
    static void ReadPowerPoleInfos();
    static void ReadPowerPoleInfos(cJXIniFile& ini);
    static void AddPowerPoleInfo(const cJXString& key, const cJXString& value, void* context);
    // Pole exemplar instances by directions mask; 0 until loaded.
    static std::array<uint32, kDirectionMasks> sPowerPoleForDirectionsFlag;
    static bool sbInited;

    eCellPlacement CellIsOKForPlacement(int x, int z);
    // Cell centre, at the water or the highest corner, 0.5 m up.
    void ComputePolePosition(int x, int z, float* pos);
    // The pole standing in the cell, with a reference.
    bool FindPoleOccupant(int x, int z, cIVQMPowerPoleOccupant*& pole);
    // The wire cell in the cell, with a reference.
    bool CellIsOccupiedByPowerLine(uint32 x, uint32 z, cIVQMPowerLineOccupant*& cell);
    // Index into mDraggedCells of the step's primary cell; -1 for none.
    int GetPrimaryCell(int step, int anchorIndex);
    bool IntersectionIsInList(const tIntersectionInfo& crossing);
    // Some planned pole shares the pole's cell x or its cell z.
    bool PoleIsInList(cIVQMPowerPoleOccupant* pole);
    void PlacePole(int cellIndex, bool connect, int lineInfoIndex, const tIntersectionInfo& crossing);
    void AddConnection(tPoleInfo& a, tPoleInfo& b, int lineInfoIndex);
    void ReleasePoleInfos();
    // The pole plan of the drag's first mValidStepCount steps.
    void DeterminePolePositions();

    // Creates and connects the occupants of the plan; junctions are rebuilt
    // as lines of their own when asked.
    void PlacePoles(bool rebuildJunctions);
    void CreatePowerPole(tPoleInfo& entry);
    // A replacement pole on the first free wire cell outside the rectangle,
    // joined by a new line to farPole.
    void FindNewPolePosition(const VQMRect<int>& rect, int start, int end, int step,
                             const std::vector<VQMPoint<uint32>>& cells, cIVQMPowerPoleOccupant* farPole);

protected:
    ~cVQMPowerLineTool() override;

    struct tPlanState;
    struct tJunctionPair;
    using tPoleList = std::list<cJXAutoRefCount<cVQMPowerPoleOccupant>>;

    // The concrete pole behind the interface; null for another kind.
    static cVQMPowerPoleOccupant* AsPowerPole(cIVQMPowerPoleOccupant* pole);
    int CornerCell() const;
    void PlanCell(int32 step, int32 cellIndex, int32 primaryCell, tPlanState& state);
    void PlanZonedCell(int32 step, tPlanState& state);
    void PlanFreeCell(int32 step, int32 cellIndex, bool primary, int32 primaryCell, tPlanState& state);
    void PlanBlockedCell(int32 cellIndex, eCellPlacement kind, bool primary, tPlanState& state);
    void PlanPole(int32 step, int32 cellIndex, tPlanState& state);
    void RecordWireCell(int32 cellIndex, bool primary, tPlanState& state);
    void DropLonePole();
    void NoteCrossing(int32 step, uint32 x, uint32 z, tPlanState& state);
    bool TerrainBlocksView(int32 cellIndex, const tPlanState& state);
    bool IsStraightConnection(cIVQMPowerPoleOccupant* a, cIVQMPowerPoleOccupant* b);
    void ListCellOccupants(int x1, int z1, int x2, int z2, ilist<cIVQMOccupant*>& occupants);
    template <class tFace, class tAccept> bool FindLastInCell(int x, int z, tFace*& found, tAccept&& accept);

    cJXAutoRefCount<cIKZResExemplar> PoleExemplar(uint32 directionsMask);
    cJXAutoRefCount<cVQMPowerPoleOccupant> MakePowerPole();
    cJXAutoRefCount<cVQMPowerLineOccupant> MakeWireCell(const tLineInfo& info, cVQMPowerPoleOccupant* first,
                                                        cVQMPowerPoleOccupant* second);
    void SplitCrossing(tPoleInfo& entry, std::vector<tJunctionPair>& junctions);
    void ConnectEntry(tPoleInfo& entry);
    void InsertOrShowPole(tPoleInfo& entry);
    void BuildJunction(tJunctionPair& pair, bool rebuildJunctions);
    void PlaceLineBetween(const VQMPoint<uint32>& from, const VQMPoint<uint32>& to, bool rebuildJunctions);
    void RepairPoleInRect(const VQMRect<int>& rect, cIVQMPowerPoleOccupant* pole);
    using tPoleRefs = std::vector<cJXAutoRefCount<cIVQMPowerPoleOccupant>>;
    using tWireCellRefs = std::vector<cJXAutoRefCount<cIVQMPowerLineOccupant>>;
    static bool SharesPole(const tWireCellRefs& wireCells, cIVQMPowerPoleOccupant* a,
                           cIVQMPowerPoleOccupant* b);
    void RepairWireCell(const VQMRect<int>& rect, cIVQMPowerLineOccupant* wireCell, const tPoleRefs& removed);

    bool mbPowerInitialized = false;
    std::vector<tPoleInfo> mPoleInfos;
    std::vector<tLineInfos> mLineInfos;
    uint32 mWireCellCount = 0;
    uint32 mPoleCount = 0;
    tPoleList mPreviewPoles;
    tPoleList mHighlightedPoles;
    std::list<tIntersectionInfo> mHiddenConnections;
    uint32 mMaxPoleSpacing = 20;
    float mLineOfSightHeight = 7.0f;
    uint32 mCostPerPole = 0;
    float mCostPerWireCell = 0.0f;
};
