#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;

// Resource types and the file extensions (without a dot) their loose files
// carry. A type may have several extensions and an extension several types;
// each lookup answers the first association that fits.
class cIHBPersistRESIDtoExtensionMap : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA56C8CFD;

    // Duplicates are kept; true.
    virtual bool AddRESIDtoExtensionAssociation(uint32 type, const cIHBString& extension) = 0;
    // The lowest type with the extension, compared without regard to case; an
    // extension given with a leading dot also matches one stored without it.
    virtual bool ExtensionToRESID(const cIHBString& extension, uint32& type) = 0;
    // The first extension associated with the type.
    virtual bool RESIDToExtension(const uint32& type, cIHBString& extension) = 0;
    virtual void EraseAll() = 0;
    // Replaces this map's associations by those of other, in their order;
    // false (and nothing changed) when other is not a map of this kind.
    virtual bool Copy(cIHBPersistRESIDtoExtensionMap* other) = 0;
    ~cIHBPersistRESIDtoExtensionMap() override = default;
    virtual uint32 Size() = 0;
};
