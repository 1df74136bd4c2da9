#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBIStream;
class cIHBOStream;
class cIHBPropertySetT;

// Chooses a property set's stored form: by the record's first word when
// reading, binary or XML as asked when writing.
class cHBPropertySetSerializerT
{
public:
    static constexpr uint32 kBinaryMagic = 0x2BEA4862;
    // An older binary magic: handed to the binary reader, which refuses it.
    static constexpr uint32 kOldBinaryMagic = 0xCBE750E0;

    static bool Read(cIHBIStream& stream, cIHBPropertySetT& set);
    static bool Write(cIHBOStream& stream, cIHBPropertySetT& set, bool binary);
};
