/*
 * Builds a channel around a single data source. Create gets the source from the sound manager, a
 * channel object from the class registry, joins the two and names the channel defaults as the
 * parent definition. A missing source, registry or channel ends the call with false before out is
 * passed to anything.
 */
#include "HBFrame/Sound/CueMan/cCueSegmentDataSourceChannelCreator.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "HBFrame/Sound/CueMan/cIHBSndRegisterSet.h"
#include "HBFrame/Sound/cIHBSndDataSource.h"
#include "HBFrame/Sound/cIHBSndDataSourceHolder.h"

cCueSegmentDataSourceChannelCreator::cCueSegmentDataSourceChannelCreator()
{
    // Without a framework the manager stays null and each Create fails.
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->GetSystemService(cIHBSndMgr::kServiceID, cIHBSndMgr::kIID, mpSoundManager.AsPPVoidParam());
}

bool cCueSegmentDataSourceChannelCreator::Create(uint32 soundId, uint32 kind, cIHBVariant* variant,
                                                 uint32 iid, void** out)
{
    cJXAutoRefCount<cIHBSndDataSource> source;
    if (!mpSoundManager ||
        !mpSoundManager->GetSndDataSource(soundId, kind, variant, cIHBSndDataSource::kIID,
                                          source.AsPPVoidParam()) ||
        !source)
        return false;
    cIHBFrameWork* framework = JXGetFramework();
    cIHBCOM* registry = framework ? framework->GetCOMObject() : nullptr;
    cJXAutoRefCount<cIHBSndDataSourceHolder> channel;
    if (!registry ||
        !registry->GetClassObject(kChannelCLSID, cIHBSndDataSourceHolder::kIID, channel.AsPPVoidParam()) ||
        !channel)
        return false;
    channel->SetDataSource(source, cIHBSnd::SndStreamingType(2));
    cJXAutoRefCount<cIHBSndRegisterSet> registers;
    // The register set is optional: a channel that does not offer one is still returned, but
    // without the parent definition. The unsigned constants keep their bits as int32, so
    // 0xCB954E2C is stored as a negative number.
    if (channel->QueryInterface(cIHBSndRegisterSet::kIID, registers.AsPPVoidParam()) && registers)
        registers->SetRegisterVal(int32(nsCueReg::kPropParentDefinition), int32(kChannelDefaultsInstance),
                                  false);
    return channel->QueryInterface(iid, out);
}

cIHBUnknown* CueSegmentDataSourceChannelCreatorCreate()
{
    // Several interfaces are inherited, and the cast settles through which one the object is
    // handed out.
    return static_cast<cIHBSoundCreator*>(new cCueSegmentDataSourceChannelCreator);
}
