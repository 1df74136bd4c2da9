#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;
class cIHBVariant;

// Writes the display text of one property's value; false when it does not
// handle that value, which then shows in its generic form.
class cIKZValueFormatter : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x273B784C;

    virtual bool GetPropertyValueString(uint32 propertyID, const cIHBVariant& value, cIHBString& text) = 0;
};
