#pragma once
#include "HBFrame/Jaxell/Files/cJXIStream.h"
#include "HBFrame/Jaxell/Files/cJXOStream.h"
#include "HBFrame/Persist/cHBPersistDBRecord.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"

// Base of every typed record: fixed-width fields in the record's byte order,
// texts with a 32-bit length, keys as type, group, instance. Each record
// class supplies the raw bytes, the size and the position; every length read
// from a record is checked against the bytes that remain before anything is
// allocated for it. Through its stream interfaces it reads and writes the
// same bytes, texts included, so saved objects stream straight into records.
class cHBPersistDBSerialRecord : public cIHBPersistDBSerialRecord,
                                 public cHBPersistDBRecord,
                                 public cJXOStream,
                                 public cJXIStream
{
public:
    // The longest text a field may announce, in characters.
    static constexpr uint32 kMaxTextLength = 200000;

    cHBPersistDBSerialRecord(cIHBPersistDBSegment* segment, bool littleEndian);
    cHBPersistDBSerialRecord(const cHBPersistResourceKey& key, cIHBPersistDBSegment* segment,
                             bool littleEndian);

    // Counts by hand: its identity and count build on its base cHBPersistDBRecord.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIHBPersistDBRecord* AsIHBPersistDBRecord() override;

#define HB_PERSIST_DECLARE_FIELDS(Name, T)                                                                   \
    bool GetField##Name(T& value) override;                                                                  \
    bool GetField##Name(T* values, uint32 count) override;                                                   \
    bool SetField##Name(T value) override;                                                                   \
    bool SetField##Name(const T* values, uint32 count) override;
    HB_PERSIST_FIELD_TYPES(HB_PERSIST_DECLARE_FIELDS)
#undef HB_PERSIST_DECLARE_FIELDS
    bool GetFieldString(cIHBString& text) override;
    bool GetFieldResKey(cHBPersistResourceKey& key) override;
    bool GetFieldVariant(cIHBVariant** variant) override;
    bool SetFieldString(const cIHBString& text) override;
    bool SetFieldResKey(const cHBPersistResourceKey& key) override;
    bool SetFieldVariant(const cIHBVariant* variant) override;
    // Supplied by each record class.
    bool GetFieldVoid(void* bytes, uint32 size) override = 0;
    bool SetFieldVoid(const void* bytes, uint32 size) override = 0;
    uint32 GetSize() override = 0;
    bool SetSize(uint32 size) override = 0;
    uint32 GetPosition() override = 0;
    // The base cannot move; records that can override both.
    bool SeekAbsolute(uint32 position) override;
    bool SeekRelative(int32 offset) override;

    ~cHBPersistDBSerialRecord() override = default;

    // The stream facets.
    bool Skip(uint32 count) override;
    bool GetVoid(void* bytes, uint32 count) override;
    bool SetVoid(const void* bytes, uint32 count) override;
    bool GetFieldVoid(void* bytes, uint32 size, uint32 count);
    bool SetFieldVoid(const void* bytes, uint32 size, uint32 count);
    // Failures show only in the results of the operations themselves.
    bool GetError() const override;
    void Flush() override;
    void SetUserData(cIHBVariant* data) override;
    cIHBVariant* GetUserData() override;
    bool SetJXCharStr(const char* text) override;
    bool SetHBStr(const cIHBString& text) override;
    cIHBOStream& operator<<(const char* text);
    cIHBOStream& operator<<(const cIHBString& text);
    // buffer holds max + 1 bytes; a longer text fails.
    bool GetJXCharStr(char* buffer, uint32 max) override;
    bool GetHBStr(cIHBString& text) override;
    cIHBIStream& operator>>(cIHBString& text);

    bool IsLittleEndian() const
    {
        return mbLittleEndian;
    }
    // Bytes between the position and the end of the record.
    uint64 GetRemaining() const override;

protected:
    void SetError() override {}

    template <typename T> bool GetScalar(T& value);
    template <typename T> bool GetArray(T* values, uint32 count);
    template <typename T> bool SetScalar(T value);
    template <typename T> bool SetArray(const T* values, uint32 count);
    // Appends the rest of the record to text, as 8-bit text.
    bool ReadRestAsText(cIHBString& text);
    bool ReadText(cIHBString& text, uint32 length);
    bool ReadWideText(cIHBString& text, uint32 length);
    // Elements of 1, 2, 4 or 8 bytes each, in the record's byte order.
    bool GetElements(void* values, uint32 count, uint32 size);
    bool SetElements(const void* values, uint32 count, uint32 size);
    bool SetVariantValue(const cIHBVariant& variant, uint32 code);
    bool GetVariantValue(cIHBVariant*& variant, uint32 code);

    bool mbLittleEndian;
};
