#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMRes/Editors/cIKZValueChecker.h"
#include "VQMRes/Editors/cIKZValueFormatter.h"

// Formats and checks three-byte RGB colours for the property view's lists.
class cKZ24BitRGBColorCustomizer
    : public cJXCountedObject<cKZ24BitRGBColorCustomizer, eJXLastRelease::kDelete, cIKZValueChecker,
                              cIKZValueFormatter>
{
public:
    static constexpr uint32 kCLSID = 0xA73B81F0;

    // "Color: R:%d G:%d B:%d" of the first three bytes; false (the value
    // then shows in its generic form) for a value with fewer than three.
    bool GetPropertyValueString(uint32 propertyID, const cIHBVariant& value, cIHBString& text) override;
    // True for an array of exactly three unsigned bytes.
    bool ValueIsValid(uint32 propertyID, const cIHBVariant& value) override;
};
