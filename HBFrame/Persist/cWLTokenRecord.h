#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "HBFrame/Persist/cIHBPersistTokenRecord.h"
#include "HBFrame/Persist/cWLTokenFieldBase.h"

#include <map>
#include <memory>

class cWLTokenSerialRecordIO;

// The token record over one serial record. Fields are kept in ascending
// unsigned token ID, at most one per ID, and written in that order followed
// by the end marker (ID 1, kind 3, count 1, value 0).
class cWLTokenRecord : public cJXCountedInterface<cIHBPersistTokenRecord>
{
public:
    cWLTokenRecord() = default;
    ~cWLTokenRecord() override;

    bool InitRead(cIHBPersistDBSerialRecord& record, uint32 cookie) override;
    bool InitRead(cIHBPersistDBSerialRecord& record) override;
    bool InitWriteText(cIHBPersistDBSerialRecord& record) override;
    bool InitWriteBinary(cIHBPersistDBSerialRecord& record) override;
    bool GetKey(cHBPersistResourceKey& key) override;
    uint32 GetCookie() override;
    bool IsRecordFormatText() override { return mbText; }
    bool IsTokenAvailable(const cHBPersistTokenDef& def) override;
    bool SetTokenString(const cHBPersistTokenDef& def, const cIHBString& name) override;
#define WL_TOKEN_DECLARE_ACCESS(Name, Element, Access, Kind)                                                 \
    bool GetField##Name(const cHBPersistTokenDef& def, Access& value, uint32 index) override;                \
    bool SetField##Name(const cHBPersistTokenDef& def, const Access& value, uint32 index) override;
    WL_TOKEN_ELEMENT_TYPES(WL_TOKEN_DECLARE_ACCESS)
#undef WL_TOKEN_DECLARE_ACCESS

    // Writes the record when bound for writing, then lets it go and forgets
    // every field; false when that write failed, or wrote nothing because a
    // field could not be read back in the record's form.
    bool Shutdown();
    // A new field for the definition, replacing one of the same ID with
    // another kind or count. False when the definition is refused, or when
    // a field matching it exactly exists (then found).
    bool CreateField(const cHBPersistTokenDef& def, cWLTokenFieldBase** field);
    // The field matching the definition exactly.
    bool GetField(const cHBPersistTokenDef& def, cWLTokenFieldBase** field);
    bool ReadTokensFromSerialRecord(cWLTokenSerialRecordIO& io);
    bool WriteTokensToSerialRecord(cWLTokenSerialRecordIO& io);

private:
    bool Bind(cIHBPersistDBSerialRecord& record, uint32 cookie);
    bool BindForWriting(cIHBPersistDBSerialRecord& record, uint32 cookie);
    std::unique_ptr<cWLTokenSerialRecordIO> MakeIO() const;
    // Whether every field can be written in the record's form, writing nothing.
    bool CanWriteTokens();
    template <typename T> bool GetElement(const cHBPersistTokenDef& def, T& value, uint32 index);
    template <typename T> bool SetElement(const cHBPersistTokenDef& def, const T& value, uint32 index);

    cJXAutoRefCount<cIHBPersistDBSerialRecord> mpRecord;
    uint32 mCookie = 0;
    bool mbInitialised = false;
    bool mbText = false;
    bool mbWriteMode = false;
    std::map<uint32, std::unique_ptr<cWLTokenFieldBase>> mFields;
};
