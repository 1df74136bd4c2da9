// Arbitrary bytes read as a network piece's record, as a model piece's,
// as a bridge piece's and as a tunnel mouth's, the occupant record included,
// through the game save stream, then saved and loaded again (see
// FuzzSavedRecord.h). A mouth's reference to its other end may name either
// mouth of a linked pair whose saved class records the segment holds.
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkBridgeOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupantWithPreBuiltModel.h"
#include "VQMNetworks/Pieces/cVQMNetworkTunnelOccupant.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace fuzz_netpiece
{
namespace
{
// A loaded piece waits for its Init and keeps none of the bits that never
// outlive a save; its first corner and its parts are opaque.
void CheckPiece(const cVQMNetworkOccupant& piece)
{
    FuzzRequire(!piece.IsInitialized());
    FuzzRequire(!(piece.NetworkFlags() &
                  (kNetworkFlagPathConnectionsValid | kNetworkFlagTranslucent | kNetworkFlagLightingValid)));
    FuzzRequire(piece.GetCorner(0).color[3] == 255);
    for (const auto& part : piece.GetAddOnParts())
        for (const auto& vertex : part.vertices)
            FuzzRequire(vertex.color[3] == 255);
}

// Loading places no shadow decal and builds no model.
void CheckModelPiece(const cVQMNetworkOccupantWithPreBuiltModel& piece)
{
    CheckPiece(piece);
    FuzzRequire(piece.GetShadowDecal(0) == cVQMNetworkOccupantWithPreBuiltModel::kNoDecal);
    FuzzRequire(piece.GetShadowDecal(1) == cVQMNetworkOccupantWithPreBuiltModel::kNoDecal);
}

// A loaded bridge piece has no model for its effects yet.
void CheckBridgePiece(const cVQMNetworkBridgeOccupant& piece)
{
    CheckModelPiece(piece);
    FuzzRequire(piece.GetEffects().GetModel() == nullptr);
}

// A loaded mouth is unlinked or linked to a tunnel mouth.
void CheckTunnelMouth(const cVQMNetworkTunnelOccupant& mouth)
{
    CheckModelPiece(mouth);
    cIVQMNetworkOccupant* other = const_cast<cVQMNetworkTunnelOccupant&>(mouth).GetOtherEndOccupant();
    cJXAutoRefCount<cIVQMNetworkTunnelOccupant> otherMouth;
    FuzzRequire(!other ||
                other->QueryInterface(cIVQMNetworkTunnelOccupant::kIID, otherMouth.AsPPVoidParam()));
}

// Every mouth the class registry made, so that the links of mouths that were
// never placed, which Shutdown keeps, can be parted after each input.
std::vector<cJXAutoRefCount<cVQMNetworkTunnelOccupant>> sMadeMouths;

cIHBUnknown* MakeFuzzedMouth()
{
    auto* mouth = new cVQMNetworkTunnelOccupant;
    sMadeMouths.emplace_back(mouth);
    return static_cast<cIVQMNetworkOccupant*>(mouth);
}

void RegisterMouthClass()
{
    class cMouthDirector : public cJXCOMDllDirector
    {
    public:
        cMouthDirector() { AddCls(cVQMNetworkTunnelOccupant::kCLSID, &MakeFuzzedMouth); }
        uint32 GetDirectorID() const override { return 0x7E5B0D71; }
    };
    // Kept for the process, as the registry keeps using it.
    static cMouthDirector* sDirector = new cMouthDirector();
    JXGetCOMDllDirector()->AddDirector(sDirector);
}

// The serializer's index and the mouths' class record of a saved linked pair.
struct tSavedMouthPair
{
    std::string mIndex;
    std::string mMouths;
};

constexpr cHBPersistResourceKey kMouthHolderKey{0x7E5A0013, 0, 0};

tSavedMouthPair SaveLinkedMouthPair()
{
    cFuzzTempFile file;
    const std::string& path = file.Write(nullptr, 0);
    std::remove(path.c_str());
    cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment);
    segment->Init();
    segment->SetPath(cJXString(path.c_str()));
    FuzzRequire(segment->Open(false, true));
    cJXAutoRefCount<cVQMNetworkTunnelOccupant> entrance(new cVQMNetworkTunnelOccupant);
    cJXAutoRefCount<cVQMNetworkTunnelOccupant> exit(new cVQMNetworkTunnelOccupant);
    entrance->SetOtherEndOccupant(exit);
    exit->SetOtherEndOccupant(entrance);
    cIVQMDBSegmentOStream* out = nullptr;
    FuzzRequire(segment->OpenOStream(kMouthHolderKey, &out, true));
    FuzzRequire(VQMWriteHBSerializable(*out, static_cast<cIVQMNetworkOccupant*>(entrance.operator->())));
    FuzzRequire(segment->CloseOStream(out));
    out->Release();
    FuzzRequire(segment->Close());
    entrance->SetOtherEndOccupant(nullptr);
    exit->SetOtherEndOccupant(nullptr);

    FuzzRequire(segment->Open(true, false));
    tSavedMouthPair pair{nFuzzSavedRecord::RecordBytes(*segment, cVQMCOMSerializer::kIndexKey),
                         nFuzzSavedRecord::RecordBytes(
                             *segment, cVQMCOMSerializer::ClassKey(cVQMNetworkTunnelOccupant::kCLSID))};
    segment->Close();
    std::remove(path.c_str());
    return pair;
}

bool PutRecord(cVQMDBSegment& segment, const cHBPersistResourceKey& key, std::string bytes)
{
    return segment.WriteRecord(key, bytes.data(), uint32(bytes.size()));
}

void LoadSaveLoadTunnelMouth(cVQMDBSegment& segment)
{
    static const tSavedMouthPair pair = (RegisterMouthClass(), SaveLinkedMouthPair());
    FuzzRequire(
        PutRecord(segment, cVQMCOMSerializer::kIndexKey, pair.mIndex) &&
        PutRecord(segment, cVQMCOMSerializer::ClassKey(cVQMNetworkTunnelOccupant::kCLSID), pair.mMouths));
    FuzzRequire(segment.LoadClassObjects(cVQMCOMSerializer::kCurrentSaveVersion));
    nFuzzSavedRecord::LoadSaveLoad<cVQMNetworkTunnelOccupant, &CheckTunnelMouth>(segment);
    for (const auto& mouth : sMadeMouths)
        mouth->SetOtherEndOccupant(nullptr);
    sMadeMouths.clear();
}

const nFuzzSavedRecord::Loader kNetworkPieceRecords[] = {
    {"network piece", &nFuzzSavedRecord::LoadSaveLoad<cVQMNetworkOccupant, &CheckPiece>},
    {"model network piece",
     &nFuzzSavedRecord::LoadSaveLoad<cVQMNetworkOccupantWithPreBuiltModel, &CheckModelPiece>},
    {"bridge network piece", &nFuzzSavedRecord::LoadSaveLoad<cVQMNetworkBridgeOccupant, &CheckBridgePiece>},
    {"tunnel mouth", &LoadSaveLoadTunnelMouth},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kNetworkPieceRecords);
    return 0;
}
} // namespace fuzz_netpiece

QM_FUZZ_ENTRY(netpiece)
