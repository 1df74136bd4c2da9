/*
 * Reads typed fields, raw bytes and saved objects from the one record the stream is open on. Plain
 * fields pass through Field, which runs the record's getter while the stream is ok and keeps its
 * result, so after one failure the getters return false without touching the record and a caller
 * may check once at the end. Object references are resolved by the segment's serializer instead.
 * Open must succeed before anything is read.
 */
#include "VQMLib/Saving/cVQMDBSegmentIStream.h"

#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Saving/cIVQMCOMSerializer.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint32 kSkipBlock = 1024;
} // namespace

bool cVQMDBSegmentIStream::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIVQMDBSegmentIStream::kIID && iid != cIHBIStream::kIID && iid != cIHBUnknown::kIID)
        return false;
    *out = static_cast<cIVQMDBSegmentIStream*>(this);
    AddRef();
    return true;
}

bool cVQMDBSegmentIStream::Open(cIVQMDBSegment* segment, const cHBPersistResourceKey& key)
{
    // Nothing is created here: a record that is not stored makes the open fail.
    return OpenRecord(segment, key, kAccessRead, false);
}

#define VQM_DEFINE_GET(Name, T)                                                                              \
    bool cVQMDBSegmentIStream::Get##Name(T& value)                                                           \
    {                                                                                                        \
        return Field([&](cIHBPersistDBSerialRecord& record) { return record.GetField##Name(value); });       \
    }
HB_PERSIST_FIELD_TYPES(VQM_DEFINE_GET)
#undef VQM_DEFINE_GET

bool cVQMDBSegmentIStream::GetVoid(void* bytes, uint32 count)
{
    return Field([&](cIHBPersistDBSerialRecord& record) { return record.GetFieldVoid(bytes, count); });
}

bool cVQMDBSegmentIStream::GetHBStr(cIHBString& text)
{
    return Field([&](cIHBPersistDBSerialRecord& record) { return record.GetFieldString(text); });
}

bool cVQMDBSegmentIStream::ReadResKey(cHBPersistResourceKey& key)
{
    return Field([&](cIHBPersistDBSerialRecord& record) { return record.GetFieldResKey(key); });
}

// Reads and discards, whole blocks first and then byte by byte: a count of 2500 takes two blocks
// of 1024 and 452 single bytes. A failure ends either loop.
bool cVQMDBSegmentIStream::Skip(uint32 count)
{
    char block[kSkipBlock];
    for (; count >= kSkipBlock && mbOK; count -= kSkipBlock)
        GetVoid(block, kSkipBlock);
    int8 byte;
    for (; count > 0 && mbOK; --count)
        GetSint8(byte);
    return mbOK;
}

bool cVQMDBSegmentIStream::GetJXCharStr(char* buffer, uint32 size)
{
    cJXString text;
    // A zero size still consumes the text, and has to return here because size - 1 would wrap; a
    // failed read leaves the buffer untouched.
    if (!GetHBStr(text) || size == 0)
        return mbOK;
    const uint32 length = std::min(text.Strlen(), size - 1);
    std::memcpy(buffer, text.Data(), length);
    buffer[length] = '\0';
    return true;
}

bool cVQMDBSegmentIStream::GetHBSerializable(cIHBSerializable& object)
{
    if (mbOK)
        mbOK = object.Read(*this);
    return mbOK;
}

bool cVQMDBSegmentIStream::ReadHBSerializable(cIHBSerializable** out, bool loadNow)
{
    if (!mbOK)
        return false;
    cIVQMCOMSerializer* serializer = mpSegment ? mpSegment->GetCOMSerializer() : nullptr;
    mbOK = serializer && serializer->ReadHBSerializable(*this, out, loadNow);
    return mbOK;
}

// A false result does not clear the ok flag here, so a caller that gets back a used larger than
// size can try again with more bytes.
bool cVQMDBSegmentIStream::FindHBSerializable(const uint8* bytes, uint32 size, uint32& used,
                                              cIHBSerializable*& object)
{
    object = nullptr;
    used = 0;
    if (!mbOK)
        return false;
    cIVQMCOMSerializer* serializer = mpSegment ? mpSegment->GetCOMSerializer() : nullptr;
    return serializer && serializer->FindHBSerializable(*this, bytes, size, used, object);
}

bool cVQMDBSegmentIStream::ReadVariant(cIHBVariant& variant)
{
    // The leading word picks the form: the object marker means a reference follows, another value
    // a variant field.
    uint32 marker = 0;
    if (!GetUint32(marker))
        return false;
    if (marker == kVariantObjectMarker)
    {
        cJXAutoRefCount<cIHBSerializable> object;
        if (!ReadHBSerializable(reinterpret_cast<cIHBSerializable**>(object.AsPPVoidParam()), false))
            return false;
        if (object)
            variant.SetValUnknown(object);
        return true;
    }
    cIHBVariant* read = nullptr;
    if (!Field([&](cIHBPersistDBSerialRecord& record) { return record.GetFieldVariant(&read); }))
        return false;
    variant.CopyFrom(*read);
    // The value is copied by now, so the reference GetFieldVariant handed over is given up.
    read->Release();
    return true;
}
