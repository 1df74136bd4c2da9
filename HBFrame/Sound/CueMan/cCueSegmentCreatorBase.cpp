/*
 * Collects what a creator needs before its Create is called: the resource manager at construction,
 * then groups and a parser through registration. Without a framework the manager stays null.
 */
#include "HBFrame/Sound/CueMan/cCueSegmentCreatorBase.h"

#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"

cCueSegmentCreatorBase::cCueSegmentCreatorBase()
{
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->GetSystemService(cIHBPersistResourceManager::kServiceID, cIHBPersistResourceManager::kIID,
                                    mpResourceManager.AsPPVoidParam());
}

bool cCueSegmentCreatorBase::RegisterSoundDef(uint32 group, const cIHBString&, uint32, const cIHBVariant*)
{
    mGroups.push_back(group);
    return true;
}

bool cCueSegmentCreatorBase::RegisterTrackDefParser(cIHBSndDefParser* parser)
{
    // A null parser, or one refusing the interface, leaves the earlier one in place.
    cJXAutoRefCount<cIHBSndDefParser> asked;
    if (parser && parser->QueryInterface(cIHBSndDefParser::kIID, asked.AsPPVoidParam()) && asked)
        mpParser = asked;
    return true;
}
