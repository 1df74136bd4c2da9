#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "VQMLib/Utility/VQMGridElement.h"

// The city renderer's entry for one inserted model instance: the model, its
// world box when last placed, and flags that say how the renderer draws it.
class VQM3DGridElement : public VQMGridElement
{
public:
    enum : uint16
    {
        kDrawnLast = 0x0001,
        kPickVisited = 0x0002,
        kInserted = 0x0004,
        kStatic = 0x0008,
        kChangeQueued = 0x0010,
        kNeverStatic = 0x0020,
        kMayBeStatic = 0x0040,
        kHighlighted = 0x0080,
        kTranslucent = 0x0100,
        kRedrawWholeArea = 0x0200,
        kTerrainClass = 0x0400,
        kPropClass = 0x0800,
        kBuildingClass = 0x1000,
        kFloraClass = 0x2000,
        // Kept when the flags are evaluated again.
        kKeptFlags = kDrawnLast | kPickVisited | kInserted | kStatic | kChangeQueued | kGridMark | 0x8000,
    };

    // The element the renderer stored in the model, or null.
    static VQM3DGridElement* OfModel(const cIQ3DModelInstance* model)
    {
        return static_cast<VQM3DGridElement*>(model->GetCustomData());
    }

    cIQ3DModelInstance* GetModel() const { return mpModel; }
    // Holds a reference while the element lives, so that a model whose
    // element the grid drops is released with it.
    void SetModel(cIQ3DModelInstance* model) { mpModel = model; }

    const cQ3DBoundingBox& GetBox() const { return mBox; }
    // Takes the model's current world box.
    void ReadWorldBounds() { mpModel->GetWorldBounds(mBox); }
    void SetBox(const cQ3DBoundingBox& box) { mBox = box; }

private:
    cJXAutoRefCount<cIQ3DModelInstance> mpModel;
    cQ3DBoundingBox mBox = cQ3DBoundingBox::Empty();
};
