#pragma once
#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_C4UB_T2F.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DModelInstanceBasic.h"
#include "VQMLib/Occupants/cIVQMLotRetainingWallModel.h"

#include <cstddef>
#include <vector>

class cITRNTerrain;
class cIVQMLightingManager;
class cIVQMLotManager;
class cQ3DTextureBinding;
class cVQMPackedRenderState;

// The drawn retaining wall along one edge of a levelled lot: a band of
// triangles from just under the lot up to just over the ground outside,
// built once and relit when the view turns.
class cVQMLotRetainingWallModel
    : public cJXAddedFaces<cVQMLotRetainingWallModel, cQ3DModelInstanceBasic, cIVQMLotRetainingWallModel>
{
public:
    static constexpr uint8 kUnset = 255;
    static constexpr uint32 kWallTextureType = 0x7AB50E44;
    static constexpr uint32 kWallTextureGroup = 0x891B0E1A;
    static constexpr uint32 kUnboundSortValue = 0xC9862A86;
    static constexpr uint32 kSortValueBits = 0x2A86;
    // One texture repeat per 16 metres.
    static constexpr float kTextureScale = 0.0625f;

    struct cVertexPosition
    {
        int x = 0;
        int z = 0;
    };

    cVQMLotRetainingWallModel() = default;

    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    cVQMLotRetainingWallModel* GetWallModel() override;
    cIQ3DModelInstance* AsModelInstance() override;
    int GetEdge() const override;
    void SetTextureData(const uint32 textures[kZoomLevels], float unused) override;
    void Init(const cQ3DBoundingBox& box, int edge, bool& ok) override;

    void GetWorldBounds(cQ3DBoundingBox& out) override;
    // Walls are never picked.
    bool Pick(cVQMPickContext* context) override;
    // Shows edge e in view rotations e and e + 1; skip draws nothing.
    int32 Draw(cIQ3DModelRenderer* context, bool skip) override;
    uint32 GetSortValue(uint32& out) const override;
    cIQ3DResModel* GetResModel() const override { return nullptr; }

    // Null managers or terrain mean the city's.
    void SetupVertices(bool positions, bool lighting, bool& ok, cIVQMLotManager* lots = nullptr,
                       cITRNTerrain* terrain = nullptr, cIVQMLightingManager* lightingManager = nullptr);
    // Whether the cell lies in the terrain and carries a levelled lot.
    static bool SegmentIsAdjacentToFlatLot(int x, int z, cIVQMLotManager* lots, cITRNTerrain* terrain);
    void SetupTextures(int oldZoom, int newZoom);

    int GetPieceCount() const { return mPieceCount; }
    const std::vector<sVF_V3F_C4UB_T2F>& GetVertices() const { return mVertices; }
    cVertexPosition GetStartVertex() const { return mStart; }
    cVertexPosition GetEndVertex() const { return mEnd; }
    uint32 GetTextureID(int zoom) const { return mTextures[zoom]; }
    const cQ3DTextureBinding* GetBinding() const { return mpBinding; }
    static const cVQMPackedRenderState& GetPackedRenderState();

protected:
    ~cVQMLotRetainingWallModel() override;

private:
    // One step of the wall from vertex n to n + 1 along it.
    struct cStep
    {
        int n;
        float low, high;
    };

    void SetupVerticesFromBBoxAndWallEdge(const cQ3DBoundingBox& box);
    bool EndsInsideTerrain(cITRNTerrain& terrain) const;
    void BuildPositions(cIVQMLotManager* lots, cITRNTerrain* terrain);
    void AddStep(int n, float bottom, float q, float h);
    void AddVertex(float along, float y);
    void WidenBounds(float along, float low, float high);
    void FinishBounds(cITRNTerrain* terrain, float lotAltitude);
    void Light(cIVQMLightingManager* lighting);
    void DoZoomChange(int zoom);
    static void SetupPackedRenderState();
    static cVQMPackedRenderState& SharedRenderState();
    static bool& SharedRenderStateReady();
    bool AlongX() const { return mEdge == 0 || mEdge == 2; }
    // The terrain vertex line the wall stands on, across the walk.
    int Line() const { return AlongX() ? mStart.z : mStart.x; }

    cQ3DBoundingBox mWorldBounds = cQ3DBoundingBox::Empty();
    uint8 mZoom = kUnset;
    uint8 mRotation = kUnset;
    int mPieceCount = 0;
    cVertexPosition mStart;
    cVertexPosition mEnd;
    uint8 mEdge = kUnset;
    uint32 mTextures[kZoomLevels] = {};
    cQ3DTextureBinding* mpBinding = nullptr;
    std::vector<sVF_V3F_C4UB_T2F> mVertices;
    float mAlongMin = 0.0f;
    float mAlongMax = 0.0f;
    float mLowest = 0.0f;
    float mHighest = 0.0f;
};

cIHBUnknown* ZADID_CreatecVQMLotRetainingWallModel();
