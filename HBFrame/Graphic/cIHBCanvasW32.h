/*
 * Abstract view of a canvas that exposes its window handle and class value, leads back to
 * cIHBCanvas, and takes window procedure filters.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBCanvas;
class cIHBWinProcFilterW32;

// The canvas's platform face.
class cIHBCanvasW32 : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE46397DB;

    virtual cIHBCanvas* AsIHBCanvas() = 0;
    virtual void* Handle() const = 0;
    virtual uint32 Class() const = 0;
    virtual bool AddWinProcFilter(cIHBWinProcFilterW32* filter, bool add) = 0;
};
