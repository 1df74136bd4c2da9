#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMLib/Utility/cVQMSafeList.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"
#include "VQMSim/Zoning/cIVQMZoneDeveloper.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

class cIHBMessageServer2;
class cIHBMessage2Standard;
class cITRNTerrain;
class cITRNTerrainView;
class cIVQMBuildingDevelopmentSimulator;
class cIVQMCity;
class cIVQMLotDeveloper;
class cIVQMNetworkOccupant;
class cIVQMNetworkTool;
class cIVQMOccupant;
class cIVQMOccupantManager;
class cIVQMTrafficSimulator;
class cIVQMZoneManager;
struct cVQMLotConfigurationObject;

// The zone developer: turns zoned land into lots and, as the city's lot
// manager, owns every lot. A table gives the lot of each cell (a lot stands
// in every cell it covers, without a reference of its own); a safe list
// holds one reference to each lot and lets others walk the lots while lots
// come and go. Main thread only.
class cVQMZoneDeveloper
    : public cJXCountedObject<cVQMZoneDeveloper, eJXLastRelease::kShutdownThenDelete, cIVQMZoneDeveloper,
                              cIVQMLotManager, cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0x498F9B01;
    // Version 2 adds the lot list's order after the table.
    static constexpr uint16 kRecordVersion = 2;
    // The grid that others fill with the largest capacity a tract allows.
    static constexpr uint32 kMaxCapacityGridCLSID = 0x49B9E604;
    static constexpr uint32 kMaxCapacityGridInstance = 0x69D5C456;
    static constexpr int kMaxCapacityGridTractSize = 4;

    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgPostCityInit = 0x26D31EC1;
    static constexpr uint32 kMsgViewRotatedOrZoomed = 0xA6B79602;
    static constexpr uint32 kMsgCheatCodeEntered = 0x230E27AC;
    static constexpr uint32 kCheatPlopAllLots = 0x8929E68E;
    static constexpr uint32 kCheatPlopAllBuildings = 0x4AB569C9;

    // GetRandomLot gives up after this many cells without a lot.
    static constexpr int kRandomLotTries = 999;
    // How far (metres) a vertex beside a developed lot may still move.
    static constexpr float kDevelopedLotVertexRange = 32.0f;

    // Network types of the tools taken after the city's initialisation.
    static constexpr uint32 kRoadType = 0;
    static constexpr uint32 kStreetType = 3;
    static constexpr uint32 kDirtRoadType = 11;
    // Every surface network piece.
    static constexpr uint32 kSurfaceNetworkMask = 0x1F4F;
    // A lot's own network connection node.
    static constexpr uint32 kLotConnectionNodeFlag = 0x200000;
    // Pieces beside a plopped lot's connection that refuse it.
    static constexpr uint32 kRefusingNeighbourFlags = 0x600000;

    // Check results (see cIVQMLotManager::kLotCanBeCreated).
    enum eLotCheck : int
    {
        kOutsideCity = 0,
        kWater = 1,
        kWrongZone = 2,
        kNetworkInTheWay = 3,
        kTooSteep = 4,
        kWaterConstraintFails = 5,
        kLandConstraintFails = 6,
        kLotAlreadyThere = 7,
    };

    using LotTable = std::vector<std::vector<cIVQMLot*>>;

    cVQMZoneDeveloper();

    bool Init() override;
    bool Shutdown() override;
    void HighlightParcels(const VQMCellRegion<int>& region, int32 zone, const VQMPoint<int>* point,
                          VQMCellRegion<int>** outRegion) override;
    void DoParcellization(const VQMCellRegion<int>& region, int32 zone, bool demolishStreets) override;
    void SetOptions(bool invertOrientation, bool autoStreets, bool singleLot) override;
    bool ExistsNetworkOfType(int x, int z, uint32 flags) const override;

    // The lot manager.
    cIVQMLot* GetLot(int x, int z, bool originOnly) override;
    cIVQMLot* GetLot(const cQ3DVector3& position) override;
    uint32 GetLotsInCellRect(LotList& out, int x1, int z1, int x2, int z2, bool originOnly) override;
    uint32 GetLotsSurroundingLot(const cIVQMLot* lot, LotList& out, int sides) override;
    uint32 GetLotsSurroundingLot(int x, int z, LotList& out, int sides) override;
    uint32 GetLotsSurroundingRect(const VQMRect<int>& rect, LotList& out, int sides) override;
    void GetVerticesAtEdgeOfLot(const VQMRect<int>& cells, int sides, VQMRect<int>& out) const override;
    bool GetNeighborCellsAtEdgeOfLot(const VQMRect<int>& cells, int sides, VQMRect<int>& out) const override;
    cIVQMLot* GetRandomLot() override;
    cIVQMLot* GetOccupantLot(cIVQMOccupant* occupant) override;
    cVQMSafeListIterator<cIVQMLot*>* GetSafeLotIterator() override;
    uint32 GetLotCount() override { return mLotList.Count(); }
    float GetLotSavvyTerrainVertexAltitude(int vx, int vz, cIVQMLot* ignore, bool* fromLot) const override;
    float GetLotSavvyTerrainAltitude(float x, float z, bool* fromLot) const override;
    float GetLotSavvyCellAltitude(int x, int z, bool* fromLot) const override;
    int CanCreateLot(int x, int z, int width, int depth, bool skipZoneCheck, bool allowWater,
                     cIVQMLotConfiguration* configuration) override;
    int CanCreatePloppedLot(VQMRect<int> rect, int facing, cIVQMLotConfiguration* configuration) override;
    bool CreateLotIfPossible(int x, int z, int width, int depth, int facing, cIVQMLot*& out,
                             bool skipZoneCheck, bool allowWater,
                             cIVQMLotConfiguration* configuration) override;
    bool CreateLot(int x, int z, int width, int depth, int facing, cIVQMLot*& out) override;
    void DeleteLot(cIVQMLot* lot) override;
    void DeleteLots(int x1, int z1, int x2, int z2) override;
    void GetLotVertexAltitudeAdjustmentRange(int vx, int vz, float& down, float& up) override;
    cIVQMSimGrid<unsigned short>* GetMaximumCapacityGrid() const override;

    bool DoMessage(cIHBMessage2* message) override;
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // The result of the checks of one cell for a new lot, kLotCanBeCreated
    // when a lot may cover it.
    int CanCreateLotOnCell(int x, int z, bool skipZoneCheck, bool allowWater);
    bool DoesCellHaveLot(int x, int z) const;
    // The first network piece on the cell with any of the flags, or null;
    // no reference is kept.
    cIVQMNetworkOccupant* GetNetwork(int x, int z, uint32 flags) const;
    bool IsCellWater(int x, int z) const override;

    // The developer cheats: every lot configuration, or every building on a
    // generic lot, laid out over the city.
    void PlopAllLotTypes();
    void PlopAllBuildingTypes();

    bool IsInitialized() const { return mbInitialized; }
    int32 GetHighlightTextureBase() const { return mHighlightTextureBase; }
    const LotTable& GetLotTable() const { return mLotTable; }
    const cVQMSafeList<cIVQMLot*>& GetLotList() const { return mLotList; }
    cIVQMNetworkTool* GetStreetTool() const { return mpStreetTool; }
    cIVQMNetworkTool* GetDirtRoadTool() const { return mpDirtRoadTool; }
    cIVQMNetworkTool* GetRoadTool() const { return mpRoadTool; }

