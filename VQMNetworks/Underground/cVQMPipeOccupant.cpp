/*
 * Implements a water pipe cell on top of the shared underground piece. One geometry record serves
 * all pipes; it is filled on first need, and the entry points that use it call StaticInit first.
 * Each pipe adds only its watered state, which picks the body's shade and is saved after the base
 * record.
 */
#include "VQMNetworks/Underground/cVQMPipeOccupant.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Occupants/VQMOccupantAllocation.h"
#include "VQMNetworks/Underground/cVQMUndergroundTemplateSet.h"

namespace
{
const VQMOccupantAllocation sPipePieceAllocation{sizeof(cVQMPipeOccupant)};

constexpr cVQMUndergroundTemplateSet::tProfile kPipeProfile = {1.679f, 0.697f, 1.133f, 0.697f, 1.133f,
                                                               2.813f, 2.374f, 3.507f, 0.985f, 4.493f,
                                                               5.187f, 4.493f, 1.133f, 3.507f};

// Walls, trench, straight, zipper middle, zipper end top and bottom (none
// for pipes), diagonal; bodies as normal, distressed and burst.
constexpr std::array<uint32, cVQMUndergroundOccupant::kTextureEntryCount> kPipeTextures = {
    0x095A8D70, 0xE95A8D8D, 0x8A1B1D4A, 0xEA38125B, 0xEA38125B, 0,          0,          0,         0,
    0,          0,          0,          0,          0,          0xEA1B27F1, 0x0A3813E1, 0x0A3813E1};

// The body's shade by watered state: a dry pipe shows red.
constexpr cQ3DVector3 sWateredStateRGBs[2] = {{0.8f, 0.23f, 0.23f}, {1.0f, 1.0f, 1.0f}};

// Built on the first call rather than at program start, so it does not depend on the order in
// which other files' statics are set up.
cVQMUndergroundTemplateSet& PipeTemplates()
{
    static cVQMUndergroundTemplateSet templates(kPipeProfile, false);
    return templates;
}
} // namespace

cVQMUndergroundOccupant::tCustomGeometryInfo cVQMPipeOccupant::sCustomGeometryInfo;
bool cVQMPipeOccupant::sbPipesInited = false;

cVQMPipeOccupant::cVQMPipeOccupant() = default;

cVQMPipeOccupant::~cVQMPipeOccupant() = default;

// Memory obtained here must go back through the matching operator delete, which returns it to
// VQMOccupantAllocation.
void* cVQMPipeOccupant::operator new(std::size_t size)
{
    return sPipePieceAllocation.Allocate(size);
}

void cVQMPipeOccupant::operator delete(void* memory)
{
    VQMOccupantAllocation::Free(memory);
}

// False means the record was filled earlier, not that something failed, so callers here ignore the
// result.
bool cVQMPipeOccupant::StaticInit()
{
    if (sbPipesInited)
        return false;
    PipeTemplates().FillInfo(sCustomGeometryInfo);
    // Two entries for walls and trench come first, then three states for each of five body shapes.
    // A body's entry is 2 + 3 * shape + state: the burst diagonal is 2 + 3 * 4 + 2 = 16, the last
    // one.
    sCustomGeometryInfo.textures = kPipeTextures;
    sbPipesInited = true;
    return true;
}

bool cVQMPipeOccupant::QueryInterface(uint32 iid, void** out)
{
    // The pipe's own ID yields its cIVQMPipeOccupant side, a different base from the one behind
    // the network interfaces, so a caller must read the pointer as that type.
    if (iid != kKindIID)
        return cVQMUndergroundOccupant::QueryInterface(iid, out);
    *out = static_cast<cIVQMPipeOccupant*>(this);
    AddRef();
    return true;
}

bool cVQMPipeOccupant::Init()
{
    StaticInit();
    if (!IsInitialized())
        cVQMUndergroundOccupant::Init();
    return true;
}

bool cVQMPipeOccupant::Init(const float (*corners)[3])
{
    StaticInit();
    // A second call keeps the first corners and the current watered state.
    if (IsInitialized())
        return true;
    cVQMUndergroundOccupant::Init(corners, kKindIID, &sCustomGeometryInfo);
    // A new pipe starts dry, and so red, until SetWateredState(true) is called.
    mWateredState = 0;
    return true;
}

void cVQMPipeOccupant::SetWateredState(bool watered)
{
    const int32 state = watered ? 1 : 0;
    if (state == mWateredState)
        return;
    mWateredState = state;
    ModelStateChanged(false);
}

// Green and blue fall to 0.23 for a dry pipe while red stays at 0.8; a watered one has all three
// at 1.0 and so keeps its texture's colours.
cQ3DVector3 cVQMPipeOccupant::GetDrawColor() const
{
    return sWateredStateRGBs[mWateredState ? 1 : 0];
}

cVQMUndergroundOccupant::tCustomGeometryInfo* cVQMPipeOccupant::GetCustomGeometryInfo()
{
    StaticInit();
    return &sCustomGeometryInfo;
}

cVQMPipeOccupant::eNetworkType cVQMPipeOccupant::GetNetworkType() const
{
    return cIVQMNetworkManager::kPipe;
}

uint32 cVQMPipeOccupant::GetModelInstanceOffset() const
{
    return kModelInstanceOffset;
}

uint32 cVQMPipeOccupant::GetSortValue(uint32& out) const
{
    return SortValueOr(out, kKindIID);
}

// The order is version, base record, state. Read takes them in the same order, so a change to the
// layout needs both methods and a new version number.
bool cVQMPipeOccupant::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kPipeRecordVersion);
    if (!cVQMUndergroundOccupant::Write(stream))
        return false;
    stream.SetUint32(uint32(mWateredState));
    return !stream.GetError();
}

bool cVQMPipeOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // Another version is refused before the base reads anything, and the watered state is then
    // left untouched.
    if (!stream.GetUint16(version) || version != kPipeRecordVersion || !cVQMUndergroundOccupant::Read(stream))
        return false;
    uint32 state = 0;
    stream.GetUint32(state);
    // The state indexes the shades; anything but dry counts as watered.
    mWateredState = state == 0 ? 0 : 1;
    // The state was set directly, without the redraw that SetWateredState would ask for.
    MarkRedrawPending();
    return !stream.GetError();
}

uint32 cVQMPipeOccupant::GetHBCLSID() const
{
    return kCLSID;
}

cIHBUnknown* ZADID_CreatecVQMPipeOccupant()
{
    // The pipe has more than one cIHBUnknown base, so the cast must name the one to return.
    return static_cast<cIVQMNetworkOccupant*>(new cVQMPipeOccupant());
}
