#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIQ3DModelInstance;

// An occupant's link to its drawn models and terrain overlays. While visible
// it keeps its models inserted in the city's renderer and its overlays
// enabled; it also remembers for which zooms and rotations its models were
// made, so that the model maker knows when to remake them.
class cIVQM3DPlaceableObject : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC6BB5EFA;

    virtual uint32 GetModelCount() = 0;
    // count gives the room in out and receives the number written; no
    // references are added.
    virtual void GetModels(cIQ3DModelInstance** out, uint32& count) = 0;
    // Holds a reference to the model.
    virtual bool AddModel(cIQ3DModelInstance* model) = 0;
    // False when the model is not held.
    virtual bool RemoveModel(cIQ3DModelInstance* model) = 0;
    // An overlay ID of the terrain view's first overlay manager.
    virtual bool AddOverlay(uint32 overlayID) = 0;
    virtual void SetVisibility(bool visible) = 0;
    virtual void SetOverlaysVisible(bool shown) = 0;
    virtual bool IsVisible() const = 0;
    // Releases every model and removes every overlay; a visible link stays
    // visible, so models added later are inserted at once.
    virtual void RemoveAll() = 0;
    // Masks of bit 1 << zoom (5 bits) and 1 << rotation (4 bits).
    virtual uint32 GetZoomLevelsCreatedFor() const = 0;
    virtual void SetZoomLevelsCreatedFor(uint32 mask) = 0;
    virtual uint32 GetRotationsCreatedFor() const = 0;
    virtual void SetRotationsCreatedFor(uint32 mask) = 0;

protected:
    ~cIVQM3DPlaceableObject() override = default;
};
