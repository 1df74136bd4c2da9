/*
 * Decides which occupants a picture of the city shows, and saves that choice. The default filter
 * answers first and its refusal is final; then come the hidden group and a check chosen by
 * occupant type. Each of the three switches turns off one of these extra checks.
 */
#include "VQMLib/Occupants/cVQMRealisticOccupantFilter.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Occupants/VQMOccupantAnswers.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

namespace
{
constexpr uint32 kRealisticHiddenGroup = 0x5001;
constexpr uint32 kIIDSignpost = 0x4B44FBE2;
constexpr uint32 kIIDTextDecal = 0x2B3B7D86;
constexpr uint32 kIIDLotBaseTexture = 0x097F6D98;
} // namespace

bool cVQMRealisticOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!cVQMDefaultOccupantFilter::IsOccupantIncluded(occupant))
        return false;
    if (!mbKeepGroup5001 && occupant->IsOccupantGroup(kRealisticHiddenGroup))
        return false;
    switch (occupant->GetType())
    {
    case cIVQMOccupant::kTypeProp:
        return IsPropIncluded(occupant);
    case cIVQMOccupant::kTypeLotBaseTexture:
        return IsLotTextureIncluded(occupant);
    default:
        return true;
    }
}

bool cVQMRealisticOccupantFilter::IsPropIncluded(cIVQMOccupant* prop) const
{
    // Recognises signposts and text decals by the interfaces they answer to; answering either one
    // hides the prop.
    return mbKeepAllProps ||
           !(VQMOccupantAnswers(prop, kIIDSignpost) || VQMOccupantAnswers(prop, kIIDTextDecal));
}

bool cVQMRealisticOccupantFilter::IsLotTextureIncluded(cIVQMOccupant* texture) const
{
    // Anything that cannot be judged stays in: a texture of another kind, or a missing city or lot
    // manager.
    if (mbKeepInactiveLotTextures || !VQMOccupantAnswers(texture, kIIDLotBaseTexture) || !WL::spCity ||
        !WL::spLotManager)
        return true;
    float position[3] = {};
    texture->GetPosition(position);
    int cellX = 0;
    int cellZ = 0;
    // A cell is found from x and z alone; position[1], the height, plays no part.
    WL::spCity->PositionToCell(position[0], position[2], cellX, cellZ);
    const cIVQMLot* lot = WL::spLotManager->GetLot(cellX, cellZ, false);
    // A texture on a cell without a lot is kept; only a lot in the empty state hides it.
    return !lot || lot->GetState() != cIVQMLot::kEmpty;
}

bool cVQMRealisticOccupantFilter::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    // Read depends on this order, with the third switch last because version 3 records lack it.
    stream << mbKeepInactiveLotTextures << mbKeepGroup5001 << mbKeepAllProps;
    return cVQMDefaultOccupantFilter::Write(stream);
}

bool cVQMRealisticOccupantFilter::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version < kOldestRecordVersion)
        return false;
    bool keepInactiveLotTextures = false;
    bool keepGroup5001 = false;
    stream >> keepInactiveLotTextures >> keepGroup5001;
    bool keepAllProps = keepGroup5001;
    if (version > kOldestRecordVersion)
        stream >> keepAllProps;
    if (!cVQMDefaultOccupantFilter::Read(stream))
        return false;
    // The switches are set only after the default filter's record has been read, so a refused
    // version or a failure there leaves them as they were.
    mbKeepInactiveLotTextures = keepInactiveLotTextures;
    mbKeepGroup5001 = keepGroup5001;
    mbKeepAllProps = keepAllProps;
    return true;
}
