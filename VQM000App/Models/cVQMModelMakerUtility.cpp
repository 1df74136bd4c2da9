/*
 * Turns the model-key properties of an occupant into resource instance IDs for a given zoom,
 * rotation, orientation and state. GetAllModelInstanceIDs checks the zoom mask, picks the first
 * kind of key array the occupant has and passes its values to AppendModels, which handles lists
 * and state offsets and leaves the rest to the span version of GetModelInstanceID. That version
 * maps the zoom to a level of detail through the shared nModelLODOffset, so a change of the offset
 * affects later lookups at once. The remaining methods read orientation, state and model class, or
 * tell which occupants use such keys. An ID of 0 stands for no model throughout.
 */
#include "VQM000App/Models/cVQMModelMakerUtility.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cIVQMFloraOccupant.h"
#include "VQMLib/Occupants/cIVQMFoundationOccupant.h"
#include "VQMLib/Occupants/cIVQMLandfillOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMUtility.h"

#include <algorithm>
#include <array>

int32 cVQMModelMakerUtility::nModelLODOffset = 0;

// Named, so that its helpers meet no others in a unity build.
namespace nModelKeys
{
namespace
{
using Utility = cVQMModelMakerUtility;
using KeyValues = std::span<const uint32>;

// Rows by level offset, columns by zoom.
constexpr int kModelLODFromZoom[Utility::kMaxModelLODOffset + 1][Utility::kZoomCount] = {
    {0, 1, 2, 3, 4},
    {0, 1, 2, 3, 3},
    {0, 0, 1, 2, 3},
};

// Resource type, group, then the kind's first value.
constexpr std::size_t kKeyHeadSize = 2;
// State, offsets x, y and z, kind.
constexpr std::size_t kListEntryHeadSize = 5;
constexpr uint32 kStateStep = 0x10000;
constexpr float kOffsetUnitsPerMetre = 65536.0f;

// World models turn with the view alone; view models also with the occupant.
int ModelRotationIndex(int rotation, int orientation, bool worldModel)
{
    // Modulo 4, three times the rotation equals minus the rotation, so the index is orientation
    // minus rotation: rotation 1 and orientation 2 give 5, hence 1. The second modulo brings a
    // negative remainder back into 0..3, as -1 becomes 3.
    const int index = 3 * rotation + (worldModel ? 0 : orientation);
    return (index % 4 + 4) % 4;
}

// The values a list entry of the kind takes after its head; 0 for a kind a
// list cannot hold.
std::size_t ListEntryDataSize(uint32 kind)
{
    switch (kind)
    {
    case Utility::kModelKeyInstance:
    case Utility::kModelKeyBase:
        return 3;
    case Utility::kModelKeyTable:
        return kKeyHeadSize + 28;
    case Utility::kModelKeyPerLevel:
        return kKeyHeadSize + 3;
    default:
        return 0;
    }
}

void SetIfWanted(uint32* out, uint32 value)
{
    if (out)
        *out = value;
}

// Lets arrays shorter than their kind needs yield 0 instead of reading past the end.
uint32 ElementOrZero(KeyValues values, std::size_t index)
{
    return index < values.size() ? values[index] : 0;
}

float OffsetInMetres(uint32 value)
{
    // Offsets are signed 16.16 fixed point stored in a uint32. The cast to int32 keeps negatives:
    // 0x00018000 is 1.5 and 0xFFFF8000 is -0.5.
    return float(int32(value)) / kOffsetUnitsPerMetre;
}

void AppendOffsets(std::vector<float>* offsets, const std::array<float, 3>& metres)
{
    if (offsets)
        offsets->insert(offsets->end(), metres.begin(), metres.end());
}

std::vector<uint32> ReadKeyValues(const cIKZPropertyHolder* holder, uint32 id)
{
    std::vector<uint32> values;
    cKZPropertyHelp::GetPropertyValue(holder, id, values);
    return values;
}

// The view and state models are asked for.
struct ModelView
{
    int zoom;
    int rotation;
    int orientation;
    bool worldModel;
    uint32 state;
};

void AppendListModels(KeyValues values, const ModelView& view, std::vector<uint32>& ids,
                      std::vector<float>* offsets, uint32* type, uint32* group)
{
    std::size_t pos = 0;
    // pos never exceeds the size, because an entry is accepted only if it fits completely; the
    // unsigned subtraction therefore cannot wrap.
    while (values.size() - pos >= kListEntryHeadSize)
    {
        const uint32 kind = values[pos + 4];
        const std::size_t dataSize = ListEntryDataSize(kind);
        const std::size_t dataStart = pos + kListEntryHeadSize;
        // An entry of unknown kind has no known length, so the walk cannot step over it and ends.
        // Models already found are kept.
        if (dataSize == 0 || values.size() - dataStart < dataSize)
            return;
        const std::size_t end = dataStart + dataSize;
        // Several entries may share a state, and each adds a model; that is how one occupant gets
        // more than one.
        if (values[pos] == view.state)
        {
            // An entry's values end where the next entry begins.
            ids.push_back(Utility::GetModelInstanceID(values.first(end), kind, uint32(dataStart), view.zoom,
                                                      view.rotation, view.orientation, view.worldModel, type,
                                                      group));
            AppendOffsets(offsets, {OffsetInMetres(values[pos + 1]), OffsetInMetres(values[pos + 2]),
                                    OffsetInMetres(values[pos + 3])});
        }
        pos = end;
    }
}

uint32 StateModelID(KeyValues values, const ModelView& view, uint32* type, uint32* group)
{
    const uint32 id = Utility::GetModelInstanceID(values, Utility::kModelKeyBase, 0, view.zoom, view.rotation,
                                                  view.orientation, view.worldModel, type, group);
    // Without an instance value there is nothing to add the state to, and the sum would look like
    // a real ID. The call above still comes first, since it fills type and group.
    if (values.size() <= kKeyHeadSize)
        return 0;
    // Base 0x20000000 at level 1, rotation index 3 and state 2 gives 0x20000000 + 0x100 + 0x30 +
    // 0x20000 = 0x20020130.
    return id + view.state * kStateStep;
}

void AppendModels(uint32 kind, KeyValues values, const ModelView& view, std::vector<uint32>& ids,
                  std::vector<float>* offsets, uint32* type, uint32* group)
{
    // Only a list can add no model or several; any other kind adds exactly one ID, possibly 0,
    // with zero offsets.
    if (kind == Utility::kModelKeyList)
        return AppendListModels(values, view, ids, offsets, type, group);
    ids.push_back(kind == Utility::kModelKeyBaseByState
                      ? StateModelID(values, view, type, group)
                      : Utility::GetModelInstanceID(values, kind, 0, view.zoom, view.rotation,
                                                    view.orientation, view.worldModel, type, group));
    AppendOffsets(offsets, {0.0f, 0.0f, 0.0f});
}

bool HasModelsAtZoom(const cIKZPropertyHolder* holder, int zoom)
{
    uint32 mask = 0;
    if (!cKZPropertyHelp::GetPropertyValue(holder, Utility::kZoomMaskProperty, mask))
        return true;
    // The range test also protects the shift, which is undefined for negative counts or counts of
    // 32 and more. A mask of 0x18 allows zooms 3 and 4; an occupant without the mask has models at
    // all zooms.
    return zoom >= 0 && zoom < 32 && (mask & (1u << zoom)) != 0;
}

// The interface ID can be given separately from the type, which StateClassProp uses to ask with
// the prop's class ID. The result has to be tested before use.
template <class tFamily>
cJXAutoRefCount<tFamily> AsFamily(cIVQMOccupant* occupant, uint32 iid = tFamily::kIID)
{
    cJXAutoRefCount<tFamily> family;
    occupant->QueryInterface(iid, family.AsPPVoidParam());
    return family;
}

// A prop whose model class follows its state; null for anything else.
cJXAutoRefCount<cIVQMPropOccupant> StateClassProp(cIVQMOccupant* occupant, const cIKZPropertyHolder* holder)
{
    if (holder->HasProperty(Utility::kAnimatedPropProperty))
        return {};
    return AsFamily<cIVQMPropOccupant>(occupant, cIVQMPropOccupant::kClassID);
}

const cIKZPropertyHolder* HolderOf(cIVQMOccupant* occupant)
{
    return occupant ? occupant->AsPropertyHolder() : nullptr;
}
} // namespace
} // namespace nModelKeys

