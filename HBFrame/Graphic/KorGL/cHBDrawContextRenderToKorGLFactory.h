#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBDrawContextEngineFactory.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"

// Makes hardware engines for the screen buffer only; every other target is
// left to the factories asked after it.
class cHBDrawContextRenderToKorGLFactory : public cJXCountedInterface<cIHBDrawContextEngineFactory>
{
public:
    bool CreateEngine(cIHBUnknown* target, cIHBDrawContextEngine** engine) override;
};
