#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The driver's fixed-function lighting. Null colour pointers and a negative
// power leave a value unchanged.
class cIHBGDriverLightingExtension : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x87E2B87D;

    virtual void EnableLighting(bool enable) = 0;
    virtual void EnableLight(uint32 light, bool enable) = 0;
    virtual void LightModelAmbient(float red, float green, float blue, float alpha) = 0;
    // which: 0 ambient, 1 diffuse, 2 specular.
    virtual void LightColor(uint32 light, uint32 which, const float* rgba) = 0;
    virtual void LightColor(uint32 light, const float* ambient, const float* diffuse,
                            const float* specular) = 0;
    virtual void LightPosition(uint32 light, const float* position) = 0;
    virtual void LightDirection(uint32 light, const float* direction) = 0;
    // which: 0 ambient, 1 diffuse, 2 specular, 3 emissive, 4 the specular power.
    virtual void MaterialColor(uint32 which, const float* values) = 0;
    virtual void MaterialColor(const float* ambient, const float* diffuse, const float* specular,
                               const float* emissive, float power) = 0;
};
