/*
 * Init and Shutdown only set and clear a flag, so repeating either is harmless, and the saved
 * record is a single version number that must equal 1 on loading.
 */
#include "VQMSim/Business/cVQMIndustrialSimulator.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"

bool cVQMIndustrialSimulator::Init()
{
    mbInitialized = true;
    return true;
}

bool cVQMIndustrialSimulator::Shutdown()
{
    mbInitialized = false;
    return true;
}

bool cVQMIndustrialSimulator::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    return !stream.GetError();
}

bool cVQMIndustrialSimulator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    return stream.GetUint16(version) && version == kRecordVersion;
}
