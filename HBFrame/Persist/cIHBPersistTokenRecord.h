#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cHBPersistTokenDef.h"

class cIHBPersistDBSerialRecord;
class cIHBString;

// A record of named, typed value arrays ("tokens") in one serial record, in
// a binary form ("TKB1") or a text form ("TKT1"). Reading happens entirely
// in InitRead; writing happens when the token record shuts down, which its
// last release does, so every value must be set before then.
class cIHBPersistTokenRecord : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA2ACE662;
    static constexpr uint32 kCookieBinary = 0x31424B54; // "TKB1"
    static constexpr uint32 kCookieText = 0x31544B54;   // "TKT1"

    // The caller has already read the record's first four bytes as cookie.
    virtual bool InitRead(cIHBPersistDBSerialRecord& record, uint32 cookie) = 0;
    virtual bool InitRead(cIHBPersistDBSerialRecord& record) = 0;
    virtual bool InitWriteText(cIHBPersistDBSerialRecord& record) = 0;
    virtual bool InitWriteBinary(cIHBPersistDBSerialRecord& record) = 0;
    virtual bool GetKey(cHBPersistResourceKey& key) = 0;
    // 0 while uninitialised.
    virtual uint32 GetCookie() = 0;
    virtual bool IsRecordFormatText() = 0;
    // A token with the definition's ID, kind and count.
    virtual bool IsTokenAvailable(const cHBPersistTokenDef& def) = 0;
    // Names the token that matches the definition exactly; the text form writes names.
    virtual bool SetTokenString(const cHBPersistTokenDef& def, const cIHBString& name) = 0;

    // Getters reach only the token matching the definition exactly; setters
    // create it when missing, replacing a token of that ID with another kind
    // or count.
#define WL_TOKEN_DECLARE_GET(Name, Element, Access, Kind)                                                    \
    virtual bool GetField##Name(const cHBPersistTokenDef& def, Access& value, uint32 index) = 0;
#define WL_TOKEN_DECLARE_SET(Name, Element, Access, Kind)                                                    \
    virtual bool SetField##Name(const cHBPersistTokenDef& def, const Access& value, uint32 index) = 0;
    WL_TOKEN_ELEMENT_TYPES(WL_TOKEN_DECLARE_GET)
    WL_TOKEN_ELEMENT_TYPES(WL_TOKEN_DECLARE_SET)
#undef WL_TOKEN_DECLARE_GET
#undef WL_TOKEN_DECLARE_SET

    ~cIHBPersistTokenRecord() override = default;
};
