/*
 * Stores a property set as a flat run of typed entries and reads it back. Write puts out a header
 * and then one entry for each value the set yields; Read checks the header and lets ReadValue turn
 * each entry into a SetValue call. Both sides must keep the same field order, since nothing in the
 * stream marks where an entry ends. One AnyUint32 entry is stored as magic, version, count 1,
 * type, key, value.
 */
#include "HBFrame/Sound/CueMan/cHBPropertySetSerializerBinaryT.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/AnyBoolean.h"
#include "HBFrame/Sound/AnyFloat32.h"
#include "HBFrame/Sound/AnyString.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/CueMan/cHBPropertySetSerializerT.h"
#include "HBFrame/Sound/cIHBPropertySetT.h"

bool cHBPropertySetSerializerBinaryT::Read(cIHBIStream& stream, cIHBPropertySetT& set)
{
    uint32 magic = 0;
    uint16 version = 0;
    uint32 count = 0;
    // The tests run left to right, so each field is read only after the one before it passed.
    // Versions up to kVersion are accepted, 0 included.
    if (!stream.GetUint32(magic) || magic != cHBPropertySetSerializerT::kBinaryMagic ||
        !stream.GetUint16(version) || version > kVersion || !stream.GetUint32(count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        uint32 type = 0;
        uint32 key = 0;
        // Values go straight into the set, so entries read before a failure stay there.
        if (!stream.GetUint32(type) || !stream.GetUint32(key) || !ReadValue(stream, type, key, set))
            return false;
    }
    return true;
}

bool cHBPropertySetSerializerBinaryT::ReadValue(cIHBIStream& stream, uint32 type, uint32 key,
                                                cIHBPropertySetT& set)
{
    switch (type)
    {
    case AnyUint32::kTypeID:
    {
        uint32 value = 0;
        return stream.GetUint32(value) && set.SetValue(key, AnyUint32(value));
    }
    case AnyFloat32::kTypeID:
    {
        float value = 0;
        return stream.GetFloat32(value) && set.SetValue(key, AnyFloat32(value));
    }
    case AnyBoolean::kTypeID:
    {
        uint8 value = 0;
        // Any nonzero byte reads as true, though WriteEntry stores only 1 or 0.
        return stream.GetUint8(value) && set.SetValue(key, AnyBoolean(value != 0));
    }
    case AnyString::kTypeID:
    {
        cJXString text;
        return stream.GetHBStr(text) && set.SetValue(key, AnyString(text));
    }
    default:
        return true;
    }
}

bool cHBPropertySetSerializerBinaryT::Write(cIHBOStream& stream, cIHBPropertySetT& set, bool)
{
    uint32 key = 0;
    cIHBAny* value = nullptr;
    // A set that yields no first entry fails here, before anything is written.
    if (!set.FirstKeyAndValue(&key, &value))
        return false;
    if (!stream.SetUint32(cHBPropertySetSerializerT::kBinaryMagic) || !stream.SetUint16(kVersion) ||
        !stream.SetUint32(set.NumValues()))
        return false;
    do
    {
        if (!WriteEntry(stream, key, *value))
            return false;
    } while (set.NextKeyAndValue(&key, &value));
    return true;
}

bool cHBPropertySetSerializerBinaryT::WriteEntry(cIHBOStream& stream, uint32 key, const cIHBAny& value)
{
    if (!stream.SetUint32(value.TypeID()) || !stream.SetUint32(key))
        return false;
    switch (value.TypeID())
    {
    case AnyUint32::kTypeID:
        return stream.SetUint32(static_cast<const AnyUint32&>(value).Get());
    case AnyFloat32::kTypeID:
        return stream.SetFloat32(static_cast<const AnyFloat32&>(value).Get());
    case AnyBoolean::kTypeID:
        return stream.SetUint8(static_cast<const AnyBoolean&>(value).Get() ? 1 : 0);
    case AnyString::kTypeID:
        return stream.SetHBStr(cJXString(static_cast<const AnyString&>(value).Text()));
    default:
        // The type and key are already in the stream by now; the false answer makes Write give up
        // with that partial output left behind.
        return false;
    }
}
