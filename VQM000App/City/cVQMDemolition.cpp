/*
 * Keeps the tuning values for demolition and finishes lots whose demolition is announced by
 * message. Init subscribes to the message types listed in the constructor, takes the city's
 * services from the global accessors and reads the tuning; Shutdown lets go of them, and Release
 * runs it before deleting the object. MakeLotDemolishedMessage packs a lot and a dezone flag, and
 * HandleLotDemolished unpacks the same fields when the message arrives through DoMessage, so the
 * two must agree on them.
 */
#include "VQM000App/City/cVQMDemolition.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"
#include "VQM000App/App/VQMTuningExemplar.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cVQMDemolitionOccupantFilter.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"

namespace
{
constexpr uint32 kDemolitionEffectTuningGroup = 0x690F693F;
constexpr uint32 kDemolitionEffectTuningInstance = 0x2A8A09CA;
constexpr uint32 kSmallMediumModelProperty = 0x6A8A09D2;
constexpr uint32 kMediumLargeModelProperty = 0x6A8A09D3;
constexpr uint32 kSmallMediumGroupProperty = 0x6A8A09D4;
constexpr uint32 kMediumLargeGroupProperty = 0x6A8A09D5;
constexpr uint32 kDemolitionCostTuningGroup = 0xE7E2C2DB;
constexpr uint32 kDemolitionCostTuningInstance = 0xE8DA7677;
constexpr uint32 kDestroyedLotTileCostProperty = 0x2AB845E7;
} // namespace

// Despite the prefix these five are not constants: they are starting values that ReadProperties
// overwrites, and being static they are shared by all instances.
uint32 cVQMDemolition::kSmallMediumModelThreshold = 64;
uint32 cVQMDemolition::kMediumLargeModelThreshold = 128;
uint32 cVQMDemolition::kSmallMediumGroupThreshold = 20;
uint32 cVQMDemolition::kMediumLargeGroupThreshold = 100;
uint32 cVQMDemolition::kCostToDemolishDestroyedLotTile = 3;

cVQMDemolition::cVQMDemolition()
{
    // Only lists the types. The subscription is made in Init, so an object not yet initialised
    // receives nothing.
    mMessages.AddMessageType(kExemplarsChangedMessage);
    mMessages.AddMessageType(kLotDemolishedMessage);
}

cVQMDemolition::~cVQMDemolition() = default;

bool cVQMDemolition::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    // Each case casts to the exact interface before the pointer becomes void, because the bases
    // can lie at different addresses and the caller cannot correct that afterwards.
    case cIHBUnknown::kIID:
    case cIVQMDemolition::kIID:
        *out = static_cast<cIVQMDemolition*>(this);
        break;
    case cIHBMessageTarget2::kIID:
        *out = static_cast<cIHBMessageTarget2*>(this);
        break;
    case cIHBSerializable::kIID:
        *out = static_cast<cIHBSerializable*>(this);
        break;
    default:
        return false;
    }
    // The reference belongs to the caller, who must release it. An unknown ID returns earlier,
    // without counting and without writing to out.
    AddRef();
    return true;
}

uint32 cVQMDemolition::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMDemolition::Release()
{
    const uint32 remaining = nJXRefCount::Release(mRefCount);
    if (remaining == 0)
    {
        // Shutdown releases what Init took; guard against a release from
        // inside it.
        mRefCount = 1;
        // A reference taken and dropped in here moves the count from 1 to 2 and back to 1, so this
        // branch is not entered a second time.
        Shutdown();
        delete this;
    }
    return remaining;
}

bool cVQMDemolition::Init()
{
    // A repeated call changes nothing; otherwise the object would subscribe again and replace its
    // filter.
    if (mbInitialised)
        return true;
    mMessages.AddAllNotifications(this, WL::spMS2);
    mpCity = WL::spCity;
    // The counts are copied once, here. Without a city they keep the values they had.
    if (mpCity)
    {
        mCellCountX = mpCity->CellCountX();
        mCellCountZ = mpCity->CellCountZ();
    }
    mpOccupantManager = WL::spOccupantManager;
    // Stays null when there is no development simulator, which is why HandleLotDemolished tests it
    // before use.
    mpLotDeveloper = WL::spBuildingDevelopmentSim ? WL::spBuildingDevelopmentSim->GetLotDeveloper() : nullptr;
    mpTerrain = WL::spTerrain;
    mpFilter = new cVQMDemolitionOccupantFilter;
    ReadProperties();
    mbInitialised = true;
    return true;
}

