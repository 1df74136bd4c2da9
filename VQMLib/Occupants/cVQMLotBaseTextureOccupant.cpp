/*
 * Keeps a list of textures laid on city cells and the ground models that show them.
 * SetTextureSpecification drops cells outside the city, settles random frames, and then either
 * updates the list in place or replaces it together with its models. Model i always belongs to
 * list entry i, and the update code relies on that order. The bounding box is derived from the
 * cells and the terrain, so it must be recalculated when either changes. Frame counts and the
 * random generator are shared by all instances.
 */
#include "VQMLib/Occupants/cVQMLotBaseTextureOccupant.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"
#include "VQMLib/Drawing/cVQMCellTextureModel.h"
#include "VQMLib/Occupants/VQMOccupantAllocation.h"
#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Utility/VQMLocalTimeSeed.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace
{
const VQMOccupantAllocation sLotBaseTextureAllocation{sizeof(cVQMLotBaseTextureOccupant)};
constexpr uint32 kLotBaseTextureRandomSalt = 0x8C09C2D5;
constexpr float kLotTextureCellSize = 16.0f;
// The box keeps this far inside the outer cells and is at least this tall.
constexpr float kLotTextureMargin = 0.1f;
// Without entries the box spans the cell around the origin, with no height.
constexpr float kLotTextureEmptyHalfWidth = 15.9f;
constexpr float kLotTextureEmptyMaxY = -2147483648.0f;
// A bound that moves less than this has not changed.
constexpr float kLotTextureBoundsTolerance = 0.0001f;
// The zoom textures follow the zoom-0 one; the last is asked for the frames.
constexpr uint32 kLotTextureFrameCountZoom = 4;
// Texture, cell, turn, mirror, colour, combine mode and frame.
constexpr uint64 kSavedSpecificationBytes = 14;
// A view change's renderer notice that a model's look changed.
constexpr int kCellModelChanged = 2;
constexpr uint32 kAllRotations = 0xF;
constexpr uint32 kAllZoomLevels = 0x1F;

// Maps a texture to its number of frames for all occupants. GetFrameCount fills it and
// FlushFrameCounts empties it.
std::map<uint32, uint32>& LotTextureFrameCounts()
{
    static std::map<uint32, uint32> counts;
    return counts;
}

bool SameCell(const cIVQMLotBaseTextureOccupant::LotBaseTextureSpecification& a,
              const cIVQMLotBaseTextureOccupant::LotBaseTextureSpecification& b)
{
    return a.x == b.x && a.z == b.z;
}

// Without terrain there is no city size to check against, so every cell is accepted. The
// coordinates are unsigned, so only the upper limit needs a test.
bool LotTextureCellInCity(uint8 x, uint8 z)
{
    cITRNTerrain* terrain = WL::spTerrain;
    return !terrain || (x < terrain->CellCountX() && z < terrain->CellCountZ());
}

// Four bytes of texture ID and ten single bytes make the 14 of kSavedSpecificationBytes. That
// constant and ReadLotTextureSpecification must follow any change here.
void WriteLotTextureSpecification(cIHBOStream& stream,
                                  const cIVQMLotBaseTextureOccupant::LotBaseTextureSpecification& entry)
{
    stream.SetUint32(entry.texture);
    for (const uint8 byte : {entry.x, entry.z, entry.orientation, entry.mirror, entry.red, entry.green,
                             entry.blue, entry.alpha, entry.combineMode, entry.frame})
        stream.SetUint8(byte);
}

void ReadLotTextureSpecification(cIHBIStream& stream,
                                 cIVQMLotBaseTextureOccupant::LotBaseTextureSpecification& entry)
{
    stream.GetUint32(entry.texture);
    for (uint8* byte : {&entry.x, &entry.z, &entry.orientation, &entry.mirror, &entry.red, &entry.green,
                        &entry.blue, &entry.alpha, &entry.combineMode, &entry.frame})
        stream.GetUint8(*byte);
}

// A shift along a single axis is enough to count as moved.
bool LotTextureBoundsMoved(const cQ3DVector3& before, const cQ3DVector3& after)
{
    return std::fabs(before.x - after.x) >= kLotTextureBoundsTolerance ||
           std::fabs(before.y - after.y) >= kLotTextureBoundsTolerance ||
           std::fabs(before.z - after.z) >= kLotTextureBoundsTolerance;
}
} // namespace

