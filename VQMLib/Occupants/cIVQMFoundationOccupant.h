#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMOccupant;

// The masonry block under a building or lot on sloping ground: its position
// is the centre of its top face.
class cIVQMFoundationOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC8FCE101;

    virtual cIVQMOccupant* AsOccupant() = 0;
    // The exemplar ID of the foundation's kind.
    virtual uint32 GetFoundationType() const = 0;
    virtual void SetFoundationType(uint32 type) = 0;
    virtual float GetMaxHeight() const = 0;
    virtual void SetMaxHeight(float height) = 0;
    // Width (x), height (y) and depth (z) in metres.
    virtual bool SetSize(const float size[3]) = 0;
    virtual int GetUsage() const = 0;
    virtual void SetUsage(int usage) = 0;
    virtual int GetOrientation() const = 0;
    // Out-of-range facings are brought into 0 to 3.
    virtual bool SetOrientation(int orientation) = 0;

protected:
    ~cIVQMFoundationOccupant() override = default;
};