bool cVQMDemolition::Shutdown()
{
    // Release calls this even after an explicit Shutdown; the flag turns the second call into a
    // no-op.
    if (!mbInitialised)
        return true;
    mpFilter = nullptr;
    mpTerrain = nullptr;
    mpLotDeveloper = nullptr;
    mpOccupantManager = nullptr;
    mpCity = nullptr;
    mMessages.RemoveAllNotifications(this, WL::spMS2);
    mbInitialised = false;
    return true;
}

void cVQMDemolition::SetDefaultOccupantFilter(cIVQMOccupantFilter*) {}

// A missing exemplar or property keeps the value as it was.
void cVQMDemolition::ReadProperties()
{
    VQMReadTuningExemplar(
        WL::spRM, kDemolitionEffectTuningGroup, kDemolitionEffectTuningInstance,
        [](const cIKZPropertyHolder* holder)
        {
            cKZPropertyHelp::GetPropertyValue(holder, kSmallMediumModelProperty, kSmallMediumModelThreshold);
            cKZPropertyHelp::GetPropertyValue(holder, kMediumLargeModelProperty, kMediumLargeModelThreshold);
            cKZPropertyHelp::GetPropertyValue(holder, kSmallMediumGroupProperty, kSmallMediumGroupThreshold);
            cKZPropertyHelp::GetPropertyValue(holder, kMediumLargeGroupProperty, kMediumLargeGroupThreshold);
        });
    VQMReadTuningExemplar(WL::spRM, kDemolitionCostTuningGroup, kDemolitionCostTuningInstance,
                          [](const cIKZPropertyHolder* holder)
                          {
                              cKZPropertyHelp::GetPropertyValue(holder, kDestroyedLotTileCostProperty,
                                                                kCostToDemolishDestroyedLotTile);
                          });
}

bool cVQMDemolition::Write(cIHBOStream& stream) const
{
    // The version is the whole record: the tuning values come from exemplars and the rest is taken
    // again in Init.
    stream.SetUint16(kRecordVersion);
    return !stream.GetError();
}

bool cVQMDemolition::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // Unlike the city's record, this one is accepted only at exactly the current version.
    return stream.GetUint16(version) && version == kRecordVersion && !stream.GetError();
}

bool cVQMDemolition::DoMessage(cIHBMessage2* message)
{
    switch (message->GetType())
    {
    case kExemplarsChangedMessage:
        // Values whose property is gone from the changed exemplars stay at the last number read,
        // not at the starting one.
        ReadProperties();
        break;
    case kLotDemolishedMessage:
        HandleLotDemolished(message);
        break;
    default:
        break;
    }
    return true;
}

cJXAutoRefCount<cJXMessage2Standard> cVQMDemolition::MakeLotDemolishedMessage(cIVQMLot* lot, bool dezone)
{
    // The message holds the lot's reference, so a purged message frees it
    // and no handler has a record to delete.
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kLotDemolishedMessage);
    // Void 1 is a bare pointer; the next field is the one that holds the reference and the one
    // HandleLotDemolished reads.
    message->SetVoid1(lot);
    message->SetIHBUnknown(lot);
    message->SetData2(dezone ? 1 : 0);
    return message;
}

void cVQMDemolition::HandleLotDemolished(cIHBMessage2* message)
{
    auto* standard = static_cast<cIHBMessage2Standard*>(message);
    cJXAutoRefCount<cIVQMLot> lot;
    if (cIHBUnknown* payload = standard->GetIHBUnknown())
        payload->QueryInterface(cIVQMLot::kIID, lot.AsPPVoidParam());
    // Reached with null when the message has no payload or the payload is not a lot; the message
    // is then ignored.
    if (!lot)
        return;
    // A lot that is not initialised skips this step but can still be dezoned below.
    if (lot->IsInitialized() && mpLotDeveloper)
        mpLotDeveloper->EndDemolishLot(lot);
    // The local reference keeps the lot alive past EndDemolishLot, so its rectangle can still be
    // read here.
    if (standard->GetData2() != 0)
    {
        VQMRect<int> cells;
        lot->GetBoundingRect(cells);
        UnzoneCells(cells);
    }
}
