/*
 * Builds the support geometry of a raised piece and adds it to that piece as textured triangles.
 * AddSupportStructures turns the description's corner pairs into cell corners for the piece's
 * rotation and flip and passes the segments on one by one; a shared tSupportInstance carries
 * corners and ground heights between the steps. A raised segment may get a lip and, for short
 * supports, a wall down to the ground, while tall supports get one pylon after the segments. Deck
 * heights come from the cell record, except at the pylon's top, which asks the piece itself.
 */
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMNetworks/Pieces/cVQMNetworkSupportStructInfo.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <algorithm>
#include <utility>

// The generated geometry that shows how a raised piece is held up: lips
// along its open sides, retaining walls down to the ground under a low piece
// and a square pylon under a tall one, all added to the piece as triangles.

namespace
{
constexpr int kSupportCentreCorner = 4;
constexpr int kShortSupports = 1;
constexpr int kTallSupports = 2;

// Description corner to cell corner, by rotation; the centre stays.
constexpr uint8 kQuadVertMap[4][5] = {{0, 1, 2, 3, 4}, {3, 0, 1, 2, 4}, {2, 3, 0, 1, 4}, {1, 2, 3, 0, 4}};
// At rotation 1, description corner 0 becomes cell corner 3 on a plain piece and 0 on a flipped
// one.
constexpr uint8 kFlippedQuadVertMap[4][5] = {
    {3, 2, 1, 0, 4}, {0, 3, 2, 1, 4}, {1, 0, 3, 2, 4}, {2, 1, 0, 3, 4}};

// Both windings of the quad's two triangles, so it shows from either side.
constexpr uint32 kSideLipTriIndices[4][3] = {{0, 2, 1}, {1, 2, 3}, {0, 1, 2}, {1, 3, 2}};
constexpr uint32 kWallTriIndices[4][3] = {{0, 2, 1}, {1, 2, 3}, {0, 1, 2}, {1, 3, 2}};
constexpr uint32 columnTriangleIndices[3] = {0, 1, 2};
constexpr uint32 oppColumnTriangleIndices[3] = {0, 2, 1};

constexpr uint32 kLipTexture = 0x00BB0200;
constexpr uint32 kWallTexture = 0x00BB0000;
constexpr uint32 kColumnSideTexture = 0x08080000;
constexpr uint32 kColumnCapTexture = 0x0912220E;

constexpr float kLipAboveDeck = 1.5f;
constexpr float kLipBelowDeck = 3.0f;
// A segment no higher than this above the ground needs no support.
constexpr float kUnsupportedRise = 0.01f;
constexpr float kConnectedEdgeWallDepth = 0.01f;
constexpr float kPylonBelowDeck = 1.3f;
constexpr float kTextureRepeatMetres = 16.0f;
constexpr float kNoGroundYet = 3.4028235e38f;
// Four corners with an x and a z offset each; the outline holds one such block per rotation, 32
// floats in all.
constexpr size_t kPylonFloatsPerRotation = 8;
constexpr size_t kFullPylonOutlineFloats = 4 * kPylonFloatsPerRotation;

// The cell edge between two neighbouring corners; -1 for a diagonal or the
// centre.
int SharedCellEdge(int a, int b)
{
    // The centre must be ruled out first: (4 + 1) & 3 is 1, so it would pass as a neighbour of
    // corner 1. For real corners the order doesn't matter; 1 and 2 give edge 3 either way.
    if (a == kSupportCentreCorner || b == kSupportCentreCorner)
        return -1;
    if (b == ((a + 1) & 3))
        return (-a) & 3;
    if (a == ((b + 1) & 3))
        return (-b) & 3;
    return -1;
}

// Texture u runs along the segment: along x unless both ends share it.
float SegmentTextureU(const float point[3], bool alongX)
{
    // Dividing the world position, not the distance from the segment's start, lets the texture run
    // on across segments in one line; 40 metres gives 2.5.
    return (alongX ? point[0] : point[2]) / kTextureRepeatMetres;
}

void AddQuadTriangles(cIVQMNetworkOccupant* piece, const float (*positions)[3], const float (*uvs)[2],
                      const uint32 (&triangles)[4][3], uint32 texture)
{
    for (const uint32* triangle : triangles)
        piece->AddPart(positions, uvs, triangle, texture);
}
} // namespace