protected:
    virtual ~cVQMZoneDeveloper();

private:
    // The component (cVQMZoneDeveloper.cpp).
    bool TakeComponents();
    void ReleaseComponents();
    void InitLoadedLots();
    // A loaded table takes the size of the city, known only once it is up.
    void FitTableToCity();
    void CreateMaxCapacityGrid();
    void RegisterCheats(bool registerThem);
    void OnPostCityInit();
    void TakeNetworkTools();
    void ReleaseNetworkTools();
    void OnViewRotatedOrZoomed(cIHBMessage2Standard* message);
    // Calls the operation once on every lot, at its location cell.
    template <class tOperation> void ForEachLotAtItsLocation(tOperation operation);

    // The lot table (cVQMZoneDeveloperLots.cpp).
    bool CellIsInCity(int x, int z) const;
    // Every column has as many rows.
    int TableColumns() const { return int(mLotTable.size()); }
    int TableRows() const { return mLotTable.empty() ? 0 : int(mLotTable.front().size()); }
    cIVQMLot* TableLot(int x, int z) const { return mLotTable[size_t(x)][size_t(z)]; }
    // Visits the table entry of every cell of the rectangle inside the city,
    // x outer and z inner.
    template <class tVisit> void VisitTableCells(const VQMRect<int>& cells, tVisit visit)
    {
        for (int x = std::max(cells.x1, 0); x <= std::min(cells.x2, TableColumns() - 1); ++x)
            for (int z = std::max(cells.z1, 0); z <= std::min(cells.z2, TableRows() - 1); ++z)
                visit(mLotTable[size_t(x)][size_t(z)], x, z);
    }
    VQMRect<int> WholeTable() const { return {0, 0, TableColumns() - 1, TableRows() - 1}; }
    void SetTableCells(const VQMRect<int>& cells, cIVQMLot* lot);
    // Only the cells that hold the lot: a cell another lot holds stays.
    void ClearTableCellsOf(cIVQMLot* lot);
    void AddToLotList(cIVQMLot* lot);
    // Where the traffic simulator's walk over the lots would have a new lot
    // go; null to append.
    cVQMSafeListIterator<cIVQMLot*>* DesiredLotInsertionPoint() const;
    // The first facing of the list with a road-like piece beside the cells,
    // else the list's first; an empty list is all four from a random one.
    int FacingTowardRoad(const VQMRect<int>& cells, std::vector<int> facings) const;
    void ClearLotMap();
    static bool AppendOnce(LotList& out, cIVQMLot* lot);

    // Altitudes (cVQMZoneDeveloperAltitude.cpp).
    cIVQMLot* LevelledLot(int x, int z, const cIVQMLot* ignore) const;

    // Plopped lots (cVQMZoneDeveloperPlop.cpp).
    struct tPloppedConnection;
    std::vector<tPloppedConnection> DecodeNetworkConnections(cIVQMLotConfiguration* configuration,
                                                             const VQMRect<int>& rect, int facing) const;
    int CheckPloppedCell(int x, int z, bool water, const std::vector<tPloppedConnection>& connections);
    int CheckConnectionNeighbours(const std::vector<tPloppedConnection>& connections,
                                  const VQMRect<int>& rect);
    int CheckLotTerrainConstraints(const VQMRect<int>& rect, int facing,
                                   cIVQMLotConfiguration* configuration);
    bool AreaHasWater(const VQMRect<int>& area) const;
    bool WaterConstraintHolds(const cVQMLotConfigurationObject& object, const VQMRect<int>& area,
                              int facing) const;

    // The cheats (cVQMZoneDeveloperCheats.cpp). A lot of the configuration
    // on the cells, built at once; false when no lot could be made.
    bool PlopLot(int x, int z, int sx, int sz, cIVQMLotConfiguration* configuration, uint32 buildingType);
    std::vector<uint32> AllBuildingTypes() const;

    // Zoning into lots (cVQMZoneDeveloperZoning.cpp, cVQMZoneDeveloperRegions.cpp,
    // cVQMZoneDeveloperLotSize.cpp, cVQMZoneDeveloperBoundaries.cpp,
    // cVQMZoneDeveloperParcellize.cpp).
    // A side is 0 north (lower z), 1 east, 2 south, 3 west.
    enum eBoundaryCondition : int32
    {
        kBoundaryOpen = 0,
        kBoundaryRoad = 1,
        kBoundaryBlocked = 2,
    };
    void OnZone(const VQMCellRegion<int>& region, VQMCellRegion<int>** outRegion);
    std::unique_ptr<VQMCellRegion<int>> CreateParcellizableRegion(const VQMCellRegion<int>& region);
    static void CompressRegion(std::unique_ptr<VQMCellRegion<int>>& region);
    void SubdivideTheZone(const VQMCellRegion<int>& work,
                          std::vector<std::unique_ptr<VQMCellRegion<int>>>& pieces);
    static std::unique_ptr<VQMCellRegion<int>> ExtractConnectedCells(VQMCellRegion<int>& source, int x,
                                                                     int z);
    void DetermineLotSize(const VQMRect<int>& rect);
    void ExamineBoundaries();
    void ExamineCell(int x, int z, int side);
    void Parcellize();
    void SimpleParcellize(int streetSpacing);
    // Posts the begin (true) or end (false) of occupant work the model
    // maker defers until zoning is done.
    void DeferOccupantOperations(bool begin);
    // The region within the city: itself, a clamped copy kept in clamped,
    // or null when none of its rectangle lies in the city.
    const VQMCellRegion<int>* RegionInsideCity(const VQMCellRegion<int>& region,
                                               std::unique_ptr<VQMCellRegion<int>>& clamped) const;
    void ZoneAsOneLot(const VQMCellRegion<int>& region, VQMCellRegion<int>** outRegion);
    void ZoneInLots(const VQMCellRegion<int>& region, VQMCellRegion<int>** outRegion);
    void LayAutomaticStreets(const VQMRect<int>& rect);
    // Lays one connected piece out; during a preview a piece away from the
    // cursor is skipped and its cells leave the output.
    void LayOutPiece(std::unique_ptr<VQMCellRegion<int>> piece, VQMCellRegion<int>* output);
    bool PieceTouchesPreviewPoint(const VQMCellRegion<int>& piece) const;
    // The part of the output around the cursor cell, or null.
    std::unique_ptr<VQMCellRegion<int>> PreviewPointPart(std::unique_ptr<VQMCellRegion<int>> output) const;
    // Whether an existing lot on a cell being zoned keeps it.
    bool LotSuitsZone(cIVQMLot* lot) const;
    // The lot size parts (cVQMZoneDeveloperLotSize.cpp).
    struct tLotSizeChoice;
    tLotSizeChoice ChooseLotSizeDeveloper(const VQMRect<int>& rect) const;
    void SetLotDepthRange(const std::vector<cIVQMLotConfiguration*>& configurations);
    void SetBlockLength(const tLotSizeChoice& choice, uint32 density);
    // The layout's parts (cVQMZoneDeveloperParcellize.cpp).
    struct tParcelLayout;
    void ParcellizeStrip(tParcelLayout& layout, int row, std::vector<cIVQMLot*>& lots);
    uint32 ParcelDepth(const tParcelLayout& layout, uint32 remaining, bool front) const;
    // The lot on the cells, or its remnants; the lot made, with the
    // caller's reference, or null.
    cIVQMLot* PlaceParcel(const VQMRect<int>& cells, int facing);
    void StreetBehindBackLot(tParcelLayout& layout, int row, int& depthPosition);
    void LevelParcel(const VQMRect<int>& cells);
    bool RectTouchesWorkRegion(const VQMRect<int>& cells) const;
    void CrossStreetAfterStrip(tParcelLayout& layout, int& row);
    // Streets across the work region after every spacing cells of a walk
    // along x (walkX) or z, from its low end (fromStart) or its high end.
    void DrawStreetsEvery(int spacing, bool walkX, bool fromStart);

    // Lots facing roads, remnants, dezoning and the zone update
    // (cVQMZoneDeveloperLotFacing.cpp, cVQMZoneDeveloperDezone.cpp).
    // An empty facing list tries all four sides from a random one.
    bool CreateLotToFaceRoad(int x, int z, int width, int depth, const std::vector<int>& facings,
                             cIVQMLot*& out);
    bool CreateLotRemnants(int x, int z, int width, int depth, int facing);
    void OnDezone(const VQMCellRegion<int>& region, bool demolishStreets);
    void UpdateZoneType(const VQMCellRegion<int>& region);
    // A network piece inserted onto a lot (0x99EF1142).
    void OnNetworkPieceInserted(cIHBMessage2Standard* message);
    // Deletes the lot; with remnants, its cells that may still hold lots of
    // its zone get one-cell-wide lots with its facing.
    void DeleteLotKeepingRemnants(cIVQMLot* lot, bool remnants);
    bool IsRCIZone(int32 zone) const;
    // Tests reach the zoning steps one by one.
    friend class cZoningTestAccess;

    // Automatic streets (cVQMZoneDeveloperStreets.cpp,
    // cVQMZoneDeveloperStreetJoins.cpp).
    bool ExistsConnectionOfType(int x, int z, uint32 flags, int side, uint32 type) const;
    static bool IsConnectable(cIVQMNetworkOccupant* piece);
    void DrawStreet(int x1, int z1, int x2, int z2, bool perCell);
    void ExtendAsStreets(const VQMRect<int>& rect, uint32 type);
    void LayInJogStreets(const VQMRect<int>& rect, uint32 type);
    void ConnectRoadToAnyAdjacentStreets(cIVQMOccupant* occupant);
    void ConnectStreetsAcrossRail(cIVQMOccupant* occupant);

    // The zoning preview (cVQMZoneDeveloperPreview.cpp,
    // cVQMZoneDeveloperBoundaryRules.cpp).
    struct tPreviewLotCell
    {
        int32 originX;
        int32 originZ;
        int32 facing;
    };
    struct tBoundaryLotTextureRule
    {
        uint32 texture;
        uint8 rotation;
        bool flip;
    };
    using PreviewLotMap = std::map<std::pair<int, int>, tPreviewLotCell>;
    void ClearHighlight();
    void UpdateHighlightTextures(const VQMCellRegion<int>* region);
    void GetBoundaryLotTexture(const int boundary[4], uint32& texture, uint8& rotation, bool& flip) const;
    void InitBoundaryRules();
    // The base of the outline textures in the renderer's current view, 0
    // without a renderer.
    static int32 CurrentHighlightTextureBase();
    // Every cell of the lot's rectangle, recorded with its origin and facing.
    static void RecordPreviewLot(PreviewLotMap& cells, const VQMRect<int>& lot, int facing);
    // What a preview would see of the lot table: lots not to be deleted and
    // the lots the preview would make.
    bool DoesCellHavePreviewedLot(int x, int z) const;
    void MarkPreviewLots(uint32 colour);
    void MarkRezonedLots(const VQMCellRegion<int>& region, uint32 colour);
    // Each side 0 inside the same lot, 2 on the lot's front, else 1; all 0
    // for industry, whose lots the tract developer joins later.
    template <class tSameLot>
    void LotBoundary(int x, int z, int facing, tSameLot sameLot, int boundary[4]) const;
    void MarkLotCell(int x, int z, const int boundary[4], uint32 colour);
    friend class cZoningProbe;

    // The record (cVQMZoneDeveloperRecord.cpp).
    bool ReadLotTable(cIHBIStream& stream, uint32 columns, uint32 rows, LotTable& table,
                      std::vector<cIVQMLot*>& lots) const;
    // Puts the table's lots in the order the list had when saved.
    static bool ReadLotOrder(cIHBIStream& stream, std::vector<cIVQMLot*>& lots);
    // A loaded table names lots only where they stand, so that deleting a
    // lot clears every entry that names it.
    void DropMisplacedTableEntries();

    bool mbInitialized = false;
    bool mbPostLoad = false;
    // Off while a zoning preview lays lots out without making them.
    bool mbCommitMode = true;
    // The zone type being laid out; 0 outside zoning.
    int32 mZoneType = 0;

    // Zoning: the lot size and depth range of the last layout, the block
    // length between cross streets, the orientation of the piece being laid
    // out and the options of SetOptions.
    uint32 mLotWidth = 2;
    uint32 mLotDepth = 2;
    uint32 mMinLotDepth = 1;
    uint32 mMaxLotDepth = 3;
    int32 mBlockLength = 6;
    bool mbCrossAtMiddle = false;
    bool mbAutoStreets = true;
    bool mbInvertOrientation = false;
    bool mbSingleLot = false;
    // The region (or piece of it) being laid out; lots stay inside it.
    std::unique_ptr<VQMCellRegion<int>> mpWorkRegion;
    // The cursor cell during a preview; null otherwise.
    const VQMPoint<int>* mpPreviewPoint = nullptr;
    int32 mSideWeights[4] = {};
    int32 mSideConditions[4] = {};
    int32 mSweepSide = 0;
    int32 mFacingSide = 0;

    // The zoning preview: the cells of the lots it would make and of the
    // lots it would delete, and the outline textures by boundary key.
    PreviewLotMap mPreviewLots;
    PreviewLotMap mPreviewDeletedLots;
    std::map<int32, tBoundaryLotTextureRule> mBoundaryRules;
    int32 mCountX = 0;
    int32 mCountZ = 0;
    int32 mHighlightTextureBase = 0;

    cVQMSimulatorLinks mLinks{this};
    cJXAutoRefCount<cIVQMBuildingDevelopmentSimulator> mpBuildingDevelopmentSim;
    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cIVQMOccupantManager> mpOccupantManager;
    cJXAutoRefCount<cITRNTerrain> mpTerrain;
    cJXAutoRefCount<cITRNTerrainView> mpTerrainView;
    cJXAutoRefCount<cIVQMTrafficSimulator> mpTrafficSim;
    cJXAutoRefCount<cIVQMZoneManager> mpZoneManager;
    cJXAutoRefCount<cIVQMLotDeveloper> mpLotDeveloper;
    cJXAutoRefCount<cIVQMNetworkTool> mpStreetTool;
    cJXAutoRefCount<cIVQMNetworkTool> mpDirtRoadTool;
    cJXAutoRefCount<cIVQMNetworkTool> mpRoadTool;
    cJXAutoRefCount<cIVQMSimGrid<unsigned short>> mpMaxCapacityGrid;

    LotTable mLotTable;
    cVQMSafeList<cIVQMLot*> mLotList;
};
