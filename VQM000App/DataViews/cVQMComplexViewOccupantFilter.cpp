#include "VQM000App/DataViews/cVQMComplexViewOccupantFilter.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/DataViews/cVQMDataViewDefinition.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>

namespace
{
constexpr uint32 kUserSignpost = 0xAB72FBB3;
constexpr uint32 kTextLabel = 0xCB79919B;
constexpr int32 kBuiltLotState = 2;

bool Contains(const std::vector<uint32>& list, uint32 value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

void Hold(cJXAutoRefCount<cIVQMOccupantFilter>& held, bool force,
          cIVQMOccupantFilter* (cIVQMNetworkManager::*get)())
{
    if (!force)
    {
        held = nullptr;
        return;
    }
    cIVQMNetworkManager* networks = WL::NetworkManager();
    cIVQMOccupantFilter* filter = networks ? (networks->*get)() : nullptr;
    if (filter != static_cast<cIVQMOccupantFilter*>(held))
        held = filter;
    // The manager hands its filter out with a reference of its own.
    if (filter)
        filter->Release();
}

void WriteList(cIHBOStream& stream, const std::vector<uint32>& list)
{
    stream.SetSint32(int32(list.size()));
    for (uint32 value : list)
        stream.SetUint32(value);
}
} // namespace

void cVQMComplexViewOccupantFilter::Configure(const cVQMDataViewDefinition& view)
{
    mTypes = view.types;
    mbInversion = view.inversion;
    mbSignsAndLabels = view.signsAndLabels;
    using eSet = cVQMDataViewDefinition::eNetworkSet;
    switch (view.networkSet)
    {
    case eSet::Surface:
        mNetworkTypes = {cIVQMNetworkManager::kPipe, cIVQMNetworkManager::kSubway};
        break;
    case eSet::Pipe:
        mNetworkTypes = {cIVQMNetworkManager::kSubway};
        SetForceIncludePipeOccupants(true);
        break;
    case eSet::Subway:
        mNetworkTypes = {cIVQMNetworkManager::kPipe};
        SetForceIncludeSubwayOccupants(true);
        break;
    }
    mbNetworkInversion = true;
}

void cVQMComplexViewOccupantFilter::SetForceIncludePipeOccupants(bool force)
{
    Hold(mpWaterFilter, force, &cIVQMNetworkManager::GetWaterOccupantFilter);
}

void cVQMComplexViewOccupantFilter::SetForceIncludeSubwayOccupants(bool force)
{
    Hold(mpSubwayFilter, force, &cIVQMNetworkManager::GetSubwayOccupantFilter);
}

bool cVQMComplexViewOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant)
        return false;
    const uint32 type = occupant->GetType();
    if (type == cIVQMOccupant::kTypeLotBaseTexture && IsUnbuiltLotBase(occupant))
        return mbSignsAndLabels;
    bool included = mbInversion != Contains(mTypes, type);
    if (included && type == cIVQMOccupant::kTypeNetwork)
        included = IsListedNetwork(occupant);
    if (included)
        return true;
    if (mpWaterFilter && mpWaterFilter->IsOccupantIncluded(occupant))
        return true;
    if (mpSubwayFilter && mpSubwayFilter->IsOccupantIncluded(occupant))
        return true;
    return mbSignsAndLabels && IsSignOrLabel(occupant);
}

bool cVQMComplexViewOccupantFilter::IsUnbuiltLotBase(cIVQMOccupant* occupant) const
{
    VQMRect<int> cells;
    occupant->GetBoundingCityCells(cells);
    cIVQMLot* lot = WL::spLotManager ? WL::spLotManager->GetLot(cells.x1, cells.z1, false) : nullptr;
    return !lot || int32(lot->GetState()) < kBuiltLotState;
}

bool cVQMComplexViewOccupantFilter::IsListedNetwork(cIVQMOccupant* occupant) const
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    if (!occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) || !piece)
        return true;
    bool listed = false;
    for (uint32 network : mNetworkTypes)
        listed = listed || piece->IsOfType(cIVQMNetworkOccupant::eNetworkType(network));
    return mbNetworkInversion != listed;
}

bool cVQMComplexViewOccupantFilter::IsSignOrLabel(cIVQMOccupant* occupant) const
{
    if (occupant->GetType() != cIVQMOccupant::kTypeProp)
        return false;
    cJXAutoRefCount<cIVQMPropOccupant> prop;
    if (!occupant->QueryInterface(cIVQMPropOccupant::kIID, prop.AsPPVoidParam()) || !prop)
        return false;
    const uint32 kind = prop->GetPropType();
    return kind == kUserSignpost || kind == kTextLabel;
}

bool cVQMComplexViewOccupantFilter::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    WriteList(stream, mTypes);
    WriteList(stream, mNetworkTypes);
    stream.SetUint8(mbInversion);
    stream.SetUint8(mbNetworkInversion);
    stream.SetUint8(mpWaterFilter != nullptr);
    stream.SetUint8(mpSubwayFilter != nullptr);
    stream.SetUint8(mbSignsAndLabels);
    return !stream.GetError() && cVQMOccupantFilter::Write(stream);
}

// Counts come from a saved city: one that is negative, past the bytes left
// or past any sensible list refuses the record.
bool cVQMComplexViewOccupantFilter::ReadList(cIHBIStream& stream, std::vector<uint32>& list)
{
    int32 count = 0;
    if (!stream.GetSint32(count) || count < 0 || uint32(count) > kVQMMaxStreamedVectorSize ||
        uint64(count) * 4 > VQMStreamBytesLeft(stream))
        return false;
    list.clear();
    for (int32 i = 0; i < count; ++i)
    {
        uint32 value = 0;
        if (!stream.GetUint32(value))
            return false;
        list.push_back(value);
    }
    return true;
}

bool cVQMComplexViewOccupantFilter::ReadFields(cIHBIStream& stream, cFields& fields)
{
    uint16 version = 0;
    return stream.GetUint16(version) && version == kRecordVersion && ReadList(stream, fields.types) &&
           ReadList(stream, fields.networks) && stream.GetUint8(fields.inversion) &&
           stream.GetUint8(fields.networkInversion) && stream.GetUint8(fields.forceWater) &&
           stream.GetUint8(fields.forceSubway) && stream.GetUint8(fields.signsAndLabels) &&
           !stream.GetError();
}

bool cVQMComplexViewOccupantFilter::Read(cIHBIStream& stream)
{
    cFields fields;
    if (!ReadFields(stream, fields))
        return false;
    mTypes = std::move(fields.types);
    mNetworkTypes = std::move(fields.networks);
    mbInversion = fields.inversion != 0;
    mbNetworkInversion = fields.networkInversion != 0;
    mbSignsAndLabels = fields.signsAndLabels != 0;
    SetForceIncludePipeOccupants(fields.forceWater != 0);
    SetForceIncludeSubwayOccupants(fields.forceSubway != 0);
    return cVQMOccupantFilter::Read(stream);
}
