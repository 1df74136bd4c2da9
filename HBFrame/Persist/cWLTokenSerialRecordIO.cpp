#include "HBFrame/Persist/cWLTokenSerialRecordIO.h"

namespace
{
constexpr uint64 kDefBytes = 8;
constexpr uint64 kKeyBytes = 12;
constexpr uint64 kLengthBytes = 4;

template <typename T> constexpr uint32 kElementBytes = sizeof(T);
// A text takes at least its length field.
template <> constexpr uint32 kElementBytes<cJXString> = kLengthBytes;
} // namespace

cWLTokenSerialRecordIO::cWLTokenSerialRecordIO(cIHBPersistDBSerialRecord& record, uint32 position)
    : mRecord(record), mPosition(position), mSize(record.GetSize())
{
}

bool cWLTokenSerialRecordIO::Advance(uint64 width)
{
    const uint64 next = uint64(mPosition) + width;
    if (next >= mSize)
        return false;
    mPosition = uint32(next);
    return true;
}

template <typename T> bool cWLTokenSerialRecordIO::ReadScalar(T& value)
{
    return Advance(sizeof(T)) && GetField(value);
}

bool cWLTokenSerialRecordIO::ReadTokenDef(cHBPersistTokenDef& def)
{
    return Advance(kDefBytes) && mRecord.GetFieldUint32(def.id) && mRecord.GetFieldUint16(def.kind) &&
           mRecord.GetFieldUint16(def.count);
}

#define WL_TOKEN_DEFINE_SCALAR(Name, T)                                                                      \
    bool cWLTokenSerialRecordIO::Read(T& value)                                                              \
    {                                                                                                        \
        return ReadScalar(value);                                                                            \
    }                                                                                                        \
    bool cWLTokenSerialRecordIO::Write(const T& value)                                                       \
    {                                                                                                        \
        return SetField(value);                                                                              \
    }
HB_PERSIST_FIELD_TYPES(WL_TOKEN_DEFINE_SCALAR)
#undef WL_TOKEN_DEFINE_SCALAR

bool cWLTokenSerialRecordIO::Read(cJXString& value)
{
    // The record's string field checks its length against the record; the
    // position follows it by the bytes the field took.
    const uint32 before = mRecord.GetPosition();
    if (Remaining() < kLengthBytes || !mRecord.GetFieldString(value))
        return false;
    const uint32 after = mRecord.GetPosition();
    const uint64 next = uint64(mPosition) + (after >= before ? after - before : 0);
    if (after < before || next > mSize)
        return false;
    mPosition = uint32(next);
    return true;
}

bool cWLTokenSerialRecordIO::Read(cHBPersistResourceKey& value)
{
    return Advance(kKeyBytes) && mRecord.GetFieldResKey(value);
}

bool cWLTokenSerialRecordIO::WriteTokenDef(const cJXString&, const cHBPersistTokenDef& def)
{
    // The binary form stores no names.
    return mRecord.SetFieldUint32(def.id) && mRecord.SetFieldUint16(def.kind) &&
           mRecord.SetFieldUint16(def.count);
}

bool cWLTokenSerialRecordIO::Write(const cJXString& value)
{
    return mRecord.SetFieldString(value);
}

bool cWLTokenSerialRecordIO::Write(const cHBPersistResourceKey& value)
{
    return mRecord.SetFieldResKey(value);
}

uint32 cWLTokenSerialRecordIO::MinimumElementBytes(uint16 kind) const
{
    switch (kind)
    {
#define WL_TOKEN_KIND_WIDTH(Name, Element, Access, Kind)                                                     \
    case Kind:                                                                                               \
        return kElementBytes<Element>;
        WL_TOKEN_ELEMENT_TYPES(WL_TOKEN_KIND_WIDTH)
#undef WL_TOKEN_KIND_WIDTH
    }
    return 1;
}
