// The props, flora and network connection nodes a finished lot gets from its
// configuration, and the lot state changes that lay them out.
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMSim/Flora/cIVQMFloraSimulator.h"
#include "VQMSim/LotDevelopment/VQMLotDeveloperRandom.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <bit>
#include <cmath>
#include <set>

namespace
{
constexpr float kNodeCellMetres = 16.0f;
// A prop object with this flag is placed by someone else.
constexpr uint8 kPropPlacedElsewhere = 0x01;
// A node lists its network, its two edge words and, with four IDs, its path.
constexpr size_t kNodeMinimumIDs = 3;
// The path is read only when the count is exactly this; otherwise it is passed as 0.
constexpr size_t kNodeIDsWithPath = 4;
// A 32-bit edge word has four sides of 8 bits, so four quarter turns bring it back to its start.
constexpr int kBitsPerQuarterTurn = 8;

int NodeCell(float metres)
{
    return VQMSimNumbers::Truncate<int>(std::floor(metres / kNodeCellMetres));
}

// The set must not be empty, since there would be no entry to return; callers check that first.
// Advancing an iterator lets the same code serve vectors and ordered sets.
template <class tSet> uint32 DrawFrom(const tSet& types)
{
    auto chosen = types.begin();
    std::advance(chosen, LotDeveloperRandom().RandomUint32Uniform(uint32(types.size())));
    return *chosen;
}
} // namespace

// Both shown states refresh the base texture, but objects are laid out only when construction ends
// in occupation. A lot going from vacant to occupied therefore gets its texture and no second set
// of props, flora and nodes.
void cVQMLotDeveloper::DoLotStateChanged(cIVQMLot* messageLot, uint64 oldState, uint64 newState)
{
    const bool shown = newState == cIVQMLot::kOccupied || newState == cIVQMLot::kVacant;
    if (!shown || !messageLot || !mpLotManager)
        return;
    int x = 0;
    int z = 0;
    messageLot->GetLocation(x, z);
    // The lot is looked up again by its location, and the work below is done on the one the
    // manager holds there.
    cIVQMLot* lot = mpLotManager->GetLot(x, z, true);
    cIVQMLotConfiguration* configuration = lot ? lot->GetLotConfiguration() : nullptr;
    if (!configuration)
        return;
    uint8 width = 0, depth = 0, messageWidth = 0, messageDepth = 0;
    lot->GetSize(width, depth);
    messageLot->GetSize(messageWidth, messageDepth);
    // A different size means the lot now at this place is not the one the message was about, so
    // nothing is laid out.
    if (width != messageWidth || depth != messageDepth)
        return;
    SetNormalLotBaseTexture(lot, configuration, true);
    if (oldState != cIVQMLot::kConstructing || newState != cIVQMLot::kOccupied)
        return;
    AddLotProps(lot, configuration, false);
    AddLotFlora(lot, configuration, false);
    AddNetworkConnectionNodes(lot, configuration, false);
}

void cVQMLotDeveloper::AddLotProps(cIVQMLot* lot, cIVQMLotConfiguration* configuration, bool)
{
    if (!lot || !configuration)
        return;
    const std::vector<cVQMLotConfigurationObject>& objects = configuration->GetLotConfigurationObjectArray();
    // The index is passed on instead of the object, and the later steps resolve it again through
    // the lot. The configuration given here must therefore be the lot's own.
    for (uint32 i = 0; i < objects.size(); ++i)
        if (objects[i].mKind == cVQMLotConfigurationObject::kProp &&
            !(objects[i].mFlags & kPropPlacedElsewhere))
            SelectAndCreateLotProp(lot, i);
}

void cVQMLotDeveloper::SelectAndCreateLotProp(cIVQMLot* lot, uint32 objectIndex)
{
    const cVQMLotConfigurationObject* object = GetLotObject(lot, objectIndex);
    cIVQMLotConfigurationManager* configurations = WL::spLotConfigurationManager;
    if (!object || !configurations)
        return;
    // An object can stand for several prop types. The manager lists them and one is drawn at
    // random; an empty list leaves the object without a prop.
    std::vector<uint32> candidates;
    configurations->GetObjectIDArray(*object, candidates);
    if (!candidates.empty())
        CreateLotProp(lot, objectIndex, DrawFrom(candidates));
}

