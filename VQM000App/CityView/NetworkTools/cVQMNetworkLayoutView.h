#pragma once
#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_C4UB.h"
#include "VQM000App/Renderer/cVQMViewObject3D.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"

#include <array>
#include <vector>

class cITRNTerrain;
class cIVQMNetworkOccupant;
class cIVQMOccupantFilter;

// The network layout map: every city cell that carries a surface network
// filled with its network's colour in triangles that follow the directions
// the network takes, wide networks spilling into the neighbouring half-cells,
// airport, seaport and plopped-building cells in their own colours and other
// zoned cells in a faint wash. Built once by RebuildMap; it does not follow
// later changes of the city. Main thread only.
class cVQMNetworkLayoutView : public cVQMViewObject3D
{
public:
    // Map indices 0 to 8 are networks (kMapIndexToNetworkType), 9 to 13 zones.
    static constexpr int kColorCount = 14;
    static constexpr int kNetworkMapIndexCount = 9;
    static constexpr int kAirportColor = 9;
    static constexpr int kSeaportColor = 10;
    // Plopped lots whose building is in occupant group 0x1006 or 0x1300.
    static constexpr int kGroup1006LotColor = 11;
    static constexpr int kGroup1300LotColor = 12;
    static constexpr int kZonedColor = 13;
    using tColors = std::array<uint32, kColorCount>;
    // ARGB; a colour of 0 draws nothing.
    static constexpr tColors kDefaultColors = {0x40C8C8C8, 0xFF232323, 0xFF969696, 0xFF969696, 0xFF969696,
                                               0xFF780094, 0xFF780094, 0xFFAF1E1E, 0xFFAF1E1E, 0xFF30305F,
                                               0xFF30305F, 0xFF507D50, 0xFF30305F, 0x1AFFFFC8};
    using eNetworkType = cIVQMNetworkManager::eNetworkType;
    static constexpr std::array<eNetworkType, kNetworkMapIndexCount> kMapIndexToNetworkType = {
        cIVQMNetworkManager::kStreet,     cIVQMNetworkManager::kRail,
        cIVQMNetworkManager::kOneWayRoad, cIVQMNetworkManager::kRoad,
        cIVQMNetworkManager::kAvenue,     cIVQMNetworkManager::kMonorail,
        cIVQMNetworkManager::kLightRail,  cIVQMNetworkManager::kGroundHighway,
        cIVQMNetworkManager::kHighway};

    // The colour exemplar and its list of ARGB colours.
    static constexpr uint32 kColorExemplarGroup = 0x690F693F;
    static constexpr uint32 kColorExemplarInstance = 0x0B9EC13D;
    static constexpr uint32 kColorProperty = 0xAB9EC143;

    // The work grid holds the largest city.
    static constexpr int kGridSide = 256;
    static constexpr int kQuadrants = 4;
    static constexpr int kDepthOffset = 4;
    // Vertices handed to the driver per draw call: 128 triangles.
    static constexpr size_t kBatchVertices = 384;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // Packs the render state when there is a renderer and reads the colours
    // of the colour exemplar over the defaults; only the first call works.
    bool Init();
    // Rebuilds the whole mesh from the city's pieces and zones.
    void RebuildMap();
    bool Update(VQMDrawContext* context) override;

    bool IsInitialised() const { return mbInitialised; }
    // The owner marks a view it has taken out of the renderer.
    void ClearInitialised() { mbInitialised = false; }
    const std::vector<sVF_V3F_C4UB>& GetVertices() const { return mVertices; }
    const tColors& GetColors() const { return mColors; }
    const cVQMPackedRenderState& GetRenderState() const { return mRenderState; }

protected:
    ~cVQMNetworkLayoutView() override = default;

private:
    // Quadrant slots of every cell: 0 empty, else the map index + 1 in bits
    // 0-7, the source cell's x in bits 8-15 and its z in bits 16-31.
    class cWorkGrid;
    // The ground (or water surface) at a cell's corners and its centre.
    struct cCellCorners
    {
        sVF_V3F_C4UB mCorner[4];
        sVF_V3F_C4UB mCentre;
    };

    void ReadColors();
    static void FillPieceQuadrants(cWorkGrid& grid, cIVQMNetworkOccupant& piece);
    static void SpreadWideNetworks(cWorkGrid& grid, int cellsX, int cellsZ);
    void BuildMesh(const cWorkGrid& grid, int cellsX, int cellsZ, cIVQMOccupantFilter* filter);
    void AppendPieceCell(const uint32* slots, const cCellCorners& corners, cIVQMOccupantFilter* filter);
    void AppendZoneCell(int x, int z, cITRNTerrain* terrain);
    static cCellCorners CellCorners(cITRNTerrain* terrain, int x, int z);
    // The map index whose colour a cell without networks takes; -1 for none.
    static int ZoneColorIndex(int x, int z);
    // The colour, or false when it draws nothing.
    bool ColorOf(int index, uint8 (&rgba)[4]) const;

    std::vector<sVF_V3F_C4UB> mVertices;
    bool mbInitialised = false;
    cVQMPackedRenderState mRenderState;
    tColors mColors = kDefaultColors;
};