void cVQMNetworkTool::GetSupportCorner(const cVQMNetworkCellInfo& record, int corner, float position[3],
                                       float& ground) const
{
    if (corner < kSupportCentreCorner)
    {
        // Vertices are numbered row by row: with 65 to a row, vertex 132 is column 2 of row 2.
        const uint32 vertex = record.mVertexIndices[corner];
        position[0] = float(vertex % uint32(mVertexCountX)) * mCellSize;
        position[1] = record.mHeights[corner];
        position[2] = float(vertex / uint32(mVertexCountX)) * mCellSize;
        ground = GroundAltitude(int(vertex));
        return;
    }
    // The centre lies midway between corners 0 and 2, but its deck and ground are means of all
    // four corners: heights 270, 270, 274 and 274 give 272. The inner calls take the branch above,
    // so the recursion is one level deep.
    float first[3], opposite[3], unused = 0;
    GetSupportCorner(record, 0, first, unused);
    GetSupportCorner(record, 2, opposite, unused);
    float heights = 0, grounds = 0;
    for (int k = 0; k < 4; ++k)
    {
        heights += record.mHeights[k];
        grounds += GroundAltitude(int(record.mVertexIndices[k]));
    }
    position[0] = (first[0] + opposite[0]) / 2;
    position[1] = heights / 4;
    position[2] = (first[2] + opposite[2]) / 2;
    ground = grounds / 4;
}

void cVQMNetworkTool::AddSupportStructures(cIVQMNetworkOccupant* piece, cVQMNetworkCellInfo& record,
                                           const cVQMNetworkSupportStructInfo* description, int kind)
{
    if (!piece || !description)
        return;
    const bool flipped = piece->GetFlip();
    const uint8* map = (flipped ? kFlippedQuadVertMap : kQuadVertMap)[piece->GetRotation() & 3];
    tSupportInstance instance;
    instance.mpDescription = description;
    const std::vector<uint32>& segments = description->mSideSegments;
    // A last entry without a partner is ignored. Indices above 4 are skipped because a map row has
    // just five entries.
    for (size_t entry = 0; entry + 1 < segments.size(); entry += 2)
    {
        uint32 from = segments[entry];
        uint32 to = segments[entry + 1];
        if (from > kSupportCentreCorner || to > kSupportCentreCorner)
            continue;
        // A mirrored piece walks its segments backwards to keep their facing.
        if (flipped)
            std::swap(from, to);
        instance.mCorners[0] = map[from];
        instance.mCorners[1] = map[to];
        AddSupportSegment(piece, instance, record, kind);
    }
    if (kind == kTallSupports)
        AddSupportPylon(piece, instance, record);
}

void cVQMNetworkTool::AddSupportSegment(cIVQMNetworkOccupant* piece, tSupportInstance& instance,
                                        const cVQMNetworkCellInfo& record, int kind)
{
    float from[3], to[3];
    GetSupportCorner(record, instance.mCorners[0], from, instance.mGroundAltitudes[0]);
    GetSupportCorner(record, instance.mCorners[1], to, instance.mGroundAltitudes[1]);
    // One raised end is enough to keep the segment. The two calls above also store the ground
    // altitudes that AddRetainingWall reads later, so they must come first.
    if (from[1] - instance.mGroundAltitudes[0] <= kUnsupportedRise &&
        to[1] - instance.mGroundAltitudes[1] <= kUnsupportedRise)
        return;
    // Along an edge where the road goes on, the neighbour's deck meets this
    // one: no lip, and the wall reaches up to the deck.
    const int edge = SharedCellEdge(instance.mCorners[0], instance.mCorners[1]);
    // A segment through the inside of the cell has edge -1; the first test keeps that out of the
    // edge lookup, and the segment gets its lip.
    const bool connected =
        edge >= 0 &&
        record.mEdges[GetFirstNetworkTypeFromFlags(record.mNetworkFlags)].HasConnectionOnEdge(edge);
    if (!connected)
        AddNetworkSideLip(piece, from, to);
    // Beside a lip the wall begins 3 metres below the deck, right where the lip ends, so the two
    // meet without overlapping.
    if (kind == kShortSupports)
        AddRetainingWall(piece, instance, from, to, connected ? kConnectedEdgeWallDepth : kLipBelowDeck);
}

void cVQMNetworkTool::AddNetworkSideLip(cIVQMNetworkOccupant* piece, const float p1[3], const float p2[3])
{
    const bool alongX = p1[0] != p2[0];
    // The index tables expect this order: both upper points, then both lower ones, p1 first. A
    // deck at 270 gives a lip from 271.5 down to 267.
    const float positions[4][3] = {{p1[0], p1[1] + kLipAboveDeck, p1[2]},
                                   {p2[0], p2[1] + kLipAboveDeck, p2[2]},
                                   {p1[0], p1[1] - kLipBelowDeck, p1[2]},
                                   {p2[0], p2[1] - kLipBelowDeck, p2[2]}};
    const float uvs[4][2] = {{SegmentTextureU(p1, alongX), 0},
                             {SegmentTextureU(p2, alongX), 0},
                             {SegmentTextureU(p1, alongX), 1},
                             {SegmentTextureU(p2, alongX), 1}};
    AddQuadTriangles(piece, positions, uvs, kSideLipTriIndices, kLipTexture);
}