// Returns null when the type is 0, the object is not found, no position can be worked out or the
// prop manager makes nothing.
cIVQMOccupant* cVQMLotDeveloper::CreateLotProp(cIVQMLot* lot, uint32 objectIndex, uint32 propType)
{
    cVQMLotConfigurationObject* object = GetLotObject(lot, objectIndex);
    if (propType == 0 || !object || !mpPropManager)
        return nullptr;
    float position[3] = {};
    int orientation = 0;
    if (!GetPositionForLotConfigurationObject(lot, lot->GetLotConfiguration(), object, position, orientation))
        return nullptr;
    cIVQMOccupant* prop = mpPropManager->AddLotProp(propType, position, orientation);
    // The tag ties the prop to the configuration object it came from, as AddLotFlora does for
    // plants.
    if (prop)
        prop->SetLotTag(object->mObjectInstance);
    return prop;
}

void cVQMLotDeveloper::AddLotFlora(cIVQMLot* lot, cIVQMLotConfiguration* configuration, bool)
{
    if (!lot || !configuration || !mpFloraSimulator)
        return;
    for (cVQMLotConfigurationObject& object : configuration->GetLotConfigurationObjectArray())
    {
        if (object.mKind != cVQMLotConfigurationObject::kFlora)
            continue;
        float position[3] = {};
        int orientation = 0;
        // An object without a usable position is skipped and the rest are still planted. The
        // orientation is required by the call but is not used for flora.
        if (!GetPositionForLotConfigurationObject(lot, configuration, &object, position, orientation))
            continue;
        const uint32 floraType = PickFloraTypeForLot(object.mIDs, position);
        if (floraType == 0)
            continue;
        if (cIVQMOccupant* flora = mpFloraSimulator->AddNewFloraOccupant(floraType, position, false))
            flora->SetLotTag(object.mObjectInstance);
    }
}

// An ID that is no flora type names a family, of which one member is drawn.
uint32 cVQMLotDeveloper::PickFloraTypeForLot(const std::vector<uint32>& ids, const float*)
{
    // An empty list must be caught before DrawFrom. The 0 returned here, or for a family without
    // members, makes AddLotFlora skip the object.
    if (ids.empty() || !mpFloraSimulator)
        return 0;
    const uint32 id = DrawFrom(ids);
    if (mpFloraSimulator->IsFloraTypeValid(id))
        return id;
    std::set<uint32> family;
    mpFloraSimulator->GetFloraTypesByFamily(family, id);
    return family.empty() ? 0 : DrawFrom(family);
}

// The edge words hold a byte per side, so a turned node turns them a byte
// per quarter.
void cVQMLotDeveloper::AddNetworkConnectionNodes(cIVQMLot* lot, cIVQMLotConfiguration* configuration, bool)
{
    cIVQMNetworkManager* networks = mpCity ? mpCity->GetNetworkManager() : nullptr;
    if (!lot || !configuration || !networks || !mpOccupantManager)
        return;
    // The nodes are gathered first and connected together after the loop, when all those that
    // could be made exist.
    ilist<cIVQMOccupant*> nodes;
    for (cVQMLotConfigurationObject& object : configuration->GetLotConfigurationObjectArray())
    {
        const std::vector<uint32>& ids = object.mIDs;
        // The size check protects the reads of ids[0] to ids[2] below.
        if (object.mKind != cVQMLotConfigurationObject::kNetworkNode || ids.size() < kNodeMinimumIDs)
            continue;
        float position[3] = {};
        int orientation = 0;
        if (!GetPositionForLotConfigurationObject(lot, configuration, &object, position, orientation))
            continue;
        const VQMPoint<int> cell{NodeCell(position[0]), NodeCell(position[2])};
        // At orientation 1 the turn is 8 bits, so 0x00000002 becomes 0x00000200 and 0x02000000
        // wraps round to 0x00000002. A plain shift would lose the side that wraps.
        const int turn = kBitsPerQuarterTurn * orientation;
        const uint32 path = ids.size() == kNodeIDsWithPath ? ids[3] : 0;
        cIVQMOccupant* node = nullptr;
        if (networks->CreateConnectionNode(node, cIVQMNetworkManager::eNetworkType(ids[0]), cell,
                                           std::rotl(ids[1], turn), std::rotl(ids[2], turn), path,
                                           uint8(orientation)) &&
            node)
            nodes.push_back(node);
    }
    // Connecting has to come before the release below, while the list still holds its references
    // to the nodes.
    networks->AutoconnectLotNodes(lot, nodes);
    mpOccupantManager->ReleaseOccupantList(nodes);
}
