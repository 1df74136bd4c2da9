#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Sound/cIHBSndDefParser.h"
#include "HBFrame/Sound/cIHBSndDefParserRegistrar.h"
#include "HBFrame/Sound/cIHBSoundCreator.h"
#include "HBFrame/Sound/cIHBSoundCreatorSoundDefRegistrar.h"

#include <vector>

// What the engine's two sound creators share: the package groups they were
// given, in registration order (a group given twice is searched twice), a
// definition parser that neither uses yet, and the resource manager.
class cCueSegmentCreatorBase
    : public cJXCountedObject<cCueSegmentCreatorBase, eJXLastRelease::kDelete,
                              cIHBSoundCreatorSoundDefRegistrar, cIHBSoundCreator, cIHBSndDefParserRegistrar>
{
public:
    // The name and the rest are not kept.
    bool RegisterSoundDef(uint32 group, const cIHBString& name, uint32 flags,
                          const cIHBVariant* params) override;
    bool RegisterTrackDefParser(cIHBSndDefParser* parser) override;
    const std::vector<uint32>& Groups() const { return mGroups; }

protected:
    cCueSegmentCreatorBase();

    cJXAutoRefCount<cIHBPersistResourceManager> mpResourceManager;
    std::vector<uint32> mGroups;
    cJXAutoRefCount<cIHBSndDefParser> mpParser;
};
