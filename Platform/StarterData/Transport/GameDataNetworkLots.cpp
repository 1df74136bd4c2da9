/*
 * Writes one street-lamp configuration exemplar for each entry of kRoadPieces. WriteNetworkLots
 * counts through the pieces, has StreetLampConfiguration build each configuration in memory, and
 * passes the package a callback that writes it into the exemplar record. The running index gives
 * both the configuration ID and the lamp's object instance, so the order of kRoadPieces decides
 * which IDs a piece gets.
 */
#include "Platform/StarterData/Transport/GameDataNetworkLots.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Platform/StarterData/Buildings/GameDataProps.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Transport/GameDataPathSets.h"
#include "VQMNetworks/Lots/cVQMNetworkLotConfiguration.h"
#include "VQMNetworks/Lots/cVQMNetworkLotManager.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

namespace GameDataFolder
{
namespace
{
// Object instances are unique within the game data: one per configuration,
// after the configurations' own IDs.
constexpr uint32 kFirstNetworkLotObjectInstance = kFirstNetworkLotID + 0x10;

// The exemplar is written by the network lot manager's own format writer,
// the one the network-lot editor saves with.
cJXAutoRefCount<cVQMNetworkLotConfiguration> StreetLampConfiguration(uint32 id, uint32 pieceId,
                                                                     uint32 objectInstance)
{
    cJXAutoRefCount<cVQMNetworkLotConfiguration> configuration(new cVQMNetworkLotConfiguration);
    configuration->mID = id;
    configuration->mName = cJXString("Generated street lamps");
    configuration->mNetworkPieceId = pieceId;
    // The bound is inclusive: zone types 0 to 9 are set, ten in all.
    for (uint8 zone = 0; zone <= kNetworkLotLastZone; ++zone)
        configuration->mZoneTypes.set(zone);
    configuration->mWealthTypes.set();
    // The same position serves both axes, so the lamp stands on the cell's diagonal, 1.5 m from
    // each of two sides.
    cVQMLotConfigurationObject lamp =
        cVQMLotConfigurationObject::Square(cVQMLotConfigurationObject::kProp, kNetworkLotLampPosition,
                                           kNetworkLotLampPosition, kLampSize[0] / 2, kLampPropType);
    lamp.mObjectInstance = objectInstance;
    configuration->mObjects.push_back(lamp);
    return configuration;
}
} // namespace

bool WriteNetworkLots(cPackageWriter& package)
{
    uint32 index = 0;
    for (const tRoadPiece& piece : kRoadPieces)
    {
        // The T piece has index 2, so it gets ID 0x0D47A0C2 and object instance 0x0D47A0D2. The
        // two ranges start 0x10 apart and would overlap with more than 16 pieces.
        const cJXAutoRefCount<cVQMNetworkLotConfiguration> configuration = StreetLampConfiguration(
            kFirstNetworkLotID + index, piece.mId, kFirstNetworkLotObjectInstance + index);
        ++index;
        const auto fill = [&configuration](cKZResExemplar& record) {
            cVQMNetworkLotManager::WriteLotConfigurationProperties(record.AsIKZPropertyHolder(),
                                                                   *configuration);
        };
        // The first failure ends the loop, leaving the later pieces unwritten.
        if (!package.Exemplar(cVQMNetworkLotManager::LotConfigurationKey(configuration->mID), fill))
            return false;
    }
    return true;
}
} // namespace GameDataFolder
