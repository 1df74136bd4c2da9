#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIVQMLotConfiguration;
class cIVQMNetworkTool;

// The live preview of the edited lot in the city's corner: a raised
// plateau (or a ramp) of cells 0 to 26 zoned for plopped buildings, a road
// ring and the lot at cell (1, 1) facing +z. Everything in the corner is
// replaced.
class cVQMLotPreview
{
public:
    // The corner's last cell each way, and the lot's cell.
    static constexpr int kCornerCells = 26;
    static constexpr int kLotCell = 1;
    // Demolition's flag for the editor's clearing.
    static constexpr uint32 kDemolishFlags = 0x2000;
    // "Plopped Building".
    static constexpr int kPreviewZone = 15;
    // Metres the plateau stands above the highest ground or the sea.
    static constexpr float kPlateauRise = 16.0f;

    cVQMLotPreview();
    ~cVQMLotPreview();
    cVQMLotPreview(const cVQMLotPreview&) = delete;
    cVQMLotPreview& operator=(const cVQMLotPreview&) = delete;

    // The road tool from the network manager; false without one.
    bool TakeRoadTool();
    void ReleaseTools();
    cIVQMNetworkTool* RoadTool() const { return mpRoadTool; }

    // Clears, zones and raises the corner; a slope in whole degrees makes the
    // ground fall along x.
    void Prepare(uint32 slopeDegrees);
    // The heights of the corner's vertices for a plateau height and slope:
    // row x (0 to 25) gets top - x * drop / 25.
    static float RowAltitude(int row, float plateau, float seaLevel, uint32 slopeDegrees);
    // Demolishes everything in cells 0 to `cells` each way and deletes their lots.
    static void ClearCorner(int cells);
    // The camera's target over the lot's centre; without a lot, over (3, 3).
    static void LookAtLot(const cIVQMLotConfiguration* configuration);
    // Lays the lot out again with its road ring (on flat ground only).
    void Refresh(cIVQMLotConfiguration* configuration, uint32 slopeDegrees, uint8 condition,
                 uint32 previewBuilding);
    // A network tool of the type, referenced and initialised; null without one.
    static cJXAutoRefCount<cIVQMNetworkTool> TakeNetworkTool(uint32 type);

private:
    void LayRoadRing(int width, int depth);

    cJXAutoRefCount<cIVQMNetworkTool> mpRoadTool;
};
