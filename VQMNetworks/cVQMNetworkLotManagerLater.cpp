#include "HBFrame/Jaxell/cJXRandomSuper.h"
#include "VQMNetworks/cVQMNetworkLotManager.h"

// Inert bodies of the operations still being written; each moves to its own
// file when it is.

// Life cycle, messages and the save record.
cVQMNetworkLotManager::cVQMNetworkLotManager() = default;
cVQMNetworkLotManager::~cVQMNetworkLotManager() = default;
cJXRandomSuper& cVQMNetworkLotManager::Random()
{
    static cJXRandomSuper sRandom;
    return sRandom;
}
bool cVQMNetworkLotManager::QueryInterface(uint32, void**)
{
    return false;
}
uint32 cVQMNetworkLotManager::AddRef()
{
    return ++mRefCount;
}
uint32 cVQMNetworkLotManager::Release()
{
    if (mRefCount > 1)
        return --mRefCount;
    delete this;
    return 0;
}
bool cVQMNetworkLotManager::Init()
{
    return true;
}
bool cVQMNetworkLotManager::Shutdown()
{
    return true;
}
bool cVQMNetworkLotManager::DoMessage(cIHBMessage2*)
{
    return true;
}
bool cVQMNetworkLotManager::Write(cIHBOStream&) const
{
    return false;
}
bool cVQMNetworkLotManager::Read(cIHBIStream&)
{
    return false;
}

// Lots.
cIVQMNetworkLot* cVQMNetworkLotManager::GetNetworkLot(int, int)
{
    return nullptr;
}
cIVQMOccupant* cVQMNetworkLotManager::CreateProp(cIVQMNetworkLot*, uint32, uint32)
{
    return nullptr;
}
bool cVQMNetworkLotManager::IterateAllNetworkLots(NetworkLotVisitor, void*)
{
    return true;
}
void cVQMNetworkLotManager::RedevelopLot(uint32, uint32, cIVQMNetworkLot*) {}
void cVQMNetworkLotManager::SetLotConfigurationForNextPiece(cIVQMNetworkLotConfiguration*) {}
void cVQMNetworkLotManager::ProcessUpdateList() {}
void cVQMNetworkLotManager::UpdateRoadsInCell(int, int) {}
void cVQMNetworkLotManager::UpdateLot(cIVQMNetworkOccupant*, int, int, uint32, uint32) {}
void cVQMNetworkLotManager::DoNetworkOccupantInserted(cIVQMNetworkOccupant*, uint32, uint32) {}
void cVQMNetworkLotManager::DoNetworkOccupantRemoved(cIVQMNetworkOccupant*) {}
void cVQMNetworkLotManager::CreateLotObjects(cIVQMNetworkLot*) {}
void cVQMNetworkLotManager::GetPositionForLotConfigurationObject(cIVQMNetworkLot*,
                                                                 const cVQMLotConfigurationObject*, float*,
                                                                 int&)
{
}

