/*
 * Implements a subway cell on top of the shared underground piece and gives its trains their
 * paths. GetPathInfo builds the geometry if needed, derives a four-corner surface from it, loads a
 * path template, places a copy and lays each path's points on that surface. The result is cached,
 * so later calls skip all of this. The surface is not saved with the piece but worked out again
 * when paths are next built.
 */
#include "VQMNetworks/Underground/cVQMSubwayOccupant.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Occupants/VQMOccupantAllocation.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Underground/cVQMUndergroundTemplateSet.h"

namespace
{
const VQMOccupantAllocation sSubwayPieceAllocation{sizeof(cVQMSubwayOccupant)};

constexpr cVQMUndergroundTemplateSet::tProfile kSubwayProfile = {4.197f, 1.741f, 2.971f, 2.612f, 4.528f,
                                                                 1.033f, 5.935f, 2.769f, 2.463f, 5.231f,
                                                                 6.967f, 5.749f, 3.449f, 2.251f};

// Walls, trench, straight, zipper middle, zipper end top and bottom,
// diagonal; a subway body looks the same distressed or burst.
constexpr std::array<uint32, cVQMUndergroundOccupant::kTextureEntryCount> kSubwayTextures = {
    0x095A8D70, 0xE95A8D8D, 0xE953F219, 0xE953F219, 0xE953F219, 0x8A11CE6F,
    0x8A11CE6F, 0x8A11CE6F, 0xAA1B0446, 0xAA1B0446, 0xAA1B0446, 0x6A1B0358,
    0x6A1B0358, 0x6A1B0358, 0xA961018A, 0xA961018A, 0xA961018A};

// Subway path templates without an override sit at the piece ID with these bits.
constexpr uint32 kSubwayPathInstanceBits = 0x06000000;
// Trains run half a metre under the path surface.
constexpr float kSubwayPathDrop = 0.5f;
constexpr float kSubwayCellWidth = 16.0f;
// The body vertices along the tube's top edges that carry the path surface.
constexpr int kSubwayTopEdgeVertices[4] = {4, 5, 7, 6};
// For each, the vertex at the foot below it, mirrored about for an
// ordinary body.
constexpr int kSubwayFootVertices[4] = {0, 1, 11, 10};
constexpr size_t kSubwayBodyVerticesForPath = 8;

// Created when StaticInit first asks for it, then shared by all subway pieces.
cVQMUndergroundTemplateSet& SubwayTemplates()
{
    static cVQMUndergroundTemplateSet templates(kSubwayProfile, true);
    return templates;
}
} // namespace

cVQMUndergroundOccupant::tCustomGeometryInfo cVQMSubwayOccupant::sCustomGeometryInfo;
bool cVQMSubwayOccupant::sbSubwaysInited = false;

cVQMSubwayOccupant::cVQMSubwayOccupant() = default;

cVQMSubwayOccupant::~cVQMSubwayOccupant() = default;

void* cVQMSubwayOccupant::operator new(std::size_t size)
{
    return sSubwayPieceAllocation.Allocate(size);
}

void cVQMSubwayOccupant::operator delete(void* memory)
{
    VQMOccupantAllocation::Free(memory);
}

bool cVQMSubwayOccupant::StaticInit()
{
    if (sbSubwaysInited)
        return false;
    // The textures are assigned after FillInfo, so the subway's own table is what remains in the
    // record.
    SubwayTemplates().FillInfo(sCustomGeometryInfo);
    sCustomGeometryInfo.textures = kSubwayTextures;
    sbSubwaysInited = true;
    return true;
}

bool cVQMSubwayOccupant::QueryInterface(uint32 iid, void** out)
{
    // Here the kind's ID yields the cVQMUndergroundOccupant side, whereas a pipe answers its own
    // ID with cIVQMPipeOccupant.
    if (iid != kKindIID)
        return cVQMUndergroundOccupant::QueryInterface(iid, out);
    *out = static_cast<cVQMUndergroundOccupant*>(this);
    AddRef();
    return true;
}

bool cVQMSubwayOccupant::Init()
{
    StaticInit();
    if (!IsInitialized())
        cVQMUndergroundOccupant::Init();
    return true;
}

bool cVQMSubwayOccupant::Init(const float (*corners)[3])
{
    // Must come before the base call, which receives a pointer to the record filled here.
    StaticInit();
    if (!IsInitialized())
        cVQMUndergroundOccupant::Init(corners, kKindIID, &sCustomGeometryInfo);
    return true;
}

cIVQMPathInfo* cVQMSubwayOccupant::GetPathInfo()
{
    if (cIVQMPathInfo* existing = CachedPathInfo())
        return existing;
    // InitPathBottomQuad reads the body and trench vertices, so they have to exist first.
    if (!IsGeometryBuilt())
        CreateGeometry(false);
    // Done before the template lookup, so the quad is filled even if no template is found and null
    // is returned.
    InitPathBottomQuad();
    // An override ID is used as it stands. Otherwise the bits are added to the piece ID: 0x1200
    // becomes 0x06001200.
    const uint32 overrideId = GetPathIDOverride();
    const cHBPersistResourceKey key(cIVQMPathInfo::kResourceType, kPathOverrideGroup,
                                    overrideId != 0 ? overrideId : PieceId() | kSubwayPathInstanceBits);
    cJXAutoRefCount<cIVQMPathInfo> pattern;
    // Nothing is cached on failure, so a later call tries the lookup again.
    if (!WL::spRM || !WL::spRM->GetResource(key, cIVQMPathInfo::kIID, pattern.AsPPVoidParam(), 0, nullptr) ||
        !pattern)
        return nullptr;
    // The tube's paths follow its bottom quad, not the template's heights.
    pattern->SetUseElevationFlag(false);
    cJXAutoRefCount<cIVQMPathInfo> placed = AdoptedPathInfo(pattern->CreateTransformedCopy(this));
    pattern = nullptr;
    if (!placed)
        return nullptr;
    // Works on the placed copy, so the template's own points stay unchanged.
    for (auto& [pathKey, path] : placed->GetPathMap())
        LayOnBottomQuad(path);
    return KeepPathInfo(placed);
}

