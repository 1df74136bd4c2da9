#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DModelInstanceBasic.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"
#include "VQMLib/Occupants/cVQMPropOccupant.h"

#include <memory>
#include <vector>

// The scorched ground where an exploded lot's building stood: a prop that is
// its own model instance, one textured quad over the building's footprint.
class cVQMPropOccupantBurntBuilding : public cVQMPropOccupant, public cQ3DModelInstanceBasic
{
public:
    static constexpr uint32 kCLSID = 0xC9EFB016;
    static constexpr uint16 kBurntRecordVersion = 3;
    static constexpr int kZoomLevels = 5;
    // One texture for every zoom level.
    static constexpr cHBPersistResourceKey kTextureKey{0x7AB50E44, 0x1ABE787D, 0xA9F0E710};
    // The quad floats this far above the building's base.
    static constexpr float kQuadLift = 0.1f;
    // The texture repeats every 16 m.
    static constexpr float kTextureTile = 16.0f;

    // x, y, z, then two floats the quad does not use: texture coordinates
    // come from the texture transform.
    struct Vertex
    {
        float x, y, z;
        float unused[2];
    };

    cVQMPropOccupantBurntBuilding() = default;

    // Counts by hand: its identity and count build on its base cVQMPropOccupant.
    // The prop's interfaces only.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // A change of the shown flag puts the quad into the renderer or takes it
    // out.
    void SetAllFlags(uint32 flags) override;
    // The prop itself; an owner of its own would hold it forever.
    cIHBUnknown* GetOwner() const override;
    void SetOwner(cIHBUnknown* owner) override;
    void GetWorldBounds(cQ3DBoundingBox& out) override;
    // The first texture's identifier; 0 without textures.
    uint32 GetSortValue(uint32& out) const override;
    // Nothing for a highlight pass, without a quad or without the zoom's
    // texture.
    int32 Draw(cIQ3DModelRenderer* context, bool highlight) override;
    cIQ3DResModel* GetResModel() const override { return nullptr; }

    // Takes the occupant's box and builds the quad over it.
    void SetBoundsFromOccupant(cIVQMOccupant* occupant);
    void Rebuild();

    bool Init() override;
    // Also takes the quad out of the renderer.
    bool Shutdown() override;
    // Version 3: the prop record, then the building's box.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    // The four corners, or null before the quad is built.
    const Vertex* GetQuad() const { return mpQuad.get(); }
    const cQ3DVector3& GetTextureOrigin() const { return mTextureOrigin; }
    const cQ3DBoundingBox& GetSavedBox() const { return mSavedBox; }

protected:
    ~cVQMPropOccupantBurntBuilding() override = default;

private:
    void LoadTextures();
    void ShowInRenderer(bool show);

    std::vector<cJXAutoRefCount<cQ3DTextureBinding>> mTextures;
    cQ3DBoundingBox mSavedBox = cQ3DBoundingBox::Empty();
    std::unique_ptr<Vertex[]> mpQuad;
    cVQMPackedRenderState mRenderState;
    cQ3DVector3 mTextureOrigin{0, 0, 0};
};

// The class registry's creator: a burnt building with no reference.
cIHBUnknown* ZADID_CreatecVQMPropOccupantBurntBuilding();
