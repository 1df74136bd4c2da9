#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIQ3DModelInstance;
class cVQMLotRetainingWallModel;
struct cQ3DBoundingBox;

// The drawn wall along one edge of a lot. The model lives with the renderer;
// the wall occupant makes it through the class registry and knows it only
// by this interface.
class cIVQMLotRetainingWallModel : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA9E2831E;
    // The model is made by the same ID.
    static constexpr uint32 kCLSID = 0xA9E2831E;
    static constexpr int kZoomLevels = 5;

    virtual cVQMLotRetainingWallModel* GetWallModel() = 0;
    virtual cIQ3DModelInstance* AsModelInstance() = 0;
    // 0 to 3; 255 before Init.
    virtual int GetEdge() const = 0;
    // One texture ID per zoom index.
    virtual void SetTextureData(const uint32 textures[kZoomLevels], float unused) = 0;
    // Builds the wall along the edge of the box (the wall occupant's box)
    // from the city's lots and terrain; ok tells whether any piece was built.
    virtual void Init(const cQ3DBoundingBox& box, int edge, bool& ok) = 0;

protected:
    ~cIVQMLotRetainingWallModel() override = default;
};
