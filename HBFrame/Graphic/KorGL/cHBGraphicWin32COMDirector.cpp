/*
 * Ties the class IDs of the graphics system and the canvas to their creator functions, in a single
 * director that is built at the first request.
 */
#include "HBFrame/Graphic/KorGL/cHBGraphicWin32COMDirector.h"

#include "HBFrame/Graphic/KorGL/cHBCanvasW32.h"
#include "HBFrame/Graphic/KorGL/cHBGraphicSystemW32.h"

cHBGraphicWin32COMDirector::cHBGraphicWin32COMDirector()
{
    AddCls(cHBGraphicSystemW32::kCLSID, &ZADID_CreatecHBGraphicSystemW32);
    AddCls(cIHBCanvas::kClassID, &ZADID_CreatecHBCanvasW32);
}

cHBGraphicWin32COMDirector* GetHBGraphicWin32COMDllDirector()
{
    static cHBGraphicWin32COMDirector sDirector;
    return &sDirector;
}
