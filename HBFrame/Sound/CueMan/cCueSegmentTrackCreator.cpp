/*
 * Makes a playable track from a sound ID in two stages: FindTrackDef searches the registered
 * groups for a definition, and Create gives it to a new player from the music engine. Groups must
 * be registered beforehand, as an empty list finds nothing.
 */
#include "HBFrame/Sound/CueMan/cCueSegmentTrackCreator.h"

#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Sound/CueMan/cCuePropertySetTrackResource.h"
#include "HBFrame/Sound/CueMan/cICueTrackPlayer.h"
#include "HBFrame/Sound/cICueMan.h"
#include "HBFrame/Sound/cIHBPropertySetT.h"

cJXAutoRefCount<cIHBPropertySetT> cCueSegmentTrackCreator::FindTrackDef(uint32 soundId)
{
    cJXAutoRefCount<cIHBPropertySetT> definition;
    if (!mpResourceManager)
        return definition;
    // The group counts before the type. With groups A and B the order is A text, A set, B text, B
    // set, so a set in A beats a text definition in B.
    for (uint32 group : mGroups)
        for (uint32 type : {cCuePropertySetTrackResource::kTextType, cCuePropertySetTrackResource::kSetType})
            if (mpResourceManager->GetResource(cHBPersistResourceKey(type, group, soundId),
                                               cIHBPropertySetT::kIID, definition.AsPPVoidParam(), 0,
                                               nullptr) &&
                definition)
                return definition;
    return definition;
}

bool cCueSegmentTrackCreator::Create(uint32 soundId, uint32, cIHBVariant*, uint32 iid, void** out)
{
    cJXAutoRefCount<cIHBPropertySetT> definition = FindTrackDef(soundId);
    // The engine is asked for only once a definition exists, so an unknown sound creates no
    // player.
    cICueMan* engine = definition ? JX::HM() : nullptr;
    cJXAutoRefCount<cICueTrackPlayer> player;
    if (!engine || !engine->CreateTrackPlayer(cICueTrackPlayer::kIID, player.AsPPVoidParam()) || !player)
        return false;
    player->SetTrackDef(definition);
    player->Reset();
    return player->QueryInterface(iid, out);
}

cIHBUnknown* CueSegmentTrackCreatorCreate()
{
    return static_cast<cIHBSoundCreator*>(new cCueSegmentTrackCreator);
}
