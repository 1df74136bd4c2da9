#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Renderer/cVQMViewObject3D.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"
#include "VQMLib/Occupants/cVQMNetworkOccupantFilter.h"
#include "VQMLib/Utility/VQMCellRegion.h"

#include <vector>

class cITRNTerrain;
class VQMViewUtilities;

// Marked map cells drawn as translucent quads lying on the terrain, on the
// water surface or on the network in the cell: a tool's reach, a data view's
// grid, a debugging mark. Colours are 32-bit values whose bytes in memory are
// red, green, blue, alpha.
class VQMMarkedCellView : public cVQMViewObject3D
{
public:
    // Every network but pipes, power lines and subways.
    static constexpr uint32 kNetworkMask = 0x1F4F;
    static constexpr uint32 kDefaultCellColor = 0x80C000C0;
    static constexpr int kDepthOffset = 4;
    static constexpr uint32 kMaxBatchVertices = 1024;
    static constexpr uint32 kMaxBatchIndices = 1536;

    // One corner as the driver takes it: position, then colour bytes.
    struct cVertex
    {
        float x, y, z;
        uint32 color;
    };
    struct cCell
    {
        int32 x, z;
    };

    bool Init();
    bool Shutdown();
    bool IsInitialised() const { return mbInitialised; }
    bool Update(VQMDrawContext* context) override;

    // Takes effect at Init.
    void SetShouldIgnoreDepthBuffer(bool ignore) { mbIgnoreDepthBuffer = ignore; }
    void SetShouldUseWaterAltitude(bool use) { mbUseWaterAltitude = use; }
    void SetShouldUseNetworkAltitude(bool use) { mbUseNetworkAltitude = use; }

    // Four channels in 0..1; drops the per-cell colours.
    void SetCellColor(const float rgba[4]);
    // Also draws the parts of the cells hidden behind the scene, added in
    // this colour.
    void SetCellColorDepthInvert(const float rgba[4]);
    // One per cell, in the cells' order; cells past the list's end take the
    // cell colour.
    void SetCellColors(const std::vector<uint32>& colors) { mCellColors = colors; }
    void SetCellSize(float x, float z);

    void AddMarkedCell(int x, int z) { mCells.push_back({x, z}); }
    template <class tPoints> void AddMarkedCells(const tPoints& points)
    {
        for (const auto& point : points)
            AddMarkedCell(point.x, point.z);
    }
    // Every cell the region includes, x outer, z inner.
    template <class T> void AddMarkedCellRegion(const VQMCellRegion<T>& region)
    {
        const VQMRect<T>& bounds = region.Bounds();
        for (T x = bounds.x1; x <= bounds.x2; ++x)
            for (T z = bounds.z1; z <= bounds.z2; ++z)
                if (region.IsCellIncluded(x, z))
                    AddMarkedCell(int(x), int(z));
    }
    // The per-cell colours stay.
    void ClearMarkedCells() { mCells.clear(); }

    uint32 GetCellColor() const { return mCellColor; }
    uint32 GetDepthInvertColor() const { return mDepthInvertColor; }
    bool HasDepthInvertPass() const { return mbDepthInvertPass; }
    bool UsesWaterAltitude() const { return mbUseWaterAltitude; }
    const std::vector<uint32>& GetCellColors() const { return mCellColors; }
    const std::vector<cCell>& GetMarkedCells() const { return mCells; }
    const cVQMPackedRenderState& GetRenderState() const { return mRenderState; }

    // A channel in 0..1 as a colour byte: 1.0 gives 255.
    static uint8 ColorByte(float channel);
    static uint32 PackColor(const float rgba[4]);

protected:
    ~VQMMarkedCellView() override;

private:
    // The cells' quads, batched; fixed is the one colour of every cell, or
    // null for the per-cell colours.
    class cBatcher;
    struct cTerrainGrid;

    void DrawCells(VQMDrawContext* context, const uint32* fixed);
    // False for a cell not to draw; frustum null draws every cell.
    bool MakeQuad(const cTerrainGrid& grid, const VQMViewUtilities* frustum, const cCell& cell,
                  cVertex quad[4], const uint16*& indices);
    bool MakeCellSizedQuad(const cTerrainGrid& grid, const cCell& cell, cVertex quad[4],
                           const uint16*& indices) const;
    void MakeScaledQuad(const cTerrainGrid& grid, const cCell& cell, cVertex quad[4]) const;
    bool PutOnNetwork(const cCell& cell, cVertex quad[4]);
    void RaiseToWater(const cTerrainGrid& grid, cVertex quad[4]) const;
    uint32 ColorOf(size_t cell, const uint32* fixed) const;
    bool IsDefaultCellSize() const { return mCellSize[0] == 16.0f && mCellSize[1] == 16.0f; }

    bool mbInitialised = false;
    bool mbIgnoreDepthBuffer = true;
    bool mbUseWaterAltitude = false;
    bool mbUseNetworkAltitude = false;
    float mCellSize[2] = {16.0f, 16.0f};
    float mCellSizeReciprocal[2] = {1.0f / 16.0f, 1.0f / 16.0f};
    uint32 mCellColor = kDefaultCellColor;
    bool mbDepthInvertPass = false;
    uint32 mDepthInvertColor = 0;
    std::vector<cCell> mCells;
    std::vector<uint32> mCellColors;
    cVQMPackedRenderState mRenderState;
    cJXAutoRefCount<cVQMNetworkOccupantFilter> mpNetworkFilter;
};
