/*
 * Owns one shared tool per network type and holds counted references to managed pieces, pieces
 * awaiting retrofit and construction crews. Init subscribes to messages and creates the tools;
 * Shutdown undoes both and empties the two piece lists, but leaves the crews registered. Each raw
 * pointer in these lists stands for one reference, so adding and removing entries must stay paired
 * with AddRef and Release. The managed pieces are what Write and Read carry through a saved game.
 */
#include "VQMNetworks/Pieces/cVQMNetworkManager.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Utility/VQMRoadDrivingSide.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Tool/cVQMNetworkConstructionCrew.h"

#include <algorithm>

namespace
{
// A saved piece is an object reference of at least a 64-bit ID.
constexpr uint64 kManagedPieceRecordBytes = 8;
} // namespace

void cVQMNetworkManager::tCellRect::Unite(const tCellRect& other)
{
    // An empty rectangle has no cells to add, so its bounds must not enter the minimum and
    // maximum. Otherwise (2, 3)-(5, 6) united with (4, 1)-(9, 4) gives (2, 1)-(9, 6).
    if (other.IsEmpty())
        return;
    mXMin = std::min(mXMin, other.mXMin);
    mZMin = std::min(mZMin, other.mZMin);
    mXMax = std::max(mXMax, other.mXMax);
    mZMax = std::max(mZMax, other.mZMax);
}

cVQMNetworkManager::cVQMNetworkManager()
{
    Reload();
}

cVQMNetworkManager::~cVQMNetworkManager()
{
    // Shutdown does nothing on a manager that was not initialized, yet the lists can be filled
    // without Init, hence the releases that follow. After a real Shutdown they find the lists
    // already empty.
    Shutdown();
    ReleaseTools();
    ReleaseManagedPieces();
    ReleaseRetrofitList();
    for (cIVQMOccupant* queued : mQueuedRemovals)
        queued->Release();
    for (cVQMNetworkConstructionCrew* crew : mConstructionCrews)
        crew->Release();
}

bool cVQMNetworkManager::Init()
{
    if (mbInitialized)
        return true;
    mbUKPathRemapping = DrivesOnTheLeft();
    SetSubscribed(true);
    mbLongTerrainOperation = false;
    CreateTools();
    mbInitialized = true;
    return true;
}

bool cVQMNetworkManager::Shutdown()
{
    if (!mbInitialized)
        return true;
    ReleaseManagedPieces();
    ReleaseRetrofitList();
    ReleaseTools();
    SetSubscribed(false);
    mbInitialized = false;
    return true;
}

void cVQMNetworkManager::SetSubscribed(bool subscribed)
{
    // Without a message server, subscribing and unsubscribing are both skipped.
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    for (uint32 type : kHandledMessages)
    {
        if (subscribed)
            server->AddNotification(this, type);
        else
            server->RemoveNotification(this, type);
    }
}

cIVQMNetworkTool* cVQMNetworkManager::GetNetworkTool(uint32 type, bool makeNew)
{
    if (type >= kNetworkTypeCount)
        return nullptr;
    // A new tool comes with a reference the caller must release. The shared one comes without an
    // extra reference and is null once the tools are released.
    return makeNew ? MakeTool(type) : mTools[type].operator->();
}

void cVQMNetworkManager::CreateTools()
{
    for (uint32 type = 0; type < kNetworkTypeCount; ++type)
    {
        cIVQMNetworkTool* tool = MakeTool(type);
        // The slot takes its own reference, so the one from MakeTool is dropped below.
        mTools[type] = tool;
        if (tool)
            tool->Release();
    }
}

void cVQMNetworkManager::ReleaseTools()
{
    for (auto& tool : mTools)
        tool = nullptr;
}

void cVQMNetworkManager::ReleaseManagedPieces()
{
    for (cIVQMNetworkOccupant* piece : mManagedPieces)
        piece->Release();
    // Clearing the list keeps a second call from releasing the same pieces again.
    mManagedPieces.clear();
}

void cVQMNetworkManager::ReleaseRetrofitList()
{
    for (cIVQMNetworkOccupant* piece : mRetrofitList)
        piece->Release();
    mRetrofitList.clear();
}

void cVQMNetworkManager::RegisterConstructionCrew(cVQMNetworkConstructionCrew* crew)
{
    if (!crew)
        return;
    crew->AddRef();
    mConstructionCrews.push_back(crew);
}

void cVQMNetworkManager::UnregisterConstructionCrew(cVQMNetworkConstructionCrew* crew)
{
    const auto found = std::find(mConstructionCrews.begin(), mConstructionCrews.end(), crew);
    if (found == mConstructionCrews.end())
        return;
    // The entry goes before the reference does, since Release may destroy the crew and the list
    // must not point at it then.
    mConstructionCrews.erase(found);
    crew->Release();
}

void cVQMNetworkManager::ShutdownConstructionCrews()
{
    while (!mConstructionCrews.empty())
    {
        // This reference keeps the crew alive while Shutdown may unregister it and drop the list's
        // own. Taking the front anew each round avoids iterators that such a change would
        // invalidate.
        cJXAutoRefCount<cVQMNetworkConstructionCrew> crew(mConstructionCrews.front());
        crew->Shutdown();
        // A crew that did not unregister itself would be shut down forever.
        if (!mConstructionCrews.empty() && mConstructionCrews.front() == crew.operator->())
            UnregisterConstructionCrew(crew);
    }
}

const char* cVQMNetworkManager::GetEnglishNetworkName(uint32 type)
{
    return type < kNetworkTypeCount ? kNetworkTypeNames[type] : "";
}

void cVQMNetworkManager::AddToRetrofitList(cIVQMNetworkOccupant* piece)
{
    if (!piece)
        return;
    // Balanced by ReleaseRetrofitList.
    piece->AddRef();
    mRetrofitList.push_back(piece);
}

bool cVQMNetworkManager::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream.SetUint32(uint32(mManagedPieces.size()));
    for (cIVQMNetworkOccupant* piece : mManagedPieces)
        if (!VQMWriteHBSerializable(stream, piece))
            return false;
    return !stream.GetError();
}

bool cVQMNetworkManager::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kManagedPieceRecordBytes, count))
        return false;
    // The pieces join the list only once the whole record has read, so a
    // refused load leaves the list as it was.
    std::vector<cIVQMNetworkOccupant*> pieces;
    bool read = true;
    for (uint32 i = 0; i < count && read; ++i)
    {
        cIVQMNetworkOccupant* piece = nullptr;
        read = VQMReadHBSerializable(stream, cIVQMNetworkOccupant::kIID, reinterpret_cast<void**>(&piece)) &&
               !stream.GetError();
        // A piece saved as no object has nothing to switch on at night.
        if (piece)
            pieces.push_back(piece);
    }
    // Pieces read before the failure, and one delivered by the failing read itself, hold
    // references that must be given back here.
    if (!read || stream.GetError())
    {
        for (cIVQMNetworkOccupant* piece : pieces)
            piece->Release();
        return false;
    }
    // The references move along with the pointers, so there is no AddRef. Loaded pieces are added
    // to those already managed and do not replace them.
    mManagedPieces.insert(mManagedPieces.end(), pieces.begin(), pieces.end());
    return true;
}
