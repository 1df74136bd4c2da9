#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/CueMan/cIHBPropertySetSerializerT.h"

class cIHBAny;

// The binary form: magic, a 16-bit version, a count, then per entry its
// kind, its key and its value. Signed integers have no binary encoding.
class cHBPropertySetSerializerBinaryT
    : public cJXCountedObject<cHBPropertySetSerializerBinaryT, eJXLastRelease::kDelete,
                              cIHBPropertySetSerializerT>
{
public:
    static constexpr uint16 kVersion = 1;

    bool Read(cIHBIStream& stream, cIHBPropertySetT& set) override;
    bool Write(cIHBOStream& stream, cIHBPropertySetT& set, bool flag) override;

private:
    // False when the read fails; an unknown kind reads nothing.
    static bool ReadValue(cIHBIStream& stream, uint32 type, uint32 key, cIHBPropertySetT& set);
    static bool WriteEntry(cIHBOStream& stream, uint32 key, const cIHBAny& value);
};
