#pragma once
#include "HBFrame/Sound/CueMan/cCueKeyedResource.h"
#include "HBFrame/Sound/cHBPropertySetT.h"

class cIHBString;

// A property set that is a package resource: general sets (binary or XML
// by their first word when read; type 0xEBFEE345 writes XML, 0xEBFEE349
// binary). It answers as the set and as the resource, with one count.
class cCuePropertySetResource : public cHBPropertySetT, public cCueKeyedResource
{
public:
    static constexpr uint32 kXmlType = 0xEBFEE345;
    static constexpr uint32 kBinaryType = 0xEBFEE349;

    explicit cCuePropertySetResource(const cHBPersistResourceKey& key) : cCueKeyedResource(key) {}

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBPropertySetT::AddRef(); }
    uint32 Release() override { return cHBPropertySetT::Release(); }
    uint32 GetRefCount() const override { return mRefCount; }

    bool Read(cIHBIStream& stream, uint32 flags, cIHBUnknown* context) override;
    bool Write(cIHBOStream& stream, uint32 flags, cIHBUnknown* context) override;
    bool CreatePrivateCopy(uint32 iid, void** out) override;

    // Debug tags are not kept: false, the text left alone.
    static bool DebugInstanceTag(cIHBString&) { return false; }
    static bool DebugClassTag(cIHBString&) { return false; }
    static bool DebugTypeTag(cIHBString&) { return false; }

protected:
    cCuePropertySetResource(const cCuePropertySetResource& other) = default;
};
