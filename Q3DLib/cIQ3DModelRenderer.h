#pragma once
#include "VQM000App/VQMDrawTypes.h"

class cIQ3DMeshAndMaterial;
class cIQ3DModelInstance;

// What a model instance draws itself through: the city renderer's draw
// context, which the model library knows only by this interface.
class cIQ3DModelRenderer
{
public:
    virtual void RenderModelInstance(cIQ3DModelInstance* instance, cIQ3DMeshAndMaterial* meshes,
                                     VQMDrawAttributes* attributes, bool highlight) = 0;

protected:
    virtual ~cIQ3DModelRenderer() = default;
};