cVQMLotBaseTextureOccupant::cVQMLotBaseTextureOccupant() : cJXAddedFaces(kTypeLotBaseTexture)
{
    // With no entries yet this sets the empty box, so the bounds are defined before the first list
    // arrives.
    CalculateBoundingBox(nullptr);
}

void* cVQMLotBaseTextureOccupant::operator new(std::size_t size)
{
    return sLotBaseTextureAllocation.Allocate(size);
}

void cVQMLotBaseTextureOccupant::operator delete(void* memory)
{
    VQMOccupantAllocation::Free(memory);
}

cIVQMOccupant* cVQMLotBaseTextureOccupant::AsOccupant()
{
    return this;
}

int cVQMLotBaseTextureOccupant::GetUsage() const
{
    return mUsage;
}

void cVQMLotBaseTextureOccupant::SetUsage(int usage)
{
    // The usage is kept as one signed byte, so only values from -128 to 127 come back unchanged.
    mUsage = int8(usage);
}

// Gives one element per texture entry, not per distinct cell, so a cell with two textures appears
// twice. The opaque list runs parallel to the cells, and only an alpha of 255 counts as opaque.
uint32 cVQMLotBaseTextureOccupant::GetCellCoverage(std::vector<VQMPoint<int>>& cells,
                                                   std::vector<bool>* opaque)
{
    cells.clear();
    if (opaque)
        opaque->clear();
    for (const Specification& entry : mSpecifications)
    {
        cells.push_back({entry.x, entry.z});
        if (opaque)
            opaque->push_back(entry.alpha == 255);
    }
    return uint32(mSpecifications.size());
}

bool cVQMLotBaseTextureOccupant::IsCellCovered(int x, int z, bool* opaque)
{
    bool covered = false;
    for (const Specification& entry : mSpecifications)
    {
        if (entry.x != x || entry.z != z)
            continue;
        covered = true;
        // Several entries can lie on one cell, so the search goes on past a translucent one:
        // alphas of 128 and then 255 report an opaque cell. The output is set to false only after
        // no opaque entry was found.
        if (opaque && entry.alpha == 255)
        {
            *opaque = true;
            return true;
        }
    }
    if (opaque)
        *opaque = false;
    return covered;
}

cJXRandom& cVQMLotBaseTextureOccupant::Random()
{
    // The generator is declared before the reseeding object that uses it, so it is built first and
    // destroyed last. The callback reseeds it from the day and the same salt.
    static cJXRandom random(VQMLocalTimeSeed(kLotBaseTextureRandomSalt));
    static const cVQMDailyReseed sDailyReseed(
        [](uint32 day) { random.Seed(cVQMDailyReseed::SeedFor(day, kLotBaseTextureRandomSalt)); });
    return random;
}

void cVQMLotBaseTextureOccupant::FlushFrameCounts()
{
    LotTextureFrameCounts().clear();
}

// A texture that cannot be bound counts as one frame.
uint32 cVQMLotBaseTextureOccupant::GetFrameCount(uint32 texture)
{
    // The fallback count of 1 is cached as well, so a texture that could not be bound is not tried
    // again until FlushFrameCounts is called.
    auto& counts = LotTextureFrameCounts();
    if (const auto found = counts.find(texture); found != counts.end())
        return found->second;
    const auto binding = cVQMCellTextureModel::BindCellTexture(texture, kLotTextureFrameCountZoom);
    const uint32 count = binding ? binding->GetImageCount() : 1;
    counts[texture] = count;
    return count;
}

