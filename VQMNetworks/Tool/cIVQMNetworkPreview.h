#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMPoint.h"

class cIVQMViewObject3D;
struct cHBPersistResourceKey;

// The see-through ground quads with which a network tool shows a drag
// before it is built. It draws, so it lives with the renderer; a tool makes
// it through the class registry and knows it only by this interface.
// Colours are 0xAARRGGBB; heights, when given, are four floats in corner
// order, and a quad never lies below them.
class cIVQMNetworkPreview : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4A1C7E51;
    // The preview is made by the same ID.
    static constexpr uint32 kCLSID = 0x4A1C7E51;
    // Where a tool registers the preview with the city renderer.
    static constexpr int kRenderStage = 5;
    static constexpr int kRenderPriority = 1000;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // What the renderer draws; no reference added.
    virtual cIVQMViewObject3D* AsViewObject() = 0;

    // A flat quad lies at its offset above 0 instead of on the ground.
    virtual void AddUntexturedSelection(const VQMPoint<int>& cell, uint32 colour, const float* heights,
                                        float heightOffset, bool flat) = 0;
    // rotation in quarter turns; flip mirrors the texture before it turns.
    // A texture that cannot be bound gives an untextured quad instead.
    virtual void AddTexturedSelection(const VQMPoint<int>& cell, uint32 colour, const float* heights,
                                      const cHBPersistResourceKey& texture, int rotation, bool flip,
                                      float heightOffset, bool flat) = 0;
    // Every quad of the cell, textured or not.
    virtual void Erase(const VQMPoint<int>& cell) = 0;
    virtual void Clear() = 0;
    virtual void AdjustCellHeights(const VQMPoint<int>& cell, const float* heights, bool flat) = 0;

protected:
    ~cIVQMNetworkPreview() override = default;
};
