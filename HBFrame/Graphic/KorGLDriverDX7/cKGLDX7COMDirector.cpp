/*
 * Registers the driver's creator under its class ID when the single director is first asked for,
 * so that the registry can make drivers by ID.
 */
#include "HBFrame/Graphic/KorGLDriverDX7/cKGLDX7COMDirector.h"

#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"

cKGLDX7COMDirector::cKGLDX7COMDirector()
{
    AddCls(nKGLDX7::cGDriver::kCLSID, &ZADID_CreatecKGLDriverDX7);
}

cKGLDX7COMDirector* GetKGLDX7COMDllDirector()
{
    static cKGLDX7COMDirector director;
    return &director;
}

cIHBUnknown* ZADID_CreatecKGLDriverDX7()
{
    return static_cast<cIHBGDriver*>(new nKGLDX7::cGDriver());
}

uint32 ZADID_cKGLDriverDX7CLSID()
{
    return nKGLDX7::cGDriver::kCLSID;
}
