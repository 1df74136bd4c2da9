/*
 * Picks the binary or XML serializer and hands the whole job to it. Each call makes a new
 * serializer, held by a temporary reference until the call returns, so no parse state passes
 * between calls.
 */
#include "HBFrame/Sound/CueMan/cHBPropertySetSerializerT.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "HBFrame/Sound/CueMan/cHBPropertySetSerializerBinaryT.h"
#include "HBFrame/Sound/CueMan/cHBPropertySetSerializerXmlT.h"

namespace
{
cJXAutoRefCount<cIHBPropertySetSerializerT> MakeSerializer(bool binary)
{
    if (binary)
        return cJXAutoRefCount<cIHBPropertySetSerializerT>(new cHBPropertySetSerializerBinaryT);
    return cJXAutoRefCount<cIHBPropertySetSerializerT>(new cHBPropertySetSerializerXmlT);
}
} // namespace

bool cHBPropertySetSerializerT::Read(cIHBIStream& stream, cIHBPropertySetT& set)
{
    cJXAutoRefCount<cIHBPersistDBSerialRecord> record;
    if (!stream.QueryInterface(cIHBPersistDBSerialRecord::kIID, record.AsPPVoidParam()) || !record)
        return false;
    uint32 magic = 0;
    // The peek consumed the first word, and the binary reader checks the magic itself, so the
    // record must be rewound. Any word but the two magics selects XML.
    if (!stream.GetUint32(magic) || !record->SeekAbsolute(0))
        return false;
    return MakeSerializer(magic == kBinaryMagic || magic == kOldBinaryMagic)->Read(stream, set);
}

bool cHBPropertySetSerializerT::Write(cIHBOStream& stream, cIHBPropertySetT& set, bool binary)
{
    return MakeSerializer(binary)->Write(stream, set, binary);
}
