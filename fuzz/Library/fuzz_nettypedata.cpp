// Arbitrary bytes as network type data. First byte even: the text of an ini
// file read as the network, multi-type and override files (with one bridge
// exemplar present); odd: a property set read as placement, bridge and
// support exemplars. The tables never hold what the readers must refuse:
// override masks are symmetric type sets, verifier positions stay in the
// neighbourhood, designs keep within their caps, and outlines and support
// segments are whole or empty.
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/ListingResourceManager.h"
#include "VQMNetworks/Pieces/VQMNetworkNames.h"
#include "VQMNetworks/Pieces/cVQMNetworkTypeInfo.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzz_nettypedata
{
namespace
{
constexpr uint32 kExemplarType = 0x6534284A;
// The ini text in ReadExemplars spells out this same type, group and instance, so the two must
// change together.
constexpr cHBPersistResourceKey kBridgeKey{kExemplarType, 5, 7};
// LoadPlacementParams is handed only the instance of this key, and LoadSupports only the group of
// the next one.
constexpr cHBPersistResourceKey kPlacementKey{kExemplarType, 0x084344E0, 0x0781214F};
constexpr cHBPersistResourceKey kSupportKey{kExemplarType, 0x8974F80F, 1};

// The properties the readers look at, so that random IDs hit them.
constexpr std::array<uint32, 24> kPropertyIDs = {
    0x482CB442, 0x482CB443, 0x482CB444, 0x482CB448, 0x482CB449, 0x482CB44A, 0x482CB44B, 0x482CB44D,
    0x482CB44E, 0x482CB45E, 0x482CB45F, 0x482CB469, 0x482CB46B, 0x482CB46F, 0x482CD466, 0x879D12E7,
    0xC804DD92, 0xE974EAA4, 0xE974EAA5, 0xE974EAA6, 0xE974EAA1, 0xE974EAA2, 0xE974EAA3, 0x482CB458};

// Records of an ID index byte, a kind byte and a count byte, then the
// values: 32-bit integers, floats or bytes.
void FillProperties(cKZPropertyHolder& holder, const uint8_t* data, size_t size)
{
    size_t at = 0;
    // A record needs its three header bytes; one or two left over at the end are ignored.
    while (at + 3 <= size)
    {
        const uint32 id = kPropertyIDs[data[at] % kPropertyIDs.size()];
        const uint8 kind = data[at + 1] % 3;
        // The bytes 25, 4, 42 give ID index 1 (0x482CB443), kind 1 (floats) and 2 values, so 8
        // value bytes follow. A count of zero is possible and adds an empty property.
        const size_t count = data[at + 2] % 40, width = kind == 2 ? 1 : 4;
        at += 3;
        const size_t bytes = std::min(count * width, size - at);
        std::vector<uint8_t> values(data + at, data + at + bytes);
        // When the input ends inside the values, the missing bytes become zero. The variant is
        // told the full count, so the buffer must have the full length.
        values.resize(count * width);
        at += bytes;
        cJXVariant value;
        if (kind == 0)
            value.RefUint32(reinterpret_cast<const uint32*>(values.data()), uint32(count));
        else if (kind == 1)
            value.RefFloat32(reinterpret_cast<const float*>(values.data()), uint32(count));
        else
            value.RefUint8(values.data(), uint32(count));
        holder.AddProperty(id, &value, false);
    }
}

void CheckDesign(const cVQMNetworkBridgeTypeInfo& design)
{
    FuzzRequire(design.mPiecesPerStep <= cVQMNetworkBridgeTypeInfo::kMaxPiecesPerStep);
    FuzzRequire(design.mEndStepCount <= cVQMNetworkBridgeTypeInfo::kMaxEndSteps);
    FuzzRequire(design.mMiddlePieces.size() <= size_t(cVQMNetworkBridgeTypeInfo::kMaxMiddlePieces) *
                                                   cVQMNetworkBridgeTypeInfo::kMaxPiecesPerStep);
    // End pieces must fill their steps exactly, so 3 steps of 2 pieces need 6 entries, while the
    // middle pieces above are only held to an upper limit. One factor is widened first so that the
    // product is computed as size_t.
    FuzzRequire(design.mEndPieces.size() == size_t(design.mEndStepCount) * design.mPiecesPerStep);
    FuzzRequire(design.mOutline.empty() || design.mOutline.size() == 32);
    FuzzRequire(design.mSecondOutline.empty() || design.mSecondOutline.size() == 32);
}

void ReadIni(const uint8_t* data, size_t size, cKZPropertyHolder& bridge)
{
    // One file serves the whole run and is written anew for each input.
    static cFuzzTempFile file;
    cJXIniFile ini{cJXString(file.Write(data, size).c_str())};
    // Gives the bridge exemplar one property to read, since on this path its contents do not come
    // from the input. The input reaches it only if its text names kBridgeKey.
    bridge.AddProperty(0x482CB442, uint32(1), false);
    cVQMNetworkTypeInfo info;
    info.LoadBridgeTypes(ini, cJXString("RoadBridgeExemplars"), 0x1000, 1);
    for (const cVQMNetworkBridgeTypeInfo& design : info.mBridgeTypes)
        CheckDesign(design);

    cVQMNetworkTypeInfo::LoadTilePatternVerifiers(ini, cJXString("TileVerifiers"));
    // Position 24 is the last one allowed. The field is compared from above only, for each entry
    // of each pattern.
    for (const auto& [piece, pattern] : cVQMNetworkTypeInfo::sTilePatternVerifyRules)
        for (const cVQMNetworkTileVerificationEntry& entry : pattern)
            FuzzRequire(entry.mPosition <= 24);
    // This table is static and outlives the input, so it is emptied first to keep rules of earlier
    // inputs from piling up.
    cVQMNetworkTypeInfo::sTileConflictRules.clear();
    cVQMNetworkTypeInfo::LoadTileConflictRules(ini, cJXString("RuleOverrides"));

    // Left uninitialised, so the loader has to write all 13 masks whatever the ini holds; the loop
    // below reads each of them.
    uint32 masks[13];
    VQMNetworkLoadOverrideMatrix(ini, masks);
    for (int a = 0; a < 13; ++a)
    {
        // Only bits 0 to 12 may be set. Symmetry means that if masks[2] has bit 5 (32), masks[5]
        // must have bit 2 (4).
        FuzzRequire((masks[a] >> 13) == 0);
        for (int b = 0; b < 13; ++b)
            FuzzRequire(((masks[a] >> b) & 1) == ((masks[b] >> a) & 1));
    }
    cVQMNetworkTool::ReadAllMultiTypeIntersectionSolutions(ini);
    // The size must be the same for any text, so an ini with no matching sections may not leave
    // the table shorter.
    FuzzRequire(cVQMNetworkTool::sAllMixedTypeSolutions.size() == 78);
}

void ReadExemplars(const uint8_t* data, size_t size, cKZPropertyHolder& bridge, cKZPropertyHolder& placement,
                   cKZPropertyHolder& support)
{
    // All three exemplars get the same properties, and each loader picks out the IDs it knows.
    // They are filled before any loader runs, because the loaders reach them through the resource
    // manager and not through these parameters.
    FillProperties(bridge, data, size);
    FillProperties(placement, data, size);
    FillProperties(support, data, size);
    cVQMNetworkTypeInfo info;
    const auto ini = "[RoadBridgeExemplars]\n1 = 0x6534284A, 5, 7, Fuzz\n";
    static cFuzzTempFile file;
    cJXIniFile bridgeIni{
        cJXString(file.Write(reinterpret_cast<const uint8_t*>(ini), std::strlen(ini)).c_str())};
    info.LoadBridgeTypes(bridgeIni, cJXString("RoadBridgeExemplars"), 0x1000, 1);
    for (const cVQMNetworkBridgeTypeInfo& design : info.mBridgeTypes)
        CheckDesign(design);
    info.LoadPlacementParams(kPlacementKey.instance);
    const auto& params = info.mPlacementParams;
    // Rotations must match the piece IDs one for one. Only a placement exemplar that carries
    // 0xE974EAA5 may leave the two lists with different lengths.
    FuzzRequire(params.mTunnelPieceRotations.size() == params.mTunnelPieceIDs.size() ||
                placement.HasProperty(0xE974EAA5));
    info.LoadSupports(kSupportKey.group);
    for (const auto& [id, structure] : info.mSupports)
    {
        // Corners are stored flat, two to a segment, so an odd count would mean half a segment.
        FuzzRequire(structure.mSideSegments.size() % 2 == 0);
        for (uint32 corner : structure.mSideSegments)
            FuzzRequire(corner <= 4);
        FuzzRequire(structure.mOutline.empty() || structure.mOutline.size() == 32);
    }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    // The first byte selects the path, so an empty input has nothing to select with.
    if (size == 0)
        return 0;
    cListingResourceManager resources;
    cFakeExemplar bridge(kBridgeKey), placement(kPlacementKey), support(kSupportKey);
    resources.mObjects[kBridgeKey] = &bridge;
    resources.mObjects[kPlacementKey] = &placement;
    resources.mObjects[kSupportKey] = &support;
    // The readers look exemplars up through this global, so it has to be set, with all three keys
    // listed, before either of them runs. On the ini path the placement and support exemplars stay
    // empty.
    WL::spRM = &resources;
    if (data[0] % 2 == 0)
        ReadIni(data + 1, size - 1, bridge.mProperties);
    else
        ReadExemplars(data + 1, size - 1, bridge.mProperties, placement.mProperties, support.mProperties);
    // The manager is a local, so the global must be cleared before returning or it would point at
    // a destroyed object.
    WL::spRM = nullptr;
    return 0;
}
} // namespace fuzz_nettypedata

QM_FUZZ_ENTRY(nettypedata)