// Measures the length again because new heights change the distances. The previous point already
// has its new height when it is subtracted: a step of 3 across and 4 up adds 5. An empty path gets
// length 0.
void cVQMSubwayOccupant::LayOnBottomQuad(cIVQMPathInfo::tPath& path)
{
    path.mLength = 0.0f;
    for (size_t k = 0; k < path.mPoints.size(); ++k)
    {
        cQ3DVector3& point = path.mPoints[k];
        point.y = GetAltitude(point.x, point.z);
        if (k > 0)
            path.mLength += (point - path.mPoints[k - 1]).GetLength();
    }
}

// Fills the corners in the order GetAltitude expects: 0 at the origin, 1 along z, 2 opposite and 3
// along x. Only straight pieces take them from the body; other shapes use the trench.
void cVQMSubwayOccupant::InitPathBottomQuad()
{
    const uint32 pieceId = PieceId();
    const std::vector<sVF_V3F_C4UB_T2F>& body = GetBodyList(0);
    if ((pieceId != kPieceStraight && pieceId != kPieceStraightCap) ||
        body.size() < kSubwayBodyVerticesForPath)
    {
        const std::vector<sVF_V3F_C4UB_T2F>& trench = GetTrenchList();
        // Corners that the trench lacks come from the piece itself: with three trench vertices,
        // slot 3 gets GetCorner(3).
        for (size_t k = 0; k < mBottomQuad.size(); ++k)
            mBottomQuad[k] = k < trench.size() ? trench[k] : GetCorner(int(k));
        return;
    }
    const int rotation = GetRotation() & 3;
    const bool mirrored = GetBuiltZipperType() == kZipperNone;
    for (int k = 0; k < 4; ++k)
    {
        // A copy, so lowering it leaves the drawn body alone. With the top at 12 and the foot at
        // 10, the height becomes 12 - 2 * 2 = 8.
        sVF_V3F_C4UB_T2F vertex = body[size_t(kSubwayTopEdgeVertices[k])];
        // An ordinary tube's paths run as far below its foot as its top
        // stands above it; zipper bodies are already at the bottom.
        if (mirrored)
            vertex.y -= 2 * (vertex.y - body[size_t(kSubwayFootVertices[k])].y);
        // Undoes the piece's rotation, so that slots follow fixed directions. At rotation 1,
        // vertices 0, 1, 2, 3 go to slots 3, 0, 1, 2. Adding 4 keeps the left side of the
        // remainder positive.
        mBottomQuad[size_t((4 + k - rotation) % 4)] = vertex;
    }
}

// Splits the cell into two triangles along the line from corner 0 to corner 2 and interpolates
// within one of them. With corner heights 10, 12, 14, 10, a point at dx 4, dz 8 gives 10 + (4 * 2
// + 8 * 2) / 16 = 11.5, and 11 after the drop. The quad must have been filled by
// InitPathBottomQuad.
float cVQMSubwayOccupant::GetAltitude(float x, float z)
{
    const float dx = x - mBottomQuad[0].x, dz = z - mBottomQuad[0].z;
    const float y0 = mBottomQuad[0].y, y1 = mBottomQuad[1].y, y2 = mBottomQuad[2].y, y3 = mBottomQuad[3].y;
    const float y = dz >= dx ? y0 + (dx * (y2 - y1) + dz * (y1 - y0)) / kSubwayCellWidth
                             : y0 + (dx * (y3 - y0) + dz * (y2 - y3)) / kSubwayCellWidth;
    return y - kSubwayPathDrop;
}

cVQMUndergroundOccupant::tCustomGeometryInfo* cVQMSubwayOccupant::GetCustomGeometryInfo()
{
    StaticInit();
    return &sCustomGeometryInfo;
}

cVQMSubwayOccupant::eNetworkType cVQMSubwayOccupant::GetNetworkType() const
{
    return cIVQMNetworkManager::kSubway;
}

uint32 cVQMSubwayOccupant::GetModelInstanceOffset() const
{
    return kModelInstanceOffset;
}

uint32 cVQMSubwayOccupant::GetSortValue(uint32& out) const
{
    return SortValueOr(out, kKindIID);
}

// The subway has no fields of its own to save, only its version ahead of the base record.
bool cVQMSubwayOccupant::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kSubwayRecordVersion);
    return cVQMUndergroundOccupant::Write(stream) && !stream.GetError();
}

bool cVQMSubwayOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // The version is checked before the base reads, so a record of another version changes nothing
    // in the piece.
    if (!stream.GetUint16(version) || version != kSubwayRecordVersion ||
        !cVQMUndergroundOccupant::Read(stream))
        return false;
    MarkRedrawPending();
    return !stream.GetError();
}

uint32 cVQMSubwayOccupant::GetHBCLSID() const
{
    return kCLSID;
}

cIHBUnknown* ZADID_CreatecVQMSubwayOccupant()
{
    return static_cast<cIVQMNetworkOccupant*>(new cVQMSubwayOccupant());
}
