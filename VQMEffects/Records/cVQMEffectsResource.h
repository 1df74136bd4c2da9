#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResource.h"
#include "VQMEffects/Records/cIVQMEffectsResource.h"
#include "VQMEffects/Records/cVQMEffectsCollection.h"

class cIHBIStream;
class cIHBOStream;
class cVQMEffectStreamReader;
class cVQMEffectStreamWriter;

// A whole effects collection in one package record, the compiled form of
// the effect description text: the descriptions of every kind, the effect
// names, the camera parameters, the bindings and the message triggers.
// Only effect names are kept; the other descriptions are reached by index.
class cVQMEffectsResource : public cIVQMEffectsResource,
                            public cVQMEffectsCollection,
                            public cHBPersistResource
{
public:
    static constexpr uint32 kCLSID = 0x2A5118AD;
    static constexpr uint32 kType = 0xEA5118B0;
    static constexpr uint16 kVersion = 4;
    static constexpr uint16 kFirstVersionRead = 3;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    void SetName(const char* name) override;
    const char* Name() const override;
    void AddToCollection(cIVQMEffectsCollection* target) override;

    bool Write(cIHBOStream& stream) const;
    // Versions 3 and 4. A record of another version, one that ends early or
    // holds more than its bytes leaves the resource as it was and answers
    // false; indices that lead outside their tables are left unresolved.
    bool Read(cIHBIStream& stream);
    uint32 GetHBCLSID() const;

protected:
    ~cVQMEffectsResource() override = default;

private:
    void write_sections(cVQMEffectStreamWriter& writer) const;
    void read_sections(cVQMEffectStreamReader& reader, uint16 version);
    void read_names(cVQMEffectStreamReader& reader);
    // Unresolves the references that lead outside the tables read.
    void check_references();
    bool resolvable(const cVQMEffectDescription::cDescriptionRec& component) const;

    cJXString mName;
};

cIHBUnknown* ZADID_CreatecVQMEffectsResource();
uint32 ZADID_cVQMEffectsResourceCLSID();
