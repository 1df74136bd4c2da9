/*
 * Keeps the city's network lots and pothole effects in tables by cell key, and the configurations
 * in lists by piece ID. Read restores lots that know only a configuration ID, and Init then loads
 * the configurations and binds them. While subscribed, the manager updates its tables from
 * messages about pieces, zones, lots and road damage. Shutdown unsubscribes first and then empties
 * the tables.
 */
#include "VQMNetworks/Lots/cVQMNetworkLotManager.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/JXQueryAs.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "VQMLib/Occupants/cIVQMPropOccupantVisualEffect.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Utility/VQMLocalTimeSeed.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Lots/cIVQMNetworkLot.h"
#include "VQMNetworks/Lots/cVQMNetworkLot.h"
#include "VQMNetworks/Lots/cVQMNetworkLotConfiguration.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Lots/cIVQMLot.h"

namespace
{
// A saved object reference is at least a 64-bit ID: a lot entry is a cell
// key, the piece and a configuration ID, a pothole entry a key and the effect.
constexpr uint64 kNetworkLotRecordBytes = 2 + 8 + 4;
// Read hands these sizes to the bounded count reader: 2 + 8 + 4 = 14 bytes for a lot and 2 + 8 =
// 10 for a pothole. They have to follow any change to what Write stores per entry.
constexpr uint64 kPotholeRecordBytes = 2 + 8;

// Pieces of road-like networks that are not a lot's connection node.
cJXAutoRefCount<cIVQMNetworkOccupant> RoadLikePiece(cIHBUnknown* object)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(object);
    if (piece && (!piece->HasAnyNetworkFlag(cVQMNetworkLotManager::kRoadLikeNetworkMask) ||
                  piece->HasAnyNetworkFlag(kNetworkFlagConnectionNode)))
        return {};
    return piece;
}

} // namespace

cVQMNetworkLotManager::cVQMNetworkLotManager() = default;

cVQMNetworkLotManager::~cVQMNetworkLotManager()
{
    // Returns at once if Init never ran or Shutdown already has, so the releases below cover
    // tables filled by Read alone.
    Shutdown();
    // What a record read without a start left behind.
    ReleaseLots();
    ReleaseLotConfigurations();
    ReleasePotholeEffects(false);
    SetLotConfigurationForNextPiece(nullptr);
}

cJXRandomSuper& cVQMNetworkLotManager::Random()
{
    // One generator serves all managers. It is declared before the reseeder whose callback uses
    // it, and so is also destroyed after it.
    static cJXRandomSuper sRandom(VQMLocalTimeSeed(kCLSID));
    static const cVQMDailyReseed sDailyReseed([](uint32 day)
                                              { sRandom.Seed(cVQMDailyReseed::SeedFor(day, kCLSID)); });
    return sRandom;
}

bool cVQMNetworkLotManager::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    SetSubscribed(true);
    // Loading has to precede resolving, which looks up the saved IDs among the loaded
    // configurations and drops every lot whose ID it cannot find.
    LoadAllConfigurations();
    ResolveLotConfigurations();
    return true;
}

bool cVQMNetworkLotManager::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    // Unsubscribing comes first so that no message is handled while the tables are being emptied.
    SetSubscribed(false);
    ReleaseLots();
    ReleaseLotConfigurations();
    ReleasePotholeEffects(true);
    return true;
}

void cVQMNetworkLotManager::SetSubscribed(bool subscribed)
{
    // Without a message server nothing is registered; Init still succeeds, but no messages arrive.
    if (cIHBMessageServer2* server = WL::spMS2)
        HBSetNotifications(*server, static_cast<cIHBMessageTarget2*>(this), kHandledMessages, subscribed);
}

void cVQMNetworkLotManager::ResolveLotConfigurations()
{
    // The first configuration of each ID, in the table's order.
    std::unordered_map<uint32, cVQMNetworkLotConfiguration*> byId;
    for (const auto& [pieceId, list] : mLotConfigurations)
        for (cVQMNetworkLotConfiguration* configuration : list)
            byId.emplace(configuration->mID, configuration);
    // Keys are collected first because erasing an entry inside the loop would invalidate its
    // iterator.
    std::vector<uint16> unresolved;
    for (const auto& [key, lot] : mNetworkLots)
    {
        const auto found = byId.find(lot->GetConfigurationId());
        if (found != byId.end())
            lot->SetConfiguration(found->second);
        else
            unresolved.push_back(key);
    }
    for (uint16 key : unresolved)
    {
        cVQMNetworkLot* lot = mNetworkLots[key];
        // The entry goes before the reference does, so the table never points to a deleted lot.
        mNetworkLots.erase(key);
        lot->Release();
    }
}

void cVQMNetworkLotManager::ReleaseLots()
{
    // The table is emptied by the swap before any lot is released, so code run by a release finds
    // no half-freed entries.
    std::unordered_map<uint16, cVQMNetworkLot*> lots;
    lots.swap(mNetworkLots);
    for (const auto& [key, lot] : lots)
        lot->Release();
}

void cVQMNetworkLotManager::ReleasePotholeEffects(bool stop)
{
    std::unordered_map<uint16, cIVQMPropOccupantVisualEffect*> effects;
    effects.swap(mPotholeEffects);
    for (const auto& [key, effect] : effects)
    {
        // Shutdown stops each effect before dropping it; the destructor only drops what is left.
        if (stop)
            effect->StopEffect(true);
        effect->Release();
    }
}

