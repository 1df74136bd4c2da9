#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The table of named bool, int and float graphics settings, addressed by
// their fixed index in each table. Indexes are not checked.
class cIVQMRenderProperties : public cIHBUnknown
{
public:
    // Bool properties.
    static constexpr uint32 kForceSoftwareDriver = 0;
    static constexpr uint32 kPreferOpaque = 33;
    static constexpr uint32 kDoAutoZoomAndRotationChanges = 37;
    // Int properties.
    static constexpr uint32 kCursorType = 15;
    // Float properties.
    static constexpr uint32 kOpaqueUIAlphaValue = 14;

    virtual void SetBoolValue(uint32 index, bool value) = 0;
    virtual void SetIntValue(uint32 index, int value) = 0;
    virtual bool BoolValue(uint32 index) const = 0;
    virtual int IntValue(uint32 index) const = 0;
    virtual float FloatValue(uint32 index) const = 0;
};
