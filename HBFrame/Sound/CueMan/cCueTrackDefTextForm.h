#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

class cIHBIStream;
class cIHBOStream;
class cIHBPropertySetT;

// The older comma-separated form of track definitions: an optional length,
// a four-byte tag ("2DKT" is followed by 8 ignored bytes), then the text
// ",<version>,," and 27 numeric fields, each empty or a number. One table
// of fields drives both directions.
class cCueTrackDefTextForm
{
public:
    static constexpr uint32 kFieldCount = 27;
    static constexpr uint32 kWrittenVersion = 2;
    // Field 9, the channel semaphore, when the text leaves it out.
    static constexpr uint32 kSemaphoreKey = 0xFF891EAA;
    static constexpr uint32 kSem2dDefault = 0x7DCDED2D;
    static constexpr uint32 kSem3dDefault = 0x7DCDED3D;

    // instance is the definition's own ID, which field 1 (the definition
    // it inherits from) must not name. Fields read before a failure stay.
    static bool Read(cIHBIStream& stream, cIHBPropertySetT& set, uint32 instance);
    static bool Write(cIHBOStream& stream, cIHBPropertySetT& set);
    // The text part of a record: false when the record is too short for
    // its tag, or for the 8 bytes after "2DKT".
    static bool TextOfRecord(const uint8* bytes, uint32 size, const char*& text, uint32& length);

private:
    static bool ReadText(cIHBIStream& stream, std::string& text);
    static bool ReadFields(std::string text, cIHBPropertySetT& set, uint32 instance);
};