// Answers true in every case, also for a null message or a type it does not handle.
bool cVQMNetworkLotManager::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()) ||
        !standard)
        return true;
    cIHBUnknown* object = standard->GetIHBUnknown();
    switch (standard->GetType())
    {
    case kMsgNetworkUsableChanged:
        DoNetworkUsableChanged(object, standard->GetData1() != 0);
        break;
    case kMsgOccupantRemoved:
        // The piece is held here while its lot, which may have the last other reference, is
        // removed.
        if (cJXAutoRefCount<cIVQMNetworkOccupant> piece = RoadLikePiece(object))
            DoNetworkOccupantRemoved(piece);
        break;
    case kMsgRecreateLotObjects:
        if (cJXAutoRefCount<cIVQMNetworkLot> lot = JXQueryAs<cIVQMNetworkLot>(object))
            CreateLotObjects(lot);
        break;
    case kMsgZonePlaced:
        // The message carries an untyped pointer, so its sender must supply a cell region of int;
        // null is skipped.
        if (const auto* region = static_cast<const VQMCellRegion<int>*>(standard->GetVoid2()))
            QueueCells(CellsAroundZone(region->Bounds()));
        break;
    case kMsgLotStateChanged:
        if (cJXAutoRefCount<cIVQMLot> lot = JXQueryAs<cIVQMLot>(object))
        {
            VQMRect<int> cells;
            lot->GetBoundingRect(cells);
            QueueCells(RingOfCellsAroundLot(cells));
        }
        break;
    case kMsgPotholeChanged:
        // The casts through int32 bring back negative values: 0xFFFFFFFF becomes -1.
        DoRoadDamageChange(int(int32(standard->GetData1())), int(int32(standard->GetData2())),
                           standard->GetData3() != 0);
        break;
    default:
        break;
    }
    return true;
}

void cVQMNetworkLotManager::DoNetworkUsableChanged(cIHBUnknown* object, bool usable)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = RoadLikePiece(object);
    if (!piece)
        return;
    // A piece that becomes unusable is treated just like a removed one.
    if (!usable)
    {
        DoNetworkOccupantRemoved(piece);
        return;
    }
    int x = 0, z = 0;
    if (CellOfPiece(piece, x, z))
        UpdateRoadsInCell(x, z);
}

void cVQMNetworkLotManager::QueueCells(const std::vector<uint16>& keys)
{
    // New keys join those still waiting before the list is processed.
    mCellsToUpdate.insert(keys.begin(), keys.end());
    ProcessUpdateList();
}

bool cVQMNetworkLotManager::Write(cIHBOStream& stream) const
{
    // Read expects exactly this order: version, lot count, then key, piece and configuration ID
    // for each lot, then pothole count, then key and effect for each pothole. A change here needs
    // the same change there and in the record sizes.
    stream.SetUint16(kRecordVersion);
    stream.SetUint32(uint32(mNetworkLots.size()));
    for (const auto& [key, lot] : mNetworkLots)
    {
        stream.SetUint16(key);
        if (!VQMWriteHBSerializable(stream, lot->GetNetworkOccupant()))
            return false;
        // A lot read back but not yet resolved keeps the ID it was saved with.
        const cVQMNetworkLotConfiguration* configuration = lot->GetConfiguration();
        stream.SetUint32(configuration ? configuration->mID : lot->GetConfigurationId());
    }
    stream.SetUint32(uint32(mPotholeEffects.size()));
    for (const auto& [key, effect] : mPotholeEffects)
    {
        stream.SetUint16(key);
        if (!VQMWriteHBSerializable(stream, effect))
            return false;
    }
    return !stream.GetError();
}

bool cVQMNetworkLotManager::Read(cIHBIStream& stream)
{
    // Entries go into the tables as they are read, so a failure midway leaves the earlier ones
    // there until Shutdown or the destructor releases them. Read belongs before Init, since a
    // repeated Init returns early and would not bind the lots.
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kNetworkLotRecordBytes, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        uint16 key = 0;
        cJXAutoRefCount<cIVQMNetworkOccupant> piece;
        uint32 configurationId = 0;
        if (!stream.GetUint16(key) ||
            !VQMReadHBSerializable(stream, cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) ||
            !stream.GetUint32(configurationId) || stream.GetError())
            return false;
        // The lot takes its own reference to the piece, so the local holder can drop its one at
        // the end of the pass.
        EnterLot(key, new cVQMNetworkLot(piece, nullptr, configurationId));
    }
    if (!VQMReadBoundedCount(stream, kPotholeRecordBytes, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        uint16 key = 0;
        cIVQMPropOccupantVisualEffect* effect = nullptr;
        // The outcome is kept and tested only after the effect is stored, so an effect delivered
        // by a failing read is still released with the table.
        const bool read =
            stream.GetUint16(key) && VQMReadHBSerializable(stream, cIVQMPropOccupantVisualEffect::kIID,
                                                           reinterpret_cast<void**>(&effect));
        if (effect)
        {
            // A key saved twice keeps the last effect read.
            auto [entry, added] = mPotholeEffects.emplace(key, effect);
            // A failed emplace leaves the older effect in the entry, whose reference must be
            // dropped before the pointer is overwritten or it would leak.
            if (!added)
            {
                entry->second->Release();
                entry->second = effect;
            }
        }
        if (!read || stream.GetError())
            return false;
    }
    return !stream.GetError();
}
