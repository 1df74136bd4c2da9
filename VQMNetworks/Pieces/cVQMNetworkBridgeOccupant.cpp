/*
 * Runs a bridge cell's effects in step with its main model. UpdateBaseModel moves the effects from
 * the old model instance to the new one and starts them if the depth test passes, and Shutdown
 * detaches them before the base class shuts down. New pieces get their memory from a file-wide
 * allocation object set up with this class's size.
 */
#include "VQMNetworks/Pieces/cVQMNetworkBridgeOccupant.h"

#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/VQMOccupantAllocation.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"

namespace
{
const VQMOccupantAllocation sBridgePieceAllocation{sizeof(cVQMNetworkBridgeOccupant)};
} // namespace

cVQMNetworkBridgeOccupant::cVQMNetworkBridgeOccupant()
{
    SetNetworkFlag(kNetworkFlagImmovable | kNetworkFlagStructure);
}

void* cVQMNetworkBridgeOccupant::operator new(std::size_t size)
{
    return sBridgePieceAllocation.Allocate(size);
}

void cVQMNetworkBridgeOccupant::operator delete(void* memory)
{
    VQMOccupantAllocation::Free(memory);
}

bool cVQMNetworkBridgeOccupant::QueryInterface(uint32 iid, void** out)
{
    if (iid != kCLSID)
        return cVQMNetworkOccupantWithPreBuiltModel::QueryInterface(iid, out);
    *out = static_cast<cIVQMNetworkOccupant*>(this);
    // The caller owns this reference and must release it.
    AddRef();
    return true;
}

bool cVQMNetworkBridgeOccupant::Shutdown()
{
    if (!IsInitialized())
        return true;
    if (mEffects.GetModel())
    {
        mEffects.Shutdown();
        mEffects.SetModel(nullptr);
    }
    return cVQMNetworkOccupantWithPreBuiltModel::Shutdown();
}

bool cVQMNetworkBridgeOccupant::CanBeLit()
{
    return true;
}

void cVQMNetworkBridgeOccupant::UpdateBaseModel(cIQ3DModelInstance* instance)
{
    // The old effects are shut down while their own model is still set; a null instance then
    // leaves the piece with no model attached.
    if (mEffects.GetModel())
        mEffects.Shutdown();
    mEffects.SetModel(instance);
    if (!instance)
        return;
    mEffects.Init();
    if (!StandsOverDeepWater())
        return;
    mEffects.StartAllEffects(cIVQMVisualEffect::kTransitionSoft);
    mEffects.Update();
}

bool cVQMNetworkBridgeOccupant::StandsOverDeepWater()
{
    const cITRNTerrain* terrain = WL::Terrain();
    if (!terrain)
        return false;
    float position[3];
    GetPosition(position);
    // The comparison is strict: water at 250 over ground at 238 is exactly 12 deep and starts
    // nothing, while ground at 237.5 does.
    return terrain->GetWaterLevel(position[0], position[2]) - terrain->GetAltitude(position[0], position[2]) >
           kEffectsWaterDepth;
}

uint32 cVQMNetworkBridgeOccupant::GetHBCLSID() const
{
    return kCLSID;
}

cIHBUnknown* ZADID_CreatecVQMNetworkBridgeOccupant()
{
    return static_cast<cIVQMNetworkOccupant*>(new cVQMNetworkBridgeOccupant());
}