int cVQMModelMakerUtility::GetModelLODFromZoom(int zoom)
{
    // A stray setting or zoom must not read outside the table.
    const int offset = std::clamp<int>(nModelLODOffset, 0, kMaxModelLODOffset);
    // With offset 1, zoom 4 uses level 3; with offset 2, zoom 1 uses level 0.
    return nModelKeys::kModelLODFromZoom[offset][std::clamp(zoom, 0, kZoomCount - 1)];
}

// The caller here passes a level of detail as zoom, not the view's zoom. Base 0x1000 with 2 and 3
// gives 0x1000 + 0x200 + 0x30 = 0x1230.
uint32 cVQMModelMakerUtility::GetModelProperty1Instance(uint32 base, int zoom, int rotationIndex)
{
    return base + uint32(zoom) * 256 + uint32(rotationIndex) * 16;
}

uint32 cVQMModelMakerUtility::GetModelInstanceID(std::span<const uint32> values, uint32 kind, uint32 start,
                                                 int zoom, int rotation, int orientation, bool worldModel,
                                                 uint32* type, uint32* group)
{
    // subspan must not begin past the end, so a start that is too large becomes an empty array and
    // leads to ID 0.
    const nModelKeys::KeyValues keys =
        start <= values.size() ? values.subspan(start) : nModelKeys::KeyValues();
    // Relies on these four kinds having consecutive values; a list or a base by state is not known
    // here and must be resolved by the callers above.
    const bool known = kind >= kModelKeyInstance && kind <= kModelKeyPerLevel;
    nModelKeys::SetIfWanted(type, known ? nModelKeys::ElementOrZero(keys, 0) : 0);
    nModelKeys::SetIfWanted(group, known ? nModelKeys::ElementOrZero(keys, 1) : 0);
    if (!known || keys.size() <= nModelKeys::kKeyHeadSize)
        return 0;
    const int level = GetModelLODFromZoom(zoom);
    const int rotationIndex = nModelKeys::ModelRotationIndex(rotation, orientation, worldModel);
    const uint32 first = keys[nModelKeys::kKeyHeadSize];
    switch (kind)
    {
    case kModelKeyInstance:
        return first;
    case kModelKeyBase:
        // A base of 0 means no model; adding level and rotation to it would produce an ID that
        // seems valid.
        return first ? GetModelProperty1Instance(first, level, rotationIndex) : 0;
    case kModelKeyTable:
        return nModelKeys::ElementOrZero(keys, nModelKeys::kKeyHeadSize +
                                                   VQMZoomAndRotationToIndex(level, rotationIndex));
    // Only kModelKeyPerLevel gets here, as other kinds were turned away above. The rotation plays
    // no part.
    default:
        return nModelKeys::ElementOrZero(keys, nModelKeys::kKeyHeadSize + level);
    }
}

