/*
 * Loads and saves one track definition, letting the type in its key choose the format. The text
 * type goes through cCueTrackDefTextForm both ways, and the set type through
 * cHBPropertySetSerializerT. The key must therefore be in place before either call.
 */
#include "HBFrame/Sound/CueMan/cCuePropertySetTrackResource.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/CueMan/cCueTrackDefTextForm.h"
#include "HBFrame/Sound/CueMan/cHBPropertySetSerializerT.h"

bool cCuePropertySetTrackResource::Read(cIHBIStream& stream, uint32, cIHBUnknown*)
{
    // The ID comes from the key, not from the stream, and is stored even when the parse below
    // fails.
    SetValue(kOwnIDKey, AnyUint32(mKey.instance));
    if (mKey.type == kTextType)
        return ReadLegacyFormat(stream);
    // A type other than the text one is read here, while Write accepts just the two.
    return cHBPropertySetSerializerT::Read(stream, *this);
}

bool cCuePropertySetTrackResource::Write(cIHBOStream& stream, uint32, cIHBUnknown*)
{
    if (mKey.type == kTextType)
        return Write_OldFormat(stream);
    if (mKey.type == kSetType)
        return Write_XmlFormat(stream);
    return false;
}

bool cCuePropertySetTrackResource::CreatePrivateCopy(uint32 iid, void** out)
{
    cJXAutoRefCount<cIHBPropertySetT> copy(new cCuePropertySetTrackResource(*this));
    return copy->QueryInterface(iid, out);
}

bool cCuePropertySetTrackResource::ReadLegacyFormat(cIHBIStream& stream)
{
    return cCueTrackDefTextForm::Read(stream, *this, mKey.instance);
}

bool cCuePropertySetTrackResource::Write_OldFormat(cIHBOStream& stream)
{
    return cCueTrackDefTextForm::Write(stream, *this);
}

bool cCuePropertySetTrackResource::Write_XmlFormat(cIHBOStream& stream)
{
    return cHBPropertySetSerializerT::Write(stream, *this, false);
}
