/*
 * Turns city messages into sounds. DoMessage hands each message to a handler by type, and the
 * handler either posts an event to the sound system or inserts, moves or removes an instance in a
 * layer of the scape manager. Both targets come through Attach, and a handler that lacks one it
 * needs does nothing. A later message can reach a sound again only under the same instance ID,
 * which comes from the message itself or from a map keyed by the object.
 */
#include "VQMAudio/Handlers/cVQMAudioCitySounds.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXQueryAs.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAudio/Manager/VQMSoundEventPosts.h"
#include "VQMAudio/Manager/VQMSoundEvents.h"
#include "VQMAudio/Manager/cVQMAudioSoundManager.h"
#include "VQMAudio/Scape/cIVQMAudioScapeManager.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

namespace
{
constexpr uint32 kMsgDispatchBegun = 0xE94671EB;
constexpr uint32 kMsgDispatchEnded = 0x894671F6;
constexpr uint32 kMsgCrowdReaction = 0xA9E3B6E3;
constexpr uint32 kMsgAutomatonSoundStarted = 0x8A385DD8;
constexpr uint32 kMsgAutomatonSoundStopped = 0xAA396960;
constexpr uint32 kMsgResidentMovedIn = 0xEA3ADA33;
constexpr uint32 kMsgCrewWorking = 0x89F10866;
constexpr uint32 kMsgCrewMoved = 0xA9F10E45;

constexpr uint32 kSoundDispatchBegun = 0x29D99E9E;
constexpr uint32 kSoundDispatchEnded = 0x09C66951;
constexpr uint32 kLayerCrowdNegative = 0xA9DE8B59;
constexpr uint32 kLayerCrowdPositive = 0x49DE8A94;
constexpr uint32 kLayerSecondCrew = 0xEA62C800;
constexpr uint32 kLayerCrew = 0xAA62C82A;
constexpr uint32 kSecondCrewFlag = 0x2;
constexpr float kCrowdRadius = 50.0f;
constexpr float kMoveInRadius = 50.0f;

// The move-in layer by the home's level and whether data 1 was set.
uint32 MoveInLayer(bool hasLevel, uint64 level, bool flagged)
{
    if (hasLevel && level == 3)
        return flagged ? 0x6A5E8088 : 0x2A5E8067;
    if (hasLevel && level == 2)
        return flagged ? 0x0A5E7F51 : 0x2A5E7F2C;
    if (hasLevel && level == 1)
        return flagged ? 0x0A5E802C : 0x4A5E7FFC;
    // A missing level, or one outside 1 to 3, shares this layer, and the flag makes no difference
    // to it.
    return 0x69F01280;
}

bool IsSoundedDispatch(uint64 kind)
{
    return kind == 0 || kind == 1 || kind == 5 || kind == 6;
}

cQ3DVector3 PiecePosition(cIHBUnknown* object)
{
    // An object that is no network occupant reaches OccupantPosition as null, so that function has
    // to accept null.
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = JXQueryAs<cIVQMNetworkOccupant>(object);
    return nVQMSoundEventPosts::OccupantPosition(piece ? piece->AsOccupant() : nullptr);
}
} // namespace

cVQMAudioCitySounds::cVQMAudioCitySounds(Clock clock) : mRateLimit(clock) {}

void cVQMAudioCitySounds::Attach(cIHBSndSys* sounds, cIVQMAudioScapeManager* scape)
{
    mpSounds = sounds;
    mpScape = scape;
}

// True means that the type is one of the city messages, even if its handler made no sound for want
// of a target or data.
bool cVQMAudioCitySounds::DoMessage(uint32 type, cIHBMessage2Standard& message)
{
    switch (type)
    {
    case kMsgAutomatonSoundStarted:
        AutomatonSoundStarted(message);
        return true;
    case kMsgAutomatonSoundStopped:
        AutomatonSoundStopped(message);
        return true;
    case kMsgCrowdReaction:
        CrowdReaction(message);
        return true;
    case kMsgResidentMovedIn:
        ResidentMovedIn(message);
        return true;
    case kMsgDispatchBegun:
        Dispatch(kSoundDispatchBegun, message);
        return true;
    case kMsgDispatchEnded:
        Dispatch(kSoundDispatchEnded, message);
        return true;
    case kMsgCrewWorking:
        CrewWorking(message);
        return true;
    case kMsgCrewMoved:
        CrewMoved(message);
        return true;
    default:
        // The remaining city messages carry no sound.
        for (uint32 city : kMessages)
            if (city == type)
                return true;
        return false;
    }
}

void cVQMAudioCitySounds::AutomatonSoundStarted(cIHBMessage2Standard& message)
{
    cIHBUnknown* object = message.GetIHBUnknown();
    if (!mpSounds || !mpScape || !object)
        return;
    const uint32 soundID = uint32(message.GetData1());
    // The limit is consulted for this one sound ID; others pass without touching it.
    if (soundID == kRateLimitedSoundID && !mRateLimit.Allow())
        return;
    cJXAutoRefCount<cIVQMAutomaton> automaton = JXQueryAs<cIVQMAutomaton>(object);
    if (!automaton)
        return;
    float position[3] = {};
    automaton->GetPosition(position);
    // AutomatonSoundStopped reads the instance ID from data 2 as well, and that is what ties a
    // stop to its start.
    const uint32 instanceID = uint32(message.GetData2());
    nVQMSoundEventPosts::PostStart(*mpSounds, soundID, instanceID, nVQMSoundEvent::kFlagPauseWithSimulation,
                                   {position[0], position[1], position[2]});
}

