#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupantWithPreBuiltModel.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"

#include <cstddef>

class cITRNOverlayManager;
class cVQMNetworkOccupantModelInstance;
class cIVQMOccupant;

// A network piece drawn with a 3D model: a private copy per zoom and view
// rotation, bent onto the cell's two terrain triangles (or cut off below the
// ground on bridges), an optional support model under it and a shadow decal
// on the terrain. Altitudes, normals and path nodes follow the same bent
// surface.
class cVQMNetworkOccupantWithPreBuiltModel
    : public cJXAddedFaces<cVQMNetworkOccupantWithPreBuiltModel, cVQMNetworkOccupant,
                           cIVQMNetworkOccupantWithPreBuiltModel>
{
public:
    static constexpr uint32 kCLSID = 0x49C1A034;
    static constexpr uint16 kPrebuiltRecordVersion = 4;
    static constexpr uint16 kOldestPrebuiltRecordVersion = 3;

    // The model keeps one orientation relative to the view.
    static constexpr uint32 kViewRelativeModelProperty = 0x27812821;
    // The model is used as it comes: neither lit nor bent.
    static constexpr uint32 kPrelitModelProperty = 0x6A845768;
    // Tells the model maker to rebuild the piece when the view turns.
    static constexpr uint32 kViewDependentModelProperty = 0x4835C6A6;

    // Overlay decal states besides real handles.
    static constexpr int32 kNoDecal = -1;
    static constexpr int32 kNoDecalNeeded = -2;

    // The model maker's instance ID of an occupant's model; installed by the
    // application, which owns the model maker. Without it a piece has no
    // model.
    using tModelInstanceIDFunction = uint32 (*)(cIVQMOccupant* occupant, int zoom, int rotation,
                                                int orientation, bool worldModel);
    static void SetModelInstanceIDFunction(tModelInstanceIDFunction function);
    // Power poles take their model IDs from the same function.
    static tModelInstanceIDFunction GetModelInstanceIDFunction();

    cVQMNetworkOccupantWithPreBuiltModel();

    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    void AddModel(cIKZResExemplar* exemplar, const float* offset, uint8 rotationFlip) override;
    void AddSupportModel(uint32 modelId, float angle, cQ3DVector3 offset) override;
    void RecomputeShearTransform() override;
    // Removes and places the shadow decal; unforced, it only removes an
    // unwanted decal and only adds where no decal state is set.
    void UpdateShadow(bool force);

    using cVQMNetworkOccupant::Init;
    bool Init() override;
    bool Shutdown() override;
    bool IsManagedGlobally() override;
    bool HasViewDependentModel() override;
    bool GetModelInstances(int zoom, int rotation, cIQ3DModelInstance** out, int capacity,
                           int& count) override;
    cIVQMPathInfo* GetPathInfo() override;
    float GetAltitude(float x, float z) override;
    cQ3DVector3 GetNormal(float x, float z) override;
    void SetTranslucency(bool on, uint8 alpha) override;
    void SetLit(bool lit) override;
    void UpdateLighting(cIVQMLightingManager* lighting) override;
    void TransformNode(cQ3DVector3& node) override;
    bool IsSupportPylonPresent() override;

    void SetVisibility(bool visible, bool notify) override;
    void SetAllFlags(uint32 flags) override;
    int32 Draw(cIQ3DModelRenderer* context, bool highlight) override;
    void ComputeBoundingBox(float min[3], float max[3]) override;
    // Called with every newly built main model instance.
    virtual void UpdateBaseModel(cIQ3DModelInstance* instance);

    // Versions 3 and 4 read; 4 written.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    const cQ3DVector3& GetShearPlaneA() const { return mShearPlaneA; }
    const cQ3DVector3& GetShearPlaneB() const { return mShearPlaneB; }
    const cQ3DVector3& GetModelOffset() const { return mModelOffset; }
    uint32 GetSupportModelId() const { return mSupportModelId; }
    uint32 GetShadowIdOverride() const { return mShadowIdOverride; }
    int32 GetShadowDecal(int overlay) const { return mShadowDecal[overlay & 1]; }

protected:
    ~cVQMNetworkOccupantWithPreBuiltModel() override;

private:
    // The plane of the half of the cell at offsets (u, v) from the position.
    const cQ3DVector3& PlaneAt(float u, float v);
    float ModelYaw(bool viewRelative);
    bool ExemplarHas(uint32 property) const;
    cIQ3DModelInstance* BuildMainModel(uint32 modelId, float yaw, const cQ3DVector3& translation,
                                       bool prelit);
    cIQ3DModelInstance* BuildSupportModel(float yaw, const cQ3DVector3& translation, bool prelit);
    // A copy of the model placed by the yaw and translation; null when the
    // model is missing or fails.
    cJXAutoRefCount<cVQMNetworkOccupantModelInstance> NewModelInstance(uint32 modelId, float yaw,
                                                                       const cQ3DVector3& translation);
    void LightUnlessPrelit(cVQMNetworkOccupantModelInstance* instance, bool prelit);
    // Owned by the piece's occupant, see-through like the piece, with a
    // reference for the caller.
    cIQ3DModelInstance* HandOut(cVQMNetworkOccupantModelInstance* instance);
    // The lowest water surface or ground under the cell, for cutting bridges.
    float GroundUnderCell();
    void RemoveShadowDecals(cITRNOverlayManager* land, cITRNOverlayManager* water);
    void AddShadowDecal(cITRNOverlayManager* land, cITRNOverlayManager* water);
    // A low, level bridge deck casts no shadow.
    bool IsLowLevelDeck(uint32 x, uint32 z);
    static void ApplyTranslucency(cIQ3DModelInstance* instance, bool on, float alpha);

    cQ3DVector3 mModelOffset;
    cQ3DVector3 mShearPlaneA;
    cQ3DVector3 mShearPlaneB;
    uint32 mSupportModelId = 0;
    float mSupportAngle = 0;
    cQ3DVector3 mSupportOffset;
    uint32 mShadowIdOverride = 0;
    uint8 mShadowRotationFlipOverride = 0;
    int32 mShadowDecal[2] = {kNoDecal, kNoDecal};
    int8 mCachedZoom = -1;
    int8 mCachedShadowQuality = -1;
    cJXAutoRefCount<cIQ3DModelInstance> mpModelInstance;
    cJXAutoRefCount<cIQ3DModelInstance> mpSupportModelInstance;

    static tModelInstanceIDFunction spModelInstanceIDFunction;
};

// The class registry's creator: a piece with no reference.
cIHBUnknown* ZADID_CreatecVQMNetworkOccupantWithPreBuiltModel();
