#include "HBFrame/Persist/cWLTokenRecord.h"

#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "HBFrame/Persist/cWLTokenSerialRecordIO_Text.h"
#include "HBFrame/Persist/cWLTokenSerialRecordIO_TextCheck.h"

namespace
{
constexpr uint32 kCookieBytes = 4;
constexpr cHBPersistTokenDef kEndMarker{kTokenEndID, 3, 1};
constexpr const char* kEndMarkerName = "TK_TKR_End";
} // namespace

cWLTokenRecord::~cWLTokenRecord()
{
    Shutdown();
}

bool cWLTokenRecord::Bind(cIHBPersistDBSerialRecord& record, uint32 cookie)
{
    if (mbInitialised)
        return false;
    mpRecord = &record;
    mCookie = cookie;
    mbText = cookie == kCookieText;
    return true;
}

std::unique_ptr<cWLTokenSerialRecordIO> cWLTokenRecord::MakeIO() const
{
    if (mbText)
        return std::make_unique<cWLTokenSerialRecordIO_Text>(*mpRecord, kCookieBytes);
    return std::make_unique<cWLTokenSerialRecordIO>(*mpRecord, kCookieBytes);
}

bool cWLTokenRecord::InitRead(cIHBPersistDBSerialRecord& record, uint32 cookie)
{
    if (mbInitialised)
        return false;
    mbWriteMode = false;
    Bind(record, cookie);
    if (cookie == kCookieBinary || cookie == kCookieText)
        mbInitialised = ReadTokensFromSerialRecord(*MakeIO());
    if (!mbInitialised)
        Shutdown();
    return mbInitialised;
}

bool cWLTokenRecord::InitRead(cIHBPersistDBSerialRecord& record)
{
    uint32 cookie = 0;
    return !mbInitialised && record.GetFieldUint32(cookie) && InitRead(record, cookie);
}

bool cWLTokenRecord::InitWriteText(cIHBPersistDBSerialRecord& record)
{
    return BindForWriting(record, kCookieText);
}

bool cWLTokenRecord::InitWriteBinary(cIHBPersistDBSerialRecord& record)
{
    return BindForWriting(record, kCookieBinary);
}

bool cWLTokenRecord::BindForWriting(cIHBPersistDBSerialRecord& record, uint32 cookie)
{
    if (!Bind(record, cookie))
        return false;
    mbInitialised = true;
    mbWriteMode = true;
    return true;
}

bool cWLTokenRecord::Shutdown()
{
    bool written = true;
    if (mpRecord && mbWriteMode)
    {
        written =
            CanWriteTokens() && mpRecord->SetFieldUint32(mCookie) && WriteTokensToSerialRecord(*MakeIO());
        mbWriteMode = false;
    }
    mpRecord = nullptr;
    mFields.clear();
    mbInitialised = false;
    return written;
}

bool cWLTokenRecord::CanWriteTokens()
{
    if (!mbText)
        return true;
    cWLTokenSerialRecordIO_TextCheck check(*mpRecord, kCookieBytes);
    return WriteTokensToSerialRecord(check);
}

bool cWLTokenRecord::GetKey(cHBPersistResourceKey& key)
{
    if (!mpRecord)
        return false;
    key = mpRecord->AsIHBPersistDBRecord()->GetKey();
    return true;
}

uint32 cWLTokenRecord::GetCookie()
{
    return mbInitialised ? mCookie : 0;
}

bool cWLTokenRecord::GetField(const cHBPersistTokenDef& def, cWLTokenFieldBase** field)
{
    const auto found = mFields.find(def.id);
    if (found == mFields.end() || !(found->second->GetDef() == def))
        return false;
    *field = found->second.get();
    return true;
}

bool cWLTokenRecord::CreateField(const cHBPersistTokenDef& def, cWLTokenFieldBase** field)
{
    if (def.count == 0)
        return false;
    if (GetField(def, field))
        return false;
    std::unique_ptr<cWLTokenFieldBase> made = cWLTokenFieldBase::Create(def);
    if (!made)
        return false;
    *field = made.get();
    mFields.insert_or_assign(def.id, std::move(made));
    return true;
}

bool cWLTokenRecord::IsTokenAvailable(const cHBPersistTokenDef& def)
{
    cWLTokenFieldBase* field;
    return GetField(def, &field);
}

bool cWLTokenRecord::SetTokenString(const cHBPersistTokenDef& def, const cIHBString& name)
{
    cWLTokenFieldBase* field;
    if (!GetField(def, &field))
        return false;
    field->SetName(name);
    return true;
}

template <typename T> bool cWLTokenRecord::GetElement(const cHBPersistTokenDef& def, T& value, uint32 index)
{
    cWLTokenFieldBase* field;
    return GetField(def, &field) && field->Get(value, index);
}

template <typename T>
bool cWLTokenRecord::SetElement(const cHBPersistTokenDef& def, const T& value, uint32 index)
{
    cWLTokenFieldBase* field;
    return (GetField(def, &field) || CreateField(def, &field)) && field->Set(value, index);
}

#define WL_TOKEN_DEFINE_ACCESS(Name, Element, Access, Kind)                                                  \
    bool cWLTokenRecord::GetField##Name(const cHBPersistTokenDef& def, Access& value, uint32 index)          \
    {                                                                                                        \
        return GetElement(def, value, index);                                                                \
    }                                                                                                        \
    bool cWLTokenRecord::SetField##Name(const cHBPersistTokenDef& def, const Access& value, uint32 index)    \
    {                                                                                                        \
        return SetElement(def, value, index);                                                                \
    }
WL_TOKEN_ELEMENT_TYPES(WL_TOKEN_DEFINE_ACCESS)
#undef WL_TOKEN_DEFINE_ACCESS

bool cWLTokenRecord::ReadTokensFromSerialRecord(cWLTokenSerialRecordIO& io)
{
    for (;;)
    {
        cHBPersistTokenDef def;
        if (!io.ReadTokenDef(def))
            return false;
        // The end marker ends the record, whatever its kind and count.
        if (def.id == kTokenEndID)
            return true;
        // Nothing is made for elements the record cannot hold.
        if (uint64(def.count) * io.MinimumElementBytes(def.kind) > io.Remaining())
            return false;
        cWLTokenFieldBase* field;
        if (!CreateField(def, &field) || !field->ReadData(io))
            return false;
    }
}

bool cWLTokenRecord::WriteTokensToSerialRecord(cWLTokenSerialRecordIO& io)
{
    for (const auto& [id, field] : mFields)
        if (!io.WriteTokenDef(field->GetName(), field->GetDef()) || !field->WriteData(io))
            return false;
    return io.WriteTokenDef(cJXString(kEndMarkerName), kEndMarker) && io.Write(uint32(0));
}
