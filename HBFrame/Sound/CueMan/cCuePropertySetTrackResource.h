#pragma once
#include "HBFrame/Sound/CueMan/cCuePropertySetResource.h"

// A track definition: type 0x0B8D821A in the older text form, 0x0B9EB87E
// read by its first word and written as XML. Reading first stores the
// definition's own ID.
class cCuePropertySetTrackResource : public cCuePropertySetResource
{
public:
    static constexpr uint32 kTextType = 0x0B8D821A;
    static constexpr uint32 kSetType = 0x0B9EB87E;
    // The definition's own ID: the name "ID" hashed.
    static constexpr uint32 kOwnIDKey = 0xFF6F9546;

    using cCuePropertySetResource::cCuePropertySetResource;

    bool Read(cIHBIStream& stream, uint32 flags, cIHBUnknown* context) override;
    bool Write(cIHBOStream& stream, uint32 flags, cIHBUnknown* context) override;
    bool CreatePrivateCopy(uint32 iid, void** out) override;

    bool ReadLegacyFormat(cIHBIStream& stream);
    bool Write_OldFormat(cIHBOStream& stream);
    bool Write_XmlFormat(cIHBOStream& stream);
};
