#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;
class cIVQMOccupant;
struct cQ3DVector3;

// A label written on the ground, turned with the view.
class cIVQMTextDecalOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x2B3B7D86;
    static constexpr uint32 kClassID = 0x8B79C707;

    // How the text runs relative to the view.
    enum TextDecalOrientation : uint32
    {
        kOrientation0 = 0,
        kOrientation1 = 1,
        kOrientation2 = 2,
        kOrientation3 = 3,
    };

    virtual cIVQMOccupant* AsOccupant() = 0;
    virtual void SetText(cIHBString& text) = 0;
    virtual void GetText(cIHBString& text) = 0;
    // In city cells; only 0 < height < 8 is taken.
    virtual void SetTextHeight(float height) = 0;
    // Dynamic labels are drawn every frame and move without being rebuilt.
    virtual void SetDynamic(bool dynamic) = 0;
    virtual void SetTextColor(cQ3DVector3 colour) = 0;
    virtual void SetOrientation(TextDecalOrientation orientation) = 0;
    virtual void SetAlpha(float alpha) = 0;

protected:
    ~cIVQMTextDecalOccupant() override = default;
};
