#pragma once
#include "HBFrame/Sound/CueMan/cCueSegmentCreatorBase.h"

class cIHBPropertySetT;

// Turns a sound ID into a track: the first definition with that instance in
// the registered groups, as a text-form definition or else as a set, played
// by a new track player.
class cCueSegmentTrackCreator : public cCueSegmentCreatorBase
{
public:
    static constexpr uint32 kCLSID = 0xDC45DCB1;

    bool Create(uint32 soundId, uint32 kind, cIHBVariant* variant, uint32 iid, void** out) override;
    // The definition of the sound, or null.
    cJXAutoRefCount<cIHBPropertySetT> FindTrackDef(uint32 soundId);
};

cIHBUnknown* CueSegmentTrackCreatorCreate();
