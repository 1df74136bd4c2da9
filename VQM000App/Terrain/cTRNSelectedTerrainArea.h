#pragma once
#include "HBFrame/Graphic/cGDCombiner.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/Renderer/cVQMViewObject3D.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"
#include "VQMLib/Utility/VQMPoint.h"
#include "VQMLib/Utility/VQMRect.h"

#include <unordered_map>
#include <vector>

class cIQ3DTextureBindingFactory;
class cQ3DTextureBinding;
class cTRNTerrain;

// The highlighted cells of the terrain: plain coloured cells (a tool's
// footprint, the cell under the cursor) and textured ones (a texture laid
// on a cell, turned, mirrored and tinted). A cell is highlighted one way at
// a time; the latest marking wins.
class cTRNSelectedTerrainArea : public cVQMViewObject3D
{
public:
    struct tTexturedSelectionInfo
    {
        cHBPersistResourceKey texture;
        uint8 rotation = 0;
        bool mirrored = false;
        uint8 alpha = 255;
        float color[4] = {1, 1, 1, 1};
        cGDCombiner::tOp operation = 2;
    };
    struct tUntexturedSelectionInfo
    {
        int colorType = 0;
    };

    // One corner of a textured cell.
    struct cTexturedVertex
    {
        float x, y, z, u, v;
    };
    // One corner of a plain cell; the colour bytes are red, green, blue,
    // alpha.
    struct cColoredVertex
    {
        float x, y, z;
        uint8 r, g, b, a;
    };

    cTRNSelectedTerrainArea();

    bool Init(cTRNTerrain* terrain);
    bool Shutdown();
    bool Update(VQMDrawContext* context) override;

    bool MarkSelected(std::vector<VQMPoint<int>>& cells, cITRNTerrain::eHilightColorType type,
                      bool clearFirst);
    // Every cell from the left to the right and from the top to the bottom
    // bound, both included, that lies on the terrain.
    bool MarkSelected(VQMRect<int>& rect, cITRNTerrain::eHilightColorType type, bool clearFirst);
    bool MarkSelected(const VQMPoint<int>& cell, cITRNTerrain::eHilightColorType type, bool clearFirst);
    bool MarkSelected(const VQMPoint<int>& cell, const cHBPersistResourceKey& texture, uint8 rotation,
                      bool mirrored, cITRNTerrain::eHilightColorType type, uint8 alpha, bool clearFirst);
    // The colour is packed as 0xRRGGBBAA.
    bool MarkSelected(const VQMPoint<int>& cell, const cHBPersistResourceKey& texture, uint8 rotation,
                      bool mirrored, uint32 color, cGDCombiner::tOp operation, bool clearFirst);
    void ClearCurrentSelections();

    const std::unordered_map<uint32, tTexturedSelectionInfo>& TexturedSelections() const { return mTextured; }
    const std::unordered_map<uint32, tUntexturedSelectionInfo>& UntexturedSelections() const
    {
        return mUntextured;
    }

    // A textured cell's corners, (x, z), (x, z + 1), (x + 1, z + 1),
    // (x + 1, z), each at the higher of ground and water, with the
    // selection's turned and mirrored texture coordinates.
    void DetermineQuadCoordinates(uint32 key, cTexturedVertex quad[4]) const;
    void DetermineQuadCoordinates(uint32 key, cColoredVertex quad[4]) const;
    static void AssignTextureCoordinates(uint8 rotation, bool mirrored, cTexturedVertex quad[4]);

protected:
    ~cTRNSelectedTerrainArea() override;

private:
    uint32 KeyOf(const VQMPoint<int>& cell) const;
    bool OnTerrain(const VQMPoint<int>& cell) const;
    // A selection of the texture, turned and mirrored, with the colour and
    // operation yet to set.
    static tTexturedSelectionInfo PlacedTexture(const cHBPersistResourceKey& texture, uint8 rotation,
                                                bool mirrored);
    void AddUntexturedSelection(const VQMPoint<int>& cell, int type);
    void AddTexturedSelection(const VQMPoint<int>& cell, const tTexturedSelectionInfo& info);
    float SurfaceHeight(uint32 x, uint32 z) const;
    const uint16* IndicesFor(uint32 key) const;

    static void InitRenderState(bool preferOpaque);
    static void BuildRenderStatesIfChanged();
    void DrawUntexturedSelections(VQMDrawContext* context);
    void DrawTexturedSelections(VQMDrawContext* context);
    void SetStageColorAndOperation(VQMDrawContext* context, const tTexturedSelectionInfo& info);

    std::unordered_map<uint32, tTexturedSelectionInfo> mTextured;
    std::unordered_map<uint32, tUntexturedSelectionInfo> mUntextured;
    cTRNTerrain* mpTerrain = nullptr;
    uint32 mCellsX = 0;
    uint32 mCellsZ = 0;
    uint32 mVertsX = 1;
    float mCellWidth = 16.0f;
    cIQ3DTextureBindingFactory* mpBindings = nullptr;
    // What stage 0 was last given while drawing textured cells.
    float mLastTexColor[4] = {-1, -1, -1, -1};
    cGDCombiner::tOp mLastOperation = -1;

    static inline bool sbRenderStatesBuilt = false;
    static inline bool sbRenderStatesPreferOpaque = false;
    static inline cVQMPackedRenderState sPlainState;
    static inline cVQMPackedRenderState sTexturedState;
    static inline cGDCombiner sTexturedCombiner;
};