void cVQMAudioCitySounds::AutomatonSoundStopped(cIHBMessage2Standard& message)
{
    if (mpSounds && mpScape && message.GetIHBUnknown())
        nVQMSoundEventPosts::PostStop(*mpSounds, uint32(message.GetData2()));
}

// The sign of data 1 picks the layer: below zero the negative one, above zero the positive one.
// Zero ends the object's reaction. A message without both data values is ignored.
void cVQMAudioCitySounds::CrowdReaction(cIHBMessage2Standard& message)
{
    cIHBUnknown* object = message.GetIHBUnknown();
    if (!mpSounds || !mpScape || !object || !message.GetHasData1() || !message.GetHasData2())
        return;
    // Made signed before the test, as an unsigned value would never be below zero.
    const int64 reaction = int64(message.GetData1());
    if (reaction == 0)
    {
        // Forget gives 0 for an object with no ID on record, and then there is nothing to remove.
        if (const uint32 id = mCrowdIds.Forget(object))
        {
            // The layer used at the start is not recorded, so the ID is taken out of both.
            mpScape->RemoveInstance(kLayerCrowdPositive, id);
            mpScape->RemoveInstance(kLayerCrowdNegative, id);
        }
        return;
    }
    cJXAutoRefCount<cIVQMOccupant> occupant = JXQueryAs<cIVQMOccupant>(object);
    mpScape->InsertInstance(reaction < 0 ? kLayerCrowdNegative : kLayerCrowdPositive, mCrowdIds.Get(object),
                            nVQMSoundEventPosts::OccupantPosition(occupant), kCrowdRadius);
}

void cVQMAudioCitySounds::ResidentMovedIn(cIHBMessage2Standard& message)
{
    cIHBUnknown* object = message.GetIHBUnknown();
    if (!mpSounds || !mpScape || !object)
        return;
    // A missing data 1 counts as set; only a zero that is present clears the flag. Level 2 without
    // data 1 therefore picks 0x0A5E7F51.
    const bool flagged = !message.GetHasData1() || message.GetData1() != 0;
    const uint32 layer = MoveInLayer(message.GetHasData2(), message.GetData2(), flagged);
    cJXAutoRefCount<cIVQMOccupant> home = JXQueryAs<cIVQMOccupant>(object);
    // A new ID each time, so move-ins at the same home do not share an instance. No handler here
    // moves or removes it later.
    mpScape->InsertInstance(layer, cVQMAudioSoundManager::GenerateNewInstanceId(),
                            nVQMSoundEventPosts::OccupantPosition(home), kMoveInRadius);
}

void cVQMAudioCitySounds::Dispatch(uint32 soundID, cIHBMessage2Standard& message)
{
    cIHBUnknown* object = message.GetIHBUnknown();
    if (!mpSounds || !message.GetHasData1() || !object || !IsSoundedDispatch(message.GetData1()))
        return;
    // Dispatch sounds go straight to the sound system, so this handler works without a scape
    // manager.
    mpSounds->PostEvent(nVQMSoundEvent::kStartSound, soundID, DispatchInstance(soundID, object), 0, 0);
}

// Gives the end of a dispatch the instance ID its beginning was posted under. The beginning gets
// the ID from the map by object, and the end takes it out again, so the map does not keep finished
// dispatches. An end whose beginning was not recorded gets a new ID.
uint32 cVQMAudioCitySounds::DispatchInstance(uint32 soundID, const void* object)
{
    if (soundID != kSoundDispatchEnded)
        return mDispatchIds.Get(object);
    // The end of a dispatch is the last the object is heard of.
    const uint32 id = mDispatchIds.Forget(object);
    return id ? id : cVQMAudioSoundManager::GenerateNewInstanceId();
}

void cVQMAudioCitySounds::CrewWorking(cIHBMessage2Standard& message)
{
    if (!mpSounds || !mpScape)
        return;
    const uint32 crewID = uint32(message.GetData1());
    // Only this one bit of data 3 counts: 2 and 3 pick the second crew's layer, 0 and 1 the other.
    const uint32 layer = (message.GetData3() & kSecondCrewFlag) ? kLayerSecondCrew : kLayerCrew;
    // Work goes on only when data 2 is present and not zero; otherwise the crew's instance is
    // removed.
    if (message.GetHasData2() && message.GetData2() != 0)
        mpScape->InsertInstance(layer, crewID, PiecePosition(message.GetIHBUnknown()), 0.0f);
    else
        mpScape->RemoveInstance(layer, crewID);
}

void cVQMAudioCitySounds::CrewMoved(cIHBMessage2Standard& message)
{
    if (!mpSounds || !mpScape)
        return;
    // The layer and crew ID must be worked out just as in CrewWorking, or the update would miss
    // the instance inserted there.
    const uint32 layer = (message.GetData3() & kSecondCrewFlag) ? kLayerSecondCrew : kLayerCrew;
    mpScape->UpdateInstance(layer, uint32(message.GetData1()), PiecePosition(message.GetIHBUnknown()), 0.0f);
}
