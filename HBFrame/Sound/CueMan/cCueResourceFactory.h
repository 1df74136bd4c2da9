#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Persist/cIHBPersistResourceFactory.h"

// Makes the music engine's resources: track definitions, general property
// sets, cue lists and track players, empty or read from their records.
class cCueResourceFactory
    : public cJXCountedObject<cCueResourceFactory, eJXLastRelease::kDelete, cIHBPersistResourceFactory>
{
public:
    static constexpr uint32 kCLSID = 0x5B945038;
    static constexpr uint32 kCueListType = 0x7B1ACFCD;
    static constexpr uint32 kTrackPlayerType = 0xA3CD96CF;
    // Inherited by new track definitions: the default track definition.
    static constexpr uint32 kParentKey = 0xFF4C97BE;
    static constexpr uint32 kDefaultTrackInstance = 0xAB903A1B;
    static constexpr uint32 kClassNameKey = 0xFF1CDF6A;

    // The caller holds the only reference to what is made.
    bool CreateInstance(uint32 type, uint32 iid, void** out, uint32 param, cIHBUnknown* outer) override;
    bool CreateInstance(cIHBPersistDBRecord& record, uint32 iid, void** out, uint32 param,
                        cIHBUnknown* outer) override;
    bool Read(cIHBPersistResource& resource, cIHBPersistDBRecord& record) override;
    bool Write(const cIHBPersistResource& resource, cIHBPersistDBRecord& record) override;

    bool CreateInstance(uint32 type, uint32 iid, void** out)
    {
        return CreateInstance(type, iid, out, 0, nullptr);
    }
    bool CreateInstance(cIHBPersistDBRecord& record, uint32 iid, void** out)
    {
        return CreateInstance(record, iid, out, 0, nullptr);
    }
};

cIHBUnknown* CueResourceFactoryCreate();
