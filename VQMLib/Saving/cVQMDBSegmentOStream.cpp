/*
 * Writes one record in the layout the input stream reads: plain fields through Field, object
 * references through the segment's serializer. The first failure clears the ok flag, and later
 * writes then return without reaching the record. Close commits what was written, or abandons the
 * record if the flag is down, so its result tells whether the data was kept.
 */
#include "VQMLib/Saving/cVQMDBSegmentOStream.h"

#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Saving/cIVQMCOMSerializer.h"
#include "VQMLib/Saving/cVQMDBSegmentIStream.h"

bool cVQMDBSegmentOStream::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIVQMDBSegmentOStream::kIID && iid != cIHBOStream::kIID && iid != cIHBUnknown::kIID)
        return false;
    *out = static_cast<cIVQMDBSegmentOStream*>(this);
    AddRef();
    return true;
}

// Without rewrite, writing goes on at the end of what is stored: a record of 100 bytes gets its
// next field at offset 100.
bool cVQMDBSegmentOStream::Open(cIVQMDBSegment* segment, const cHBPersistResourceKey& key, bool rewrite)
{
    // A rewrite has nothing of the stored record read back only to be cut.
    if (!OpenRecord(segment, key, rewrite ? kAccessWrite | kAccessTruncate : kAccessWrite, true))
        return false;
    // A rewrite replaces the whole record: a shorter one keeps no old tail.
    const bool placed = rewrite ? mpRecord->SetSize(0) && mpRecord->SeekAbsolute(0)
                                : mpRecord->SeekAbsolute(mpRecord->GetSize());
    if (placed)
        return true;
    // Cleared before Close, which then aborts the record; with the flag still set, Close would
    // commit a record that was never positioned.
    mbOK = false;
    Close();
    return false;
}

#define VQM_DEFINE_SET(Name, T)                                                                              \
    bool cVQMDBSegmentOStream::Set##Name(T value)                                                            \
    {                                                                                                        \
        return Field([&](cIHBPersistDBSerialRecord& record) { return record.SetField##Name(value); });       \
    }
HB_PERSIST_FIELD_TYPES(VQM_DEFINE_SET)
#undef VQM_DEFINE_SET

bool cVQMDBSegmentOStream::SetVoid(const void* bytes, uint32 count)
{
    return Field([&](cIHBPersistDBSerialRecord& record) { return record.SetFieldVoid(bytes, count); });
}

bool cVQMDBSegmentOStream::SetHBStr(const cIHBString& text)
{
    return Field([&](cIHBPersistDBSerialRecord& record) { return record.SetFieldString(text); });
}

bool cVQMDBSegmentOStream::SetJXCharStr(const char* text)
{
    // Stored as the same string field as SetHBStr, which is what GetJXCharStr reads back.
    return SetHBStr(cJXString(text ? text : ""));
}

bool cVQMDBSegmentOStream::WriteResKey(const cHBPersistResourceKey& key)
{
    return Field([&](cIHBPersistDBSerialRecord& record) { return record.SetFieldResKey(key); });
}

bool cVQMDBSegmentOStream::SetHBSerializable(const cIHBSerializable& object)
{
    if (mbOK)
        mbOK = object.Write(*this);
    return mbOK;
}

bool cVQMDBSegmentOStream::WriteHBSerializable(const cIHBSerializable* object)
{
    if (!mbOK)
        return false;
    cIVQMCOMSerializer* serializer = mpSegment ? mpSegment->GetCOMSerializer() : nullptr;
    mbOK = serializer && serializer->WriteHBSerializable(*this, object);
    return mbOK;
}

// Only fills bytes, which the caller must have made large enough and must write out itself;
// cVQMStreamBlockWriter keeps kLongestReference bytes free for this. A result of zero means
// failure and fails the stream too.
uint32 cVQMDBSegmentOStream::EncodeHBSerializable(const cIHBSerializable* object, uint8* bytes)
{
    if (!mbOK)
        return 0;
    cIVQMCOMSerializer* serializer = mpSegment ? mpSegment->GetCOMSerializer() : nullptr;
    const uint32 written = serializer ? serializer->EncodeHBSerializable(object, bytes) : 0;
    mbOK = written != 0;
    return written;
}

bool cVQMDBSegmentOStream::WriteVariant(const cIHBVariant& variant)
{
    // The zero word tells ReadVariant that a variant field follows; if writing it fails, the field
    // is not attempted.
    if (variant.GetType() != tagJXVariant::kIHBUnknown)
        return SetUint32(0) &&
               Field([&](cIHBPersistDBSerialRecord& record) { return record.SetFieldVariant(&variant); });
    if (!SetUint32(cVQMDBSegmentIStream::kVariantObjectMarker))
        return false;
    // The marker is already out, so a reference has to follow even when the query yields nothing;
    // ReadVariant would otherwise take the next field for one.
    cJXAutoRefCount<cIHBSerializable> object;
    if (cIHBUnknown* held = variant.RefIHBUnknown())
        held->QueryInterface(cIHBSerializable::kIID, object.AsPPVoidParam());
    return WriteHBSerializable(object);
}