uint32 cVQMModelMakerUtility::GetModelInstanceID(cIVQMOccupant* occupant, int zoom, int rotation,
                                                 int orientation, bool worldModel, uint32* type,
                                                 uint32* group)
{
    std::vector<uint32> ids;
    GetAllModelInstanceIDs(ids, nullptr, occupant, zoom, rotation, orientation, worldModel, 0, type, group);
    return ids.empty() ? 0 : ids.front();
}

void cVQMModelMakerUtility::GetAllModelInstanceIDs(std::vector<uint32>& ids, std::vector<float>* offsets,
                                                   cIVQMOccupant* occupant, int zoom, int rotation,
                                                   int orientation, bool worldModel, uint32 state,
                                                   uint32* type, uint32* group)
{
    // All outputs are reset before the first early return, so an occupant without models leaves
    // nothing from an earlier call.
    ids.clear();
    if (offsets)
        offsets->clear();
    nModelKeys::SetIfWanted(type, 0);
    nModelKeys::SetIfWanted(group, 0);
    const cIKZPropertyHolder* holder = nModelKeys::HolderOf(occupant);
    if (!holder || !nModelKeys::HasModelsAtZoom(holder, zoom))
        return;
    // The flag moves the whole search to the alternate IDs, for instance from 0x27812821 to
    // 0x27812921. There is no fallback to the plain set.
    const uint32 set = occupant->IsFlagSet(kAlternateKeySetFlag) ? uint32(kAlternateKeySet) : 0;
    const nModelKeys::ModelView view{zoom, rotation, orientation, worldModel, state};
    // The lowest kind present wins and ends the search, even if its array yields ID 0 or no model.
    for (uint32 kind = kModelKeyInstance; kind <= kModelKeyBaseByState; ++kind)
        if (holder->HasProperty(kind + set))
            return nModelKeys::AppendModels(kind, nModelKeys::ReadKeyValues(holder, kind + set), view, ids,
                                            offsets, type, group);
}

