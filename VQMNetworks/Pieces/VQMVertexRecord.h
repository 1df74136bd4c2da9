#pragma once
#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_C4UB_T2F.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"

// The saved form of a drawable vertex, as network pieces and power poles
// keep theirs: x, y, z, u, v as 32-bit floats, then the colour bytes in
// memory order. One template serves both directions so that they cannot
// drift apart.
inline constexpr uint64 kVQMVertexRecordBytes = 5 * 4 + 4;

inline void VQMTransferVertexField(cIHBOStream& stream, const float& value)
{
    stream.SetFloat32(value);
}
inline void VQMTransferVertexField(cIHBIStream& stream, float& value)
{
    stream.GetFloat32(value);
}
inline void VQMTransferVertexField(cIHBOStream& stream, const uint8& value)
{
    stream.SetUint8(value);
}
inline void VQMTransferVertexField(cIHBIStream& stream, uint8& value)
{
    stream.GetUint8(value);
}

template <class tStream, class tVertex> void VQMTransferVertex(tStream& stream, tVertex& vertex)
{
    for (auto* field : {&vertex.x, &vertex.y, &vertex.z, &vertex.u, &vertex.v})
        VQMTransferVertexField(stream, *field);
    for (auto& byte : vertex.color)
        VQMTransferVertexField(stream, byte);
}
