#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBDrawSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"

// The services the hardware 2D engine and its buffer caches work with, found
// when needed; null without a framework or without the service.
inline cIHBGraphicSystem2* FindGraphicSystem2()
{
    return JXFindSystemService<cIHBGraphicSystem2, cIHBGraphicSystem2::kIID, cIHBGraphicSystem::kServiceID>();
}

inline cIHBDrawSystem* FindDrawSystem()
{
    return JXFindSystemService<cIHBDrawSystem, cIHBDrawSystem::kIID, cIHBDrawSystem::kServiceID>();
}