bool cVQMModelMakerUtility::GetOccupantOrientationAndState(cIVQMOccupant* occupant, uint32& state,
                                                           int32& orientation)
{
    state = 0;
    orientation = 0;
    if (!occupant)
        return false;
    // The first family that answers is used. Only props and flora report a state; for the others
    // it stays 0.
    if (auto building = nModelKeys::AsFamily<cIVQMBuildingOccupant>(occupant))
        orientation = building->GetOrientation();
    else if (auto prop = nModelKeys::AsFamily<cIVQMPropOccupant>(occupant))
    {
        orientation = prop->GetOrientation();
        state = prop->GetState();
    }
    else if (auto flora = nModelKeys::AsFamily<cIVQMFloraOccupant>(occupant))
    {
        orientation = int32(flora->GetOrientation());
        state = uint32(flora->GetState());
    }
    else if (auto landfill = nModelKeys::AsFamily<cIVQMLandfillOccupant>(occupant))
        orientation = landfill->GetOrientation();
    else if (auto foundation = nModelKeys::AsFamily<cIVQMFoundationOccupant>(occupant))
        orientation = foundation->GetOrientation();
    else
        return false;
    return true;
}

// For occupants other than state-dependent props the first value is the class. For those props the
// current state selects it, and 0 is returned if no class fits.
uint32 cVQMModelMakerUtility::GetOccupantModelClass(cIVQMOccupant* occupant)
{
    const cIKZPropertyHolder* holder = nModelKeys::HolderOf(occupant);
    if (!holder)
        return 0;
    const std::vector<uint32> classes = nModelKeys::ReadKeyValues(holder, kModelClassProperty);
    if (classes.empty())
        return 0;
    const auto prop = nModelKeys::StateClassProp(occupant, holder);
    if (!prop)
        return classes.front();
    const uint32 state = prop->GetState();
    // A single value is no pair; it counts as the class of state 0 only.
    if (classes.size() == 1)
        return state == 0 ? classes.front() : 0;
    if (classes.size() % 2 != 0)
        return 0;
    // With the values {0, A, 2, B}, state 2 gives B and state 1 gives 0. The odd count refused
    // above is what makes i + 1 a valid index.
    for (std::size_t i = 0; i < classes.size(); i += 2)
        if (classes[i] == state)
            return classes[i + 1];
    return 0;
}

bool cVQMModelMakerUtility::HasOccupantModelClass(cIVQMOccupant* occupant, std::span<const uint32> classes)
{
    const cIKZPropertyHolder* holder = nModelKeys::HolderOf(occupant);
    if (!holder || classes.empty())
        return false;
    const std::vector<uint32> own = nModelKeys::ReadKeyValues(holder, kModelClassProperty);
    const auto isWanted = [classes](uint32 modelClass)
    { return std::find(classes.begin(), classes.end(), modelClass) != classes.end(); };
    if (own.empty())
        return false;
    // A single class is compared whatever the prop's present state, whereas GetOccupantModelClass
    // gives it for state 0 only.
    if (own.size() == 1 || !nModelKeys::StateClassProp(occupant, holder))
        return isWanted(own.front());
    if (own.size() % 2 != 0)
        return false;
    // Starts at 1 and steps by 2 to visit the classes of the pairs and pass over the states.
    for (std::size_t i = 1; i < own.size(); i += 2)
        if (isWanted(own[i]))
            return true;
    return false;
}

bool cVQMModelMakerUtility::OccupantUsesBuildingStyleModels(cIVQMOccupant* occupant)
{
    const cIKZPropertyHolder* holder = nModelKeys::HolderOf(occupant);
    if (!holder || holder->HasProperty(kNoModelKeysProperty))
        return false;
    // Looks for the plain property IDs only: neither the alternate set nor kModelKeyBaseByState
    // counts here.
    for (uint32 kind : {kModelKeyBase, kModelKeyInstance, kModelKeyTable, kModelKeyPerLevel, kModelKeyList})
        if (holder->HasProperty(kind))
            return true;
    return false;
}

// Does not ask for model keys: a foundation counts unless one of the two properties excludes it. A
// null occupant gives false.
bool cVQMModelMakerUtility::FoundationOccupantUsesBuildingStyleModels(cIVQMOccupant* occupant)
{
    const cIKZPropertyHolder* holder = nModelKeys::HolderOf(occupant);
    return holder && !holder->HasProperty(kNoModelKeysProperty) &&
           !holder->HasProperty(kGeneratedFoundationProperty);
}
