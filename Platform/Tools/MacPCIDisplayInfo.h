#pragma once
#include "Platform/Tools/ZTKPCIDisplayInfo_t.h"

// Reads the graphics card's identity: the model from the current OpenGL
// renderer, the PCI IDs from the kernel's DRM devices when they can be read
// (0 otherwise), the video memory from GLX_MESA_query_renderer (512 without).
namespace MacPCIDisplayInfo
{
constexpr int32 kNoInformation = int32(0xE00002BC);

// 0, or kNoInformation without a record or without a current context.
int32 Read(uint32 display, ZTKPCIDisplayInfo_t* record);
} // namespace MacPCIDisplayInfo
