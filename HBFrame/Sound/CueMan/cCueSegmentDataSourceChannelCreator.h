#pragma once
#include "HBFrame/Sound/CueMan/cCueSegmentCreatorBase.h"
#include "HBFrame/Sound/cIHBSndMgr.h"

// Turns the ID of a data source into a channel that plays it alone, set to
// inherit the channel defaults.
class cCueSegmentDataSourceChannelCreator : public cCueSegmentCreatorBase
{
public:
    static constexpr uint32 kCLSID = 0x2B2EB869;
    static constexpr uint32 kChannelCLSID = 0x3B1EA5BE;
    // The channel defaults the made channels inherit from.
    static constexpr uint32 kChannelDefaultsInstance = 0xCB954E2C;

    cCueSegmentDataSourceChannelCreator();

    bool Create(uint32 soundId, uint32 kind, cIHBVariant* variant, uint32 iid, void** out) override;

private:
    cJXAutoRefCount<cIHBSndMgr> mpSoundManager;
};

cIHBUnknown* CueSegmentDataSourceChannelCreatorCreate();
