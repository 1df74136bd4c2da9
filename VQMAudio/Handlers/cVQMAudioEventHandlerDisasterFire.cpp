/*
 * Gives occupants that pass the fire filter an instance on one audio-scape layer and takes it away
 * when they are removed. Init subscribes, creates the layer and registers its sounds; after that,
 * insert and remove messages drive the work. When a city opens, the occupants it already holds are
 * walked as well. mInstanceIds ties an occupant to its instance, so that the removal finds what
 * the insertion made.
 */
#include "VQMAudio/Handlers/cVQMAudioEventHandlerDisasterFire.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAudio/Handlers/cVQMAudioFireOccupantFilter.h"
#include "VQMAudio/Scape/cIVQMAudioScapeManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
constexpr uint32 kMsgFireCityInitialised = 0x26D31EC1;
constexpr uint32 kFireSubscriptions[] = {cIVQMOccupant::kMsgInserted, cIVQMOccupant::kMsgRemoved,
                                         kMsgFireCityInitialised};

struct tFireSound
{
    uint32 soundID;
    uint32 fewest;
    uint32 most;
};
// The ranges adjoin without gap or overlap: 9 falls in the first row, 10 and 49 in the second and
// 50 in the third, whose upper end is the largest int32 and so in effect open.
constexpr tFireSound kFireSounds[] = {
    {0x29DC19EF, 1, 9},
    {0x09DC19A2, 10, 49},
    {0x09DC1982, 50, 0x7FFFFFFF},
};

// Gives null when the message isn't a standard one, carries no object or carries something other
// than an occupant.
cIVQMOccupant* OccupantOf(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()) || !standard)
        return nullptr;
    cIHBUnknown* object = standard->GetIHBUnknown();
    cJXAutoRefCount<cIVQMOccupant> occupant;
    if (!object || !object->QueryInterface(cIVQMOccupant::kIID, occupant.AsPPVoidParam()))
        return nullptr;
    // The message holds the object for as long as it is handled.
    return occupant;
}
} // namespace

cVQMAudioEventHandlerDisasterFire::cVQMAudioEventHandlerDisasterFire()
    : mpFilter(new cVQMAudioFireOccupantFilter)
{
}

cVQMAudioEventHandlerDisasterFire::~cVQMAudioEventHandlerDisasterFire()
{
    Shutdown();
    // A failed Init may have left the subscriptions in place.
    if (mbSubscribed)
        Subscribe(false);
}

bool cVQMAudioEventHandlerDisasterFire::Init()
{
    // No occupant manager kept: each city that opens brings its own, which
    // is looked up when its init message comes.
    return Init(JX::MS2(),
                JXFindSystemService<cIVQMAudioScapeManager, cIVQMAudioScapeManager::kIID,
                                    cIVQMAudioScapeManager::kServiceID>(),
                nullptr);
}

// Subscribes before the scape is checked, so a failed call can leave subscriptions behind, which
// mbSubscribed records. DoMessage ignores whatever arrives until mbInitialized is set.
bool cVQMAudioEventHandlerDisasterFire::Init(cIHBMessageServer2* messages, cIVQMAudioScapeManager* scape,
                                             cIVQMOccupantManager* occupants)
{
    if (mbInitialized)
        return true;
    mpMessageServer = messages;
    if (!Subscribe(true))
        return false;
    mpScape = scape;
    if (!mpScape || !CreateLayer())
        return false;
    mpOccupants = occupants;
    mbInitialized = true;
    return true;
}

bool cVQMAudioEventHandlerDisasterFire::CreateLayer()
{
    if (!mpScape->CreateLayer(cJXString("Fires"), kLayerID, 0, kGroupRadius))
        return false;
    // The layer has to exist before sounds are registered on it by its ID.
    for (const tFireSound& sound : kFireSounds)
        mpScape->RegisterLayerSound(kLayerID, sound.soundID, true, 0, sound.fewest, sound.most);
    return true;
}

bool cVQMAudioEventHandlerDisasterFire::Shutdown()
{
    if (!mbInitialized)
        return true;
    // Needs mpMessageServer, so it comes before the pointer is cleared.
    Subscribe(false);
    mpMessageServer = nullptr;
    mpScape = nullptr;
    mpOccupants = nullptr;
    mbInitialized = false;
    return true;
}

// Fails only without a server, and mbSubscribed then keeps its old value.
bool cVQMAudioEventHandlerDisasterFire::Subscribe(bool on)
{
    if (!mpMessageServer)
        return false;
    mbSubscribed = on;
    for (uint32 type : kFireSubscriptions)
    {
        if (on)
            mpMessageServer->AddNotification(this, type);
        else
            mpMessageServer->RemoveNotification(this, type);
    }
    return true;
}

bool cVQMAudioEventHandlerDisasterFire::DoMessage(cIHBMessage2* message)
{
    if (!message || !mbInitialized)
        return true;
    const uint32 type = message->GetType();
    // Tested first because this message needs no occupant, and the check below would drop it
    // without one.
    if (type == kMsgFireCityInitialised)
    {
        InsertSavedFires();
        return true;
    }
    cIVQMOccupant* occupant = OccupantOf(message);
    // The filter applies to removals as well, so other occupants that leave never reach
    // RemoveFire.
    if (!occupant || !mpFilter->IsOccupantIncluded(occupant))
        return true;
    if (type == cIVQMOccupant::kMsgInserted)
        InsertFire(occupant);
    else if (type == cIVQMOccupant::kMsgRemoved)
        RemoveFire(occupant);
    return true;
}

void cVQMAudioEventHandlerDisasterFire::InsertFire(cIVQMOccupant* occupant)
{
    float position[3];
    occupant->GetPosition(position);
    mpScape->InsertInstance(kLayerID, mInstanceIds.Get(occupant),
                            cQ3DVector3{position[0], position[1], position[2]}, 0.0f);
}

void cVQMAudioEventHandlerDisasterFire::RemoveFire(cIVQMOccupant* occupant)
{
    // Forget gives 0 when it has no ID for the occupant, and then there is no instance to remove.
    if (const uint32 id = mInstanceIds.Forget(occupant))
        mpScape->RemoveInstance(kLayerID, id);
}

void cVQMAudioEventHandlerDisasterFire::InsertSavedFires()
{
    // A manager given to Init wins; otherwise the current city's is looked up on each call.
    cIVQMOccupantManager* occupants = mpOccupants ? mpOccupants : WL::OccupantManager();
    // The filter goes along with the walk, so InsertEach doesn't test the occupants again. The
    // inner cast takes the plain pointer out of mpFilter, and the outer one turns it into the
    // interface type.
    if (occupants)
        occupants->IterateOccupants(
            &InsertEach, this, nullptr, nullptr,
            static_cast<cIVQMOccupantFilter*>(static_cast<cVQMAudioFireOccupantFilter*>(mpFilter)));
}

bool cVQMAudioEventHandlerDisasterFire::InsertEach(cIVQMOccupant* occupant, void* handler)
{
    // The pointer went in as this of the same class, so it must be cast back to exactly that type
    // and not to a base.
    static_cast<cVQMAudioEventHandlerDisasterFire*>(handler)->InsertFire(occupant);
    return true;
}