// Replaces the random marker by a definite frame, which is then stored and saved, so the look does
// not change on later updates or loads. Entries that already name a frame keep it, and a texture
// with fewer than two frames gets frame 0 without drawing a random number.
void cVQMLotBaseTextureOccupant::PickFrames(std::vector<Specification>& entries)
{
    for (Specification& entry : entries)
    {
        if (entry.frame != Specification::kRandomFrame)
            continue;
        const uint32 count = GetFrameCount(entry.texture);
        entry.frame = count < 2 ? 0 : uint8(Random().RandomUint32Uniform(count));
    }
}

// Cells beyond the city have no ground to lie on.
std::vector<cVQMLotBaseTextureOccupant::Specification>
cVQMLotBaseTextureOccupant::CellsInCity(const Specification* entries, uint32 count)
{
    std::vector<Specification> kept;
    // A null list counts as empty. Otherwise the order of the kept entries is preserved.
    if (!entries)
        return kept;
    for (uint32 i = 0; i < count; ++i)
        if (LotTextureCellInCity(entries[i].x, entries[i].z))
            kept.push_back(entries[i]);
    return kept;
}

bool cVQMLotBaseTextureOccupant::SetTextureSpecification(const Specification* entries, uint32 count,
                                                         bool* changed)
{
    std::vector<Specification> incoming = CellsInCity(entries, count);
    // If no entry lies in the city, the old list stays and the changed output is not written.
    if (incoming.empty())
        return false;
    PickFrames(incoming);
    // UpdateInPlace is called for its effect as well as its answer: when it returns true the new
    // entries are already stored and the existing models need only a refresh. A different count or
    // a different set of cells forces new models.
    if (incoming.size() == mSpecifications.size() && UpdateInPlace(incoming))
        UpdateExistingModels(true);
    else
        ReplaceSpecifications(std::move(incoming));
    // The box depends on the stored entries, so it is recalculated only after they have been
    // updated.
    CalculateBoundingBox(changed);
    return true;
}

// Matches the new entries to the old ones by cell, whatever their order, and succeeds only if each
// finds a slot. Old cells (3,4) and (4,4) with new ones (4,4) and (3,4) fill slots 1 and 0, so
// each model keeps its cell. The work is done on a copy, so a failure leaves the stored list as it
// was.
bool cVQMLotBaseTextureOccupant::UpdateInPlace(const std::vector<Specification>& entries)
{
    std::vector<Specification> updated = mSpecifications;
    std::vector<bool> used(updated.size(), false);
    for (const Specification& entry : entries)
    {
        size_t i = 0;
        // Skipping used slots lets two textures on the same cell take two different slots, in list
        // order.
        while (i < updated.size() && (used[i] || !SameCell(updated[i], entry)))
            ++i;
        if (i == updated.size())
            return false;
        updated[i] = entry;
        used[i] = true;
    }
    mSpecifications = std::move(updated);
    return true;
}

// A first list waits for the models until the occupant is shown.
void cVQMLotBaseTextureOccupant::ReplaceSpecifications(std::vector<Specification> entries)
{
    const bool hadEntries = !mSpecifications.empty();
    // The old models must go before the list changes, because LoadModels creates new ones only
    // when none are left.
    UnloadModels();
    mSpecifications = std::move(entries);
    if (!hadEntries)
        return;
    if (const auto filter = CurrentViewFilter())
        LoadModels(filter->IsOccupantIncluded(this));
}

// Without a 3D view the filter is whatever an untouched info object holds, so callers have to test
// it for null.
cJXAutoRefCount<cIVQMOccupantFilter> cVQMLotBaseTextureOccupant::CurrentViewFilter()
{
    cVQMViewFilterInformation info;
    if (WL::spView3D)
        WL::spView3D->GetCurrentViewFilterInfo(info);
    return info.mpFilter;
}

