#include "VQMSim/Business/cVQMIndustrialSimulator.h"

#include "HBFrame/Jaxell/cIHBIStream.h"
#include "HBFrame/Jaxell/cIHBOStream.h"

bool cVQMIndustrialSimulator::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIVQMIndustrialSimulator::kIID || iid == cIHBUnknown::kIID)
        *out = static_cast<cIVQMIndustrialSimulator*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else if (iid == cIHBSerializable::kIID)
        *out = static_cast<cIHBSerializable*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cVQMIndustrialSimulator::Release()
{
    if (mRefCount > 1)
        return --mRefCount;
    Shutdown();
    delete this;
    return 0;
}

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
