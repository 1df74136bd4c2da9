#include "VQMNetworks/Pieces/VQMVertexListStream.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMNetworks/Pieces/VQMVertexRecord.h"

namespace VQMVertexListStream
{
void Write(cIHBOStream& stream, const std::vector<sVF_V3F_C4UB_T2F>& list)
{
    stream.SetUint32(uint32(list.size()));
    for (const sVF_V3F_C4UB_T2F& vertex : list)
        VQMTransferVertex(stream, vertex);
}

bool Read(cIHBIStream& stream, std::vector<sVF_V3F_C4UB_T2F>& list)
{
    list.clear();
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kVertexBytes, count))
        return false;
    // A stream that cannot tell what is left grows the list only with what arrives.
    for (uint32 i = 0; i < count && !stream.GetError(); ++i)
        VQMTransferVertex(stream, list.emplace_back());
    return !stream.GetError();
}
} // namespace VQMVertexListStream
