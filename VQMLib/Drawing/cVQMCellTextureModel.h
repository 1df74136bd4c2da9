#pragma once
#include "HBFrame/Graphic/cGDCombiner.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DModelInstanceBasic.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "Q3DLib/cQ3DVector2.h"
#include "VQMLib/Drawing/cIVQMCellTextureModel.h"

class cVQMPackedRenderState;
class cIVQMDrawContext;

// One cell of a lot's ground texture: a flat quad at the lot's level, or
// the texture draped over the terrain cell.
class cVQMCellTextureModel
    : public cJXAddedFaces<cVQMCellTextureModel, cQ3DModelInstanceBasic, cIVQMCellTextureModel>
{
public:
    static constexpr int kPropertiesConstructed = 2;
    static constexpr int kPropertiesInitialised = 10;
    // Texture resources of the cell textures.
    static constexpr uint32 kTextureType = 0x7AB50E44;
    static constexpr uint32 kTextureGroup = 0x0986135E;
    static constexpr uint8 kNotDrawnYet = 255;

    struct cVertex
    {
        float x, y, z;
        uint8 rgba[4];
        float u, v;
    };

    cVQMCellTextureModel();

    void Init(const Specification& entry);
    void UpdateTextures(int zoom, const Specification& entry) override;
    void SetupVertices(bool positions, bool lighting, cITRNTerrainMap* terrain,
                       cIVQMLightingManager* lightingManager) override;

    void GetWorldBounds(cQ3DBoundingBox& out) override;
    // Cell textures are never picked.
    bool Pick(cVQMPickContext* context) override;
    int32 Draw(cIQ3DModelRenderer* renderer, bool skip) override;
    void SetDrawAttributes(const VQMDrawAttributes& attributes) override;
    // The first driver texture of the binding, or the texture ID unbound.
    uint32 GetSortValue(uint32& out) const override;
    cIQ3DResModel* GetResModel() const override { return nullptr; }

    // Binds instance texture + zoom, else the texture itself.
    void LoadTextures(int zoom);
    // The binding for a cell texture instance, trying the instance + offset
    // first; null when neither can be had.
    static cJXAutoRefCount<cQ3DTextureBinding> BindCellTexture(uint32 texture, uint32 offset);
    // The altitude of a levelled lot on the cell; false without one.
    static bool GetLevelLotAltitude(int x, int z, float& altitude);

    const Specification& GetSpecification() const { return mSpecification; }
    const cVertex* Vertices() const { return mVertices; }
    const cQ3DVector2* DrapedUVs() const { return mDrapedUVs; }
    bool IsFlat() const { return mbFlat; }
    bool TextureHasAlpha() const { return mbTextureHasAlpha; }
    const cQ3DTextureBinding* Binding() const { return mpBinding; }

protected:
    ~cVQMCellTextureModel() override = default;

private:
    enum class eDrawMode
    {
        kOpaque,
        kTranslucent,
        kCombine,
    };

    void UpdateTextureRotation();
    void SetupPositions(cITRNTerrainMap* terrain);
    void SetupLighting(cIVQMLightingManager* lightingManager);
    void FollowView(cIVQMDrawContext& context);
    eDrawMode GetDrawMode() const;
    void ApplyDrawMode(cIVQMDrawContext& context, eDrawMode mode);
    void ApplyCombiner(cIVQMDrawContext& context);
    void DrawDraped(cIVQMDrawContext& context);
    static void BuildRenderStates();
    static const cVQMPackedRenderState& RenderStateFor(eDrawMode mode);

    Specification mSpecification;
    bool mbTextureHasAlpha = false;
    uint8 mLastZoom = kNotDrawnYet;
    uint8 mLastRotation = kNotDrawnYet;
    cJXAutoRefCount<cQ3DTextureBinding> mpBinding;
    cQ3DBoundingBox mWorldBounds = cQ3DBoundingBox::Empty();
    cVertex mVertices[4] = {};
    bool mbFlat = false;
    cQ3DVector2 mDrapedUVs[4];
};
