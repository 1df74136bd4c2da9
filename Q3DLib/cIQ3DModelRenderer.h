#pragma once
#include "Q3DLib/VQMDrawTypes.h"

class cIQ3DMeshAndMaterial;
class cIQ3DModelInstance;
class cQ3DCamera;
struct cQ3DSpriteVertex;

// What a model instance draws itself through: the city renderer's draw
// context, which the model library knows only by this interface.
class cIQ3DModelRenderer
{
public:
    virtual void RenderModelInstance(cIQ3DModelInstance* instance, cIQ3DMeshAndMaterial* meshes,
                                     VQMDrawAttributes* attributes, bool highlight) = 0;

    // The view being drawn: zoom 0 (farthest) to 4, rotation 0 to 3.
    virtual int32 GetZoom() const = 0;
    virtual int32 GetRotation() const = 0;
    // Null before the renderer has one.
    virtual cQ3DCamera* GetCamera() const = 0;
    // The world length of one viewport pixel, times the camera's custom
    // magnification: what a camera-facing quad scales its texels by.
    virtual float GetPixelWorldSize() const = 0;
    // A camera-facing quad in world coordinates, drawn as a fan of its four
    // vertices with the sheet's driver texture, shaded and faded for the
    // instance by its attributes.
    virtual void RenderSprite(cIQ3DModelInstance* instance, const VQMDrawAttributes& attributes,
                              uint32 textureID, const cQ3DSpriteVertex* vertices) = 0;

protected:
    virtual ~cIQ3DModelRenderer() = default;
};