void cVQMLotBaseTextureOccupant::CalculateBoundingBox(bool* changed)
{
    const cQ3DVector3 oldMin = mBoundsMin, oldMax = mBoundsMax;
    if (mSpecifications.empty())
    {
        // The minimum height lies above the maximum here, so the box encloses nothing vertically
        // and any real box set later counts as moved.
        mBoundsMin = {-kLotTextureEmptyHalfWidth, std::numeric_limits<float>::max(),
                      -kLotTextureEmptyHalfWidth};
        mBoundsMax = {kLotTextureEmptyHalfWidth, kLotTextureEmptyMaxY, kLotTextureEmptyHalfWidth};
    }
    else
    {
        float lowest = std::numeric_limits<float>::max(), highest = std::numeric_limits<float>::lowest();
        // These starting values are the opposite ends of a byte's range, so the first entry
        // replaces them.
        int xs[2] = {255, 0}, zs[2] = {255, 0};
        float level = 0.0f;
        const Specification& first = mSpecifications.front();
        // If the first cell yields a level lot altitude, that height is used for the whole list
        // and the terrain corners are not sampled.
        const bool flat = cVQMCellTextureModel::GetLevelLotAltitude(first.x, first.z, level);
        cITRNTerrain* terrain = WL::spTerrain;
        for (const Specification& entry : mSpecifications)
        {
            xs[0] = std::min<int>(xs[0], entry.x), xs[1] = std::max<int>(xs[1], entry.x);
            zs[0] = std::min<int>(zs[0], entry.z), zs[1] = std::max<int>(zs[1], entry.z);
            for (int corner = 0; corner < 4 && !flat; ++corner)
            {
                // Bit 0 of the corner steps in x and bit 1 in z, so corners 0 to 3 are (0,0),
                // (1,0), (0,1) and (1,1) from the cell's own vertex.
                const float height =
                    terrain ? terrain->GetAltitudeAtVertex(entry.x + (corner & 1), entry.z + (corner >> 1))
                            : 0.0f;
                lowest = std::min(lowest, height);
                highest = std::max(highest, height);
            }
        }
        if (flat)
            lowest = highest = level;
        // Level ground would give a box of no height, so the top is kept at least the margin above
        // the bottom.
        highest = std::max(highest, lowest + kLotTextureMargin);
        // Cells 3 to 4 along x span 48 to 80 m, which the margin narrows to 48.1 and 79.9.
        // Neighbouring lots' boxes therefore do not touch.
        mBoundsMin = {kLotTextureCellSize * float(xs[0]) + kLotTextureMargin, lowest,
                      kLotTextureCellSize * float(zs[0]) + kLotTextureMargin};
        mBoundsMax = {kLotTextureCellSize * float(xs[1]) + kLotTextureCellSize - kLotTextureMargin, highest,
                      kLotTextureCellSize * float(zs[1]) + kLotTextureCellSize - kLotTextureMargin};
    }
    if (changed)
        *changed = LotTextureBoundsMoved(oldMin, mBoundsMin) || LotTextureBoundsMoved(oldMax, mBoundsMax);
}

// Recalculates the box in every case, but refiles the occupant and refreshes its models only if
// told to always, or if the box moved and ifChanged is set. The changed output reports the
// movement even when nothing else was done.
bool cVQMLotBaseTextureOccupant::UpdateVertexAltitudes(bool ifChanged, bool always, bool* changed)
{
    bool moved = false;
    CalculateBoundingBox(&moved);
    if (always || (moved && ifChanged))
    {
        // Only an occupant that is already filed has an entry in the manager to move, and by now
        // the new box is in place.
        if (IsFlagSet(kFlagFiled) && WL::spOccupantManager)
            WL::spOccupantManager->MoveOccupant(this, false);
        UpdateExistingModels(false);
    }
    if (changed)
        *changed = moved;
    return true;
}

