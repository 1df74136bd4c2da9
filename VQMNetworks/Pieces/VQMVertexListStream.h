#pragma once
#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_C4UB_T2F.h"
#include "VQMNetworks/Pieces/VQMVertexRecord.h"

#include <vector>

class cIHBIStream;
class cIHBOStream;

// The saved form of a list of drawable vertices: a uint32 count, then per
// vertex its saved form (VQMVertexRecord.h).
namespace VQMVertexListStream
{
inline constexpr uint64 kVertexBytes = kVQMVertexRecordBytes;

void Write(cIHBOStream& stream, const std::vector<sVF_V3F_C4UB_T2F>& list);
// False on a count beyond the bytes left or a short record; the list is
// then left partly read.
bool Read(cIHBIStream& stream, std::vector<sVF_V3F_C4UB_T2F>& list);
} // namespace VQMVertexListStream