void cVQMNetworkTool::AddRetainingWall(cIVQMNetworkOccupant* piece, tSupportInstance& instance,
                                       const float p1[3], const float p2[3], float depth)
{
    const bool alongX = p1[0] != p2[0];
    const float positions[4][3] = {{p1[0], p1[1] - depth, p1[2]},
                                   {p2[0], p2[1] - depth, p2[2]},
                                   {p1[0], instance.mGroundAltitudes[0], p1[2]},
                                   {p2[0], instance.mGroundAltitudes[1], p2[2]}};
    float uvs[4][2];
    for (int k = 0; k < 4; ++k)
    {
        // Both directions use the 16 metre repeat, so the pattern keeps its scale on a high wall;
        // on the lip v simply runs from 0 to 1.
        uvs[k][0] = SegmentTextureU(positions[k], alongX);
        uvs[k][1] = positions[k][1] / kTextureRepeatMetres;
    }
    AddQuadTriangles(piece, positions, uvs, kWallTriIndices, kWallTexture);
}

void cVQMNetworkTool::AddSupportPylon(cIVQMNetworkOccupant* piece, tSupportInstance& instance,
                                      cVQMNetworkCellInfo& record)
{
    // An outline of another length gives no pylon, which keeps the rotation offset below inside
    // the vector.
    if (!instance.mpDescription || instance.mpDescription->mOutline.size() != kFullPylonOutlineFloats)
        return;
    const float centreX = (float(record.mX) + 0.5f) * mCellSize;
    const float centreZ = (float(record.mZ) + 0.5f) * mCellSize;
    float ground = kNoGroundYet;
    // The bottom is flat, so it takes the lowest of the four corners; a higher one would leave the
    // column hanging over the low side of a slope.
    for (uint32 vertex : record.mVertexIndices)
        ground = std::min(ground, GroundAltitude(int(vertex)));

    const bool flipped = piece->GetFlip();
    // Rotation 2, for example, starts at float 16.
    const float* offsets =
        &instance.mpDescription->mOutline[(piece->GetRotation() & 3) * kPylonFloatsPerRotation];
    float top[4][3], bottom[4][3];
    for (int j = 0; j < 4; ++j)
    {
        // Negating x mirrors the outline and so reverses the order of its corners, which is why
        // the flip is passed on to choose the winding.
        const float x = centreX + (flipped ? -offsets[2 * j] : offsets[2 * j]);
        const float z = centreZ + offsets[2 * j + 1];
        top[j][0] = bottom[j][0] = x;
        top[j][2] = bottom[j][2] = z;
        // The deck is asked for at each corner's own position, so the top of the column follows a
        // sloping piece.
        top[j][1] = piece->GetAltitude(x, z) - kPylonBelowDeck;
        bottom[j][1] = ground;
    }
    AddSupportColumnToOccupant(piece, top, bottom, flipped);
}

void cVQMNetworkTool::AddSupportColumnToOccupant(cIVQMNetworkOccupant* piece, float top[4][3],
                                                 float bottom[4][3], bool flipped)
{
    // A mirrored column turns its faces the other way round.
    const uint32* winding = flipped ? oppColumnTriangleIndices : columnTriangleIndices;
    const auto addTriangle = [piece, winding](const float* a, const float* b, const float* c,
                                              const float(&uvs)[3][2], uint32 texture)
    {
        const float positions[3][3] = {{a[0], a[1], a[2]}, {b[0], b[1], b[2]}, {c[0], c[1], c[2]}};
        piece->AddPart(positions, uvs, winding, texture);
    };
    const auto v = [](const float* point) { return point[1] / kTextureRepeatMetres; };
    // Each side is cut from top k to bottom n, with n wrapping from 3 to 0. Unlike lips and walls,
    // these faces are added in one winding, not both.
    for (int k = 0; k < 4; ++k)
    {
        const int n = (k + 1) & 3;
        addTriangle(top[k], bottom[k], bottom[n], {{0, v(top[k])}, {0, v(bottom[k])}, {1, v(bottom[n])}},
                    kColumnSideTexture);
        addTriangle(top[k], bottom[n], top[n], {{0, v(top[k])}, {1, v(bottom[n])}, {1, v(top[n])}},
                    kColumnSideTexture);
    }
    // Two triangles close the top; the bottom, at ground height, gets none.
    addTriangle(top[0], top[1], top[2], {{0, 0}, {0, 1}, {1, 1}}, kColumnCapTexture);
    addTriangle(top[0], top[2], top[3], {{0, 0}, {1, 1}, {1, 0}}, kColumnCapTexture);
}