bool cVQMLotBaseTextureOccupant::LoadModels(bool applyVisibility)
{
    if (mSpecifications.empty())
        return false;
    cIVQM3DPlaceableObject* placeable = GetOrCreatePlaceableObject();
    // Models are made only when there are none, so repeated calls add no duplicates. Adding them
    // in list order sets up the index pairing that UpdateExistingModels depends on.
    if (placeable->GetModelCount() == 0)
        for (const Specification& entry : mSpecifications)
        {
            cJXAutoRefCount<cVQMCellTextureModel> model(new cVQMCellTextureModel);
            model->Init(entry);
            placeable->AddModel(model);
        }
    if (applyVisibility)
        placeable->SetVisibility(IsFlagSet(kFlagShown));
    return true;
}

bool cVQMLotBaseTextureOccupant::UnloadModels()
{
    // Asking for the existing placeable object avoids creating one just to empty it.
    if (cIVQM3DPlaceableObject* placeable = GetPlaceableObject())
        placeable->RemoveAll();
    return true;
}

void cVQMLotBaseTextureOccupant::UpdateExistingModels(bool change)
{
    cIVQM3DPlaceableObject* placeable = GetPlaceableObject();
    if (!placeable)
        return;
    uint32 count = placeable->GetModelCount();
    std::vector<cIQ3DModelInstance*> models(count);
    placeable->GetModels(models.data(), count);
    cIVQM3DRender* renderer = WL::spRenderer;
    const cIVQMDrawContext* context = renderer ? renderer->GetDrawContext() : nullptr;
    // With no renderer or draw context the textures are prepared for zoom 0.
    const int zoom = context ? context->GetZoom() : 0;
    const bool shown = IsFlagSet(kFlagShown);
    const auto filter = shown ? CurrentViewFilter() : cJXAutoRefCount<cIVQMOccupantFilter>();
    // The filter is looked up only for a shown occupant, and a missing filter excludes nothing.
    const bool excluded = filter && !filter->IsOccupantIncluded(this);
    // The loop stops at the shorter of the two lists, as each model is refreshed from the entry
    // with the same index.
    for (uint32 i = 0; i < count && i < mSpecifications.size(); ++i)
    {
        cJXAutoRefCount<cIVQMCellTextureModel> cell;
        if (!models[i]->QueryInterface(cIVQMCellTextureModel::kIID, cell.AsPPVoidParam()) || !cell)
            continue;
        cell->UpdateTextures(zoom, mSpecifications[i]);
        cell->SetupVertices(true, true, nullptr, WL::spLightingManager);
        // A hidden occupant's models still get new textures and vertices, but the renderer is told
        // only about shown ones.
        if (!shown || !renderer)
            continue;
        // A model the view filter leaves out is taken from the renderer. For the rest, change
        // selects between a notice of a new look and one of a move, as after a terrain edit.
        if (excluded)
            renderer->RemoveModel(models[i]);
        else if (change)
            renderer->ChangeModel(models[i], kCellModelChanged);
        else
            renderer->MoveModel(models[i]);
    }
}

bool cVQMLotBaseTextureOccupant::Shutdown()
{
    // The check makes a second call harmless, and the models are removed before the base shuts
    // down.
    if (IsInitialized())
    {
        UnloadModels();
        cVQMOccupant::Shutdown();
    }
    return true;
}

// The position is the centre of the bounding box and is not stored separately.
void cVQMLotBaseTextureOccupant::GetPosition(float pos[3])
{
    pos[0] = (mBoundsMin.x + mBoundsMax.x) * 0.5f;
    pos[1] = (mBoundsMin.y + mBoundsMax.y) * 0.5f;
    pos[2] = (mBoundsMin.z + mBoundsMax.z) * 0.5f;
}

// Setting a position does nothing, because the place follows from the cells in the list.
void cVQMLotBaseTextureOccupant::SetPosition(const float[3]) {}

