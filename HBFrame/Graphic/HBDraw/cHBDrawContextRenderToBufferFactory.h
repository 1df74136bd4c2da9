#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBDrawContextEngineFactory.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"

// Makes software engines for every target that is a pixel buffer.
class cHBDrawContextRenderToBufferFactory : public cJXCountedInterface<cIHBDrawContextEngineFactory>
{
public:
    bool CreateEngine(cIHBUnknown* target, cIHBDrawContextEngine** engine) override;
};
