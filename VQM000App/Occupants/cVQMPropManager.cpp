/*
 * Runs the life of the prop manager object: reference counting, start and stop, incoming messages
 * and the saved record. Init builds the shared catalogue, subscribes to messages and then takes
 * the managers it works with; Shutdown undoes the last two but leaves the catalogue standing. Read
 * can fill the occupant and lot managers before Init, which then keeps them. The last Release runs
 * Shutdown itself before the object is deleted.
 */
#include "VQM000App/Occupants/cVQMPropManager.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Utility/VQMHeldReference.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
// Init and Shutdown pass this same list, so whatever is subscribed is also unsubscribed.
constexpr uint32 kPropManagerMessages[] = {cVQMPropManager::kViewFilterChangedMessage,
                                           cVQMPropManager::kTextDecalCommand};
} // namespace

cVQMPropManager::~cVQMPropManager() = default;

bool cVQMPropManager::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    // The plain interface is answered through the message target base, so two such queries on one
    // object give equal pointers.
    case cIHBUnknown::kIID:
    case cIHBMessageTarget2::kIID:
        *out = static_cast<cIHBMessageTarget2*>(this);
        break;
    case cIVQMPropManager::kIID:
        *out = static_cast<cIVQMPropManager*>(this);
        break;
    case cIHBSerializable::kIID:
        *out = static_cast<cIHBSerializable*>(this);
        break;
    default:
        return false;
    }
    AddRef();
    return true;
}

uint32 cVQMPropManager::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMPropManager::Release()
{
    // The last reference is not counted down before Shutdown runs. With the count left at 1, a
    // balanced AddRef and Release made during Shutdown goes 1, 2, 1 and does not start a second
    // delete.
    if (mRefCount > 1)
        return --mRefCount;
    Shutdown();
    delete this;
    return 0;
}

bool cVQMPropManager::Init()
{
    if (mbInitialized)
        return true;
    // Set before the work below, so a nested or repeated call returns at once. A service that is
    // absent is skipped and Init still succeeds.
    mbInitialized = true;
    StaticInit(this);
    if (WL::spCommandServer)
        WL::spCommandServer->RegisterCommand(kTextDecalCommand, "TextDecal", nullptr);
    if (WL::spMS2)
        HBSetNotifications(*WL::spMS2, static_cast<cIHBMessageTarget2*>(this), kPropManagerMessages, true);
    TakeCityComponents();
    return true;
}

void cVQMPropManager::TakeCityComponents()
{
    // A loaded city has already read the occupant and lot managers.
    if (!mpOccupantManager)
        mpOccupantManager = WL::spOccupantManager;
    if (!mpResourceManager)
        mpResourceManager = WL::spRM;
    if (!mpLotManager)
        mpLotManager = WL::spLotManager;
    mpPropFilter = new cVQMPropOccupantFilter;
    mpViewFilter = CurrentViewFilter();
}

bool cVQMPropManager::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    mpViewFilter = nullptr;
    mpLotManager = nullptr;
    mpPropFilter = nullptr;
    mpResourceManager = nullptr;
    mpOccupantManager = nullptr;
    if (WL::spMS2)
        HBSetNotifications(*WL::spMS2, static_cast<cIHBMessageTarget2*>(this), kPropManagerMessages, false);
    if (WL::spCommandServer)
        WL::spCommandServer->UnregisterCommand(kTextDecalCommand);
    return true;
}

bool cVQMPropManager::DoMessage(cIHBMessage2* message)
{
    if (!message)
        return true;
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    if (message->GetType() == kTextDecalCommand)
        DoTextDecalCommand(static_cast<cIHBCommandParameterSet*>(standard->GetVoid1()));
    else if (message->GetType() == kViewFilterChangedMessage)
        DoPostViewFilterChange(ViewFilterOf(standard->GetVoid2()));
    return true;
}

void cVQMPropManager::DoPostViewFilterChange(cIVQMOccupantFilter* filter)
{
    // A null filter is accepted and leaves the manager with none.
    mpViewFilter = filter;
}

bool cVQMPropManager::Write(cIHBOStream& stream) const
{
    // Version, occupant manager, lot manager: Read takes them in this order, so a change here
    // needs the same change there and a new kRecordVersion.
    stream.SetUint16(kRecordVersion);
    VQMWriteHBSerializable(stream, mpOccupantManager);
    VQMWriteHBSerializable(stream, mpLotManager);
    return !stream.GetError();
}

bool cVQMPropManager::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    VQMReadHeldReference(stream, mpOccupantManager);
    VQMReadHeldReference(stream, mpLotManager);
    return !stream.GetError();
}
