#pragma once
#include "Platform/DirectX/Direct3DTypes.h"

namespace nKGLDX7
{
// A Direct3D 7 light as the device's SetLight takes it.
struct sD3DLight7
{
    static constexpr DWORD kPoint = 1;

    DWORD type = kPoint;
    D3DCOLORVALUE diffuse{};
    D3DCOLORVALUE specular{};
    D3DCOLORVALUE ambient{};
    float position[3] = {0, 0, 0};
    float direction[3] = {0, 0, 10};
    // The float with bits 0x5F7FFFFF: as far as a light can reach.
    float range = 1.8446743e19f;
    float falloff = 1;
    float attenuation0 = 0;
    float attenuation1 = 0;
    float attenuation2 = 0;
    float theta = 0.78f;
    float phi = 1.57f;
};
} // namespace nKGLDX7
