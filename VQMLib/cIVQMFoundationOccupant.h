#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIVQMOccupant;

// The foundation under a building or lot on sloping ground; its position is
// the top of its box.
class cIVQMFoundationOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC8FCE101;

    virtual cIVQMOccupant* AsOccupant() = 0;
    virtual uint32 GetFoundationType() = 0;
    virtual void SetFoundationType(uint32 type) = 0;
    virtual float GetMaxHeight() = 0;
    virtual void SetMaxHeight(float height) = 0;
    // Width, height and depth.
    virtual bool SetSize(const float size[3]) = 0;
    virtual int GetUsage() = 0;
    virtual void SetUsage(int usage) = 0;
    virtual int GetOrientation() = 0;
    // Clamped to 0..3.
    virtual bool SetOrientation(int orientation) = 0;

protected:
    ~cIVQMFoundationOccupant() override = default;
};