void cVQMLotBaseTextureOccupant::GetBoundingBox(float min[3], float max[3])
{
    min[0] = mBoundsMin.x, min[1] = mBoundsMin.y, min[2] = mBoundsMin.z;
    max[0] = mBoundsMax.x, max[1] = mBoundsMax.y, max[2] = mBoundsMax.z;
}

void cVQMLotBaseTextureOccupant::SetAllFlags(uint32 flags)
{
    // Keeps only the flags that are being switched on: old flags 01 and new flags 11 leave 10.
    const uint32 newlySet = flags & ~GetFlags();
    cIVQM3DPlaceableObject* placeable = GetPlaceableObject();
    if ((newlySet & kFlagShown) && placeable)
    {
        // The base has not stored the new flags yet, so applying visibility here would still read
        // the occupant as hidden; hence the false.
        LoadModels(false);
        // A value of 0 means no rotations have been recorded yet. They are marked together with
        // the zoom levels, and values that are already set are kept.
        if (placeable->GetRotationsCreatedFor() == 0)
        {
            placeable->SetRotationsCreatedFor(kAllRotations);
            placeable->SetZoomLevelsCreatedFor(kAllZoomLevels);
        }
    }
    cVQMOccupant::SetAllFlags(flags);
}

// The entry count precedes the entries so that Read can check it before reserving memory.
bool cVQMLotBaseTextureOccupant::Write(cIHBOStream& stream) const
{
    return WriteFamilyRecord(stream, kRecordVersion,
                             [&]
                             {
                                 const float bounds[2][3] = {{mBoundsMin.x, mBoundsMin.y, mBoundsMin.z},
                                                             {mBoundsMax.x, mBoundsMax.y, mBoundsMax.z}};
                                 VQMWriteFloat3(stream, bounds[0]);
                                 VQMWriteFloat3(stream, bounds[1]);
                                 stream.SetSint8(mUsage);
                                 stream.SetUint32(uint32(mSpecifications.size()));
                                 for (const Specification& entry : mSpecifications)
                                     WriteLotTextureSpecification(stream, entry);
                             });
}

// The models are made again when the occupant is shown.
bool cVQMLotBaseTextureOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion || !cVQMOccupant::Read(stream))
        return false;
    float bounds[2][3] = {};
    int8 usage = 0;
    uint32 count = 0;
    VQMReadFloat3(stream, bounds[0]);
    VQMReadFloat3(stream, bounds[1]);
    stream.GetSint8(usage);
    // The count is tested before the vector is sized, so a damaged record cannot demand a huge
    // allocation. The product is computed in 64 bits and cannot wrap: 1000 entries need 14000
    // bytes left in the stream.
    if (!stream.GetUint32(count) || count > kVQMMaxStreamedVectorSize ||
        count * kSavedSpecificationBytes > VQMStreamBytesLeft(stream))
        return false;
    std::vector<Specification> entries(count);
    for (Specification& entry : entries)
        ReadLotTextureSpecification(stream, entry);
    if (stream.GetError())
        return false;
    // The occupant's own fields are assigned only after the whole record was read without error,
    // so a failure leaves them unchanged. The box is taken as saved and is not recalculated here.
    mBoundsMin = {bounds[0][0], bounds[0][1], bounds[0][2]};
    mBoundsMax = {bounds[1][0], bounds[1][1], bounds[1][2]};
    mUsage = usage;
    // Saved cells are checked against the present city size again, and those outside it are
    // dropped.
    mSpecifications = CellsInCity(entries.data(), count);
    return true;
}

uint32 cVQMLotBaseTextureOccupant::GetHBCLSID() const
{
    return kCLSID;
}

// The cast selects which base supplies the cIHBUnknown pointer, and no reference is added for the
// caller.
cIHBUnknown* ZADID_CreatecVQMLotBaseTextureOccupant()
{
    return static_cast<cIVQMLotBaseTextureOccupant*>(new cVQMLotBaseTextureOccupant());
}
