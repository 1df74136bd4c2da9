/*
 * Gives a property set its resource side: interface lookup, reading and writing by key type, and
 * private copies.
 */
#include "HBFrame/Sound/CueMan/cCuePropertySetResource.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/CueMan/cHBPropertySetSerializerT.h"

bool cCuePropertySetResource::QueryInterface(uint32 iid, void** out)
{
    // The cast picks which of the two bases the caller sees; an unknown iid leaves out unwritten.
    switch (iid)
    {
    case cIHBUnknown::kIID:
    case cIHBPropertySetT::kIID:
        *out = static_cast<cIHBPropertySetT*>(this);
        break;
    case cICueResource::kIID:
    case cIHBPersistResource::kIID:
        *out = static_cast<cICueResource*>(this);
        break;
    default:
        return false;
    }
    AddRef();
    return true;
}

bool cCuePropertySetResource::Read(cIHBIStream& stream, uint32, cIHBUnknown*)
{
    // Other key types are refused before the stream is touched.
    if (mKey.type != kXmlType && mKey.type != kBinaryType)
        return false;
    return cHBPropertySetSerializerT::Read(stream, *this);
}

bool cCuePropertySetResource::Write(cIHBOStream& stream, uint32, cIHBUnknown*)
{
    if (mKey.type != kXmlType && mKey.type != kBinaryType)
        return false;
    return cHBPropertySetSerializerT::Write(stream, *this, mKey.type == kBinaryType);
}

bool cCuePropertySetResource::CreatePrivateCopy(uint32 iid, void** out)
{
    // The local reference ends here, so the copy survives only through the query's.
    cJXAutoRefCount<cIHBPropertySetT> copy(new cCuePropertySetResource(*this));
    return copy->QueryInterface(iid, out);
}
