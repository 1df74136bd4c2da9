// The underground piece's body: its height, its matrix, the hookup heights
// its neighbours meet, and the bodies generated from the kind's templates.
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Underground/cVQMUndergroundOccupant.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace
{
constexpr uint32 kUndergroundModelKeyType = 0x5AD0E817;
constexpr uint32 kUndergroundModelKeyGroup = 0xBADB57F1;
// Template vertices are centred on the cell, so x and z from -8 to 8 map to texture coordinates
// from 0 to 1.
constexpr float kUndergroundTemplateHalfWidth = 8.0f;
constexpr float kUndergroundTemplateWidth = 16.0f;
// Corners (a, d, c) of a diagonal piece's height, by flip and rotation.
constexpr int kUndergroundDiagonalHeightCorners[2][4][3] = {{{3, 1, 2}, {2, 0, 1}, {3, 1, 0}, {2, 0, 3}},
                                                            {{2, 0, 1}, {3, 1, 2}, {2, 0, 3}, {3, 1, 0}}};
// The two corners of each edge, for a straight piece's hookup height.
constexpr int kUndergroundHookupEdgeCorners[4][2] = {{0, 1}, {0, 3}, {3, 2}, {1, 2}};

bool IsUndergroundStraightKind(uint32 pieceId)
{
    return pieceId == cVQMUndergroundOccupant::kPieceStraightCap ||
           pieceId == cVQMUndergroundOccupant::kPieceStraight;
}

// The double diagonal isn't counted here. Callers that treat it as a diagonal test for it
// separately, and ComputeModelYPosition gives it the height of the remaining pieces.
bool IsUndergroundDiagonalKind(uint32 pieceId)
{
    return pieceId == cVQMUndergroundOccupant::kPieceDiagonalCap ||
           pieceId == cVQMUndergroundOccupant::kPieceDiagonalA ||
           pieceId == cVQMUndergroundOccupant::kPieceDiagonalB ||
           pieceId == cVQMUndergroundOccupant::kPieceDiagonalC;
}

// The sides a body bends at: the piece's own sides, turned half round for
// a mirrored piece where the mirror swaps them.
struct tUndergroundBodySides
{
    // One side back from the rotation, (rotation + 3) % 4, before any mirror turn.
    int s1;
    // The side opposite s1; a straight body bends at s1 and s2.
    int s2;
    // The side next to s1 that a diagonal body bends at instead of s2.
    int s3;
};

// A mirror swaps s1 and s2 at odd rotations, and s3 with its opposite at even ones. For example, a
// flipped piece at rotation 1 starts from 0, 2, 3 and gives 2, 0, 3; at rotation 0 it starts from
// 3, 1, 2 and gives 3, 1, 0.
tUndergroundBodySides UndergroundSidesOf(int rotation, bool flip)
{
    const bool oddTurn = flip && (rotation & 1);
    const bool evenTurn = flip && !(rotation & 1);
    const auto turned = [](int side, bool turn) { return turn ? (side + 2) % 4 : side; };
    return {turned((rotation + 3) % 4, oddTurn), turned((rotation + 1) % 4, oddTurn),
            turned((rotation + 2) % 4, evenTurn)};
}

// Returns the position in the list, not the vertex number, because the percentage lists run
// parallel to the index lists. A result of -1 means the vertex isn't on that edge.
int UndergroundIndexIn(const int* indices, int count, int value)
{
    for (int j = 0; j < count; ++j)
        if (indices[j] == value)
            return j;
    return -1;
}

// Column vector convention: the translation sits in the fourth column, and the bottom row is
// ignored.
cQ3DVector3 UndergroundTransformPoint(const cQ3DMatrix4& matrix, float x, float y, float z)
{
    const auto row = [&](int i)
    { return matrix.m[i][0] * x + matrix.m[i][1] * y + matrix.m[i][2] * z + matrix.m[i][3]; };
    return {row(0), row(1), row(2)};
}
} // namespace

// Picks the height by piece ID and must run before CreateTransformationMatrix, which copies
// mModelHeight into the matrix.
void cVQMUndergroundOccupant::ComputeModelYPosition()
{
    const uint32 pieceId = PieceId();
    const float depth = kPieceDepth;
    const float height = kPieceIntersectionHeight;
    const auto& t = mTerrainHeights;
    const auto cornerY = [this](int corner) { return GetCorner(corner).y; };
    if (IsUndergroundStraightKind(pieceId))
    {
        // With a depth, the lowest terrain corner counts, so the body stays that far below all
        // four. Without one, the corners are averaged: 10, 12, 14 and 16 with a height of 2 give
        // 13 + 2 = 15.
        mModelHeight = kUsePieceDepth ? *std::min_element(t.begin(), t.end()) - depth
                                      : (cornerY(0) + cornerY(1) + cornerY(2) + cornerY(3)) / 4 + height;
        return;
    }
    if (IsUndergroundDiagonalKind(pieceId))
    {
        const uint8 rotationFlip = GetRotationAndFlip();
        static constexpr int kNoCorners[3] = {0, 0, 0};
        // Bits other than flip and rotation select corner 0 three times instead of a table row,
        // and the formula below then reduces to the height at corner 0.
        const int* corners =
            (rotationFlip & ~(kRotationFlipBit | 3)) != 0
                ? kNoCorners
                : kUndergroundDiagonalHeightCorners[(rotationFlip & kRotationFlipBit) ? 1 : 0]
                                                   [rotationFlip & 3];
        const int a = corners[0], d = corners[1], c = corners[2];
        // Compares the midpoint of corners a and d with corner c and takes the lower. At rotation
        // 0 unflipped these are corners 3, 1 and 2: heights of 10, 20 and 12 give min(15, 12) =
        // 12, before the depth or height is applied.
        mModelHeight = kUsePieceDepth ? std::min((t[size_t(d)] + t[size_t(a)]) / 2, t[size_t(c)]) - depth
                                      : std::min((cornerY(d) + cornerY(a)) / 2, cornerY(c)) + height;
        return;
    }
    // Other pieces, the double diagonal among them, sit over corner 0 whether or not a depth is in
    // use.
    mModelHeight = cornerY(0) + height;
}

// Builds the matrix that generated vertices and the prebuilt model go through, and sets the
// occupant's own transform to match. Both need a current mModelHeight, and the matrix must be made
// again after each change of rotation, flip or height.
void cVQMUndergroundOccupant::CreateTransformationMatrix()
{
    // Each rotation step is a quarter turn of -90 degrees about y. At rotation 1, c is 0 and s is
    // -1, so the point (1, 0, 0) goes to (0, 0, 1).
    const float angle = float(GetRotation()) * -std::numbers::pi_v<float> / 2;
    const float c = std::cos(angle), s = std::sin(angle);
    cQ3DTransform transform;
    GetTransform(transform);
    transform.rotation = cQ3DMatrix3::Identity();
    transform.rotation[0][0] = c;
    transform.rotation[0][2] = s;
    transform.rotation[2][0] = -s;
    transform.rotation[2][2] = c;
    transform.partMask = cQ3DTransform::kRotation;
    ++transform.changeCounter;

    mPieceMatrix = IdentityMatrix();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            mPieceMatrix.m[i][j] = transform.rotation[i][j];
    // The mirror is applied after the turn, along world x. It covers the first three columns so
    // the position isn't negated, and it goes into mPieceMatrix alone: the occupant's transform
    // holds the plain rotation.
    if (GetFlip())
        for (int j = 0; j < 3; ++j)
            mPieceMatrix.m[0][j] = -mPieceMatrix.m[0][j];

    float position[3];
    GetPosition(position);
    mPieceMatrix.m[0][3] = position[0];
    mPieceMatrix.m[1][3] = mModelHeight;
    mPieceMatrix.m[2][3] = position[2];
    mPieceMatrix.m[3][3] = 1;
    transform.translation.SetValues(position[0], mModelHeight, position[2]);
    transform.partMask |= cQ3DTransform::kTranslation;
    ++transform.changeCounter;
    SetTransform(transform);
}

// Called by a neighbour while it bends its own body. Other pieces answer with their model height,
// straight ones with the height at the shared edge, and the edge is numbered from this piece's
// side.
void cVQMUndergroundOccupant::GetHookupData(float& height, bool& partial, int edge)
{
    const uint32 pieceId = PieceId();
    height = mModelHeight;
    partial = IsUndergroundDiagonalKind(pieceId) || pieceId == kPieceDoubleDiagonal;
    if (!IsUndergroundStraightKind(pieceId))
        return;
    const int* corners = kUndergroundHookupEdgeCorners[edge & 3];
    // The midpoint of the edge, not the piece's average height, is used so that straight pieces
    // can follow a slope. Edge 0 with corners at 10 and 14 and an intersection height of 2 gives
    // 14.
    height = (GetCorner(corners[0]).y + GetCorner(corners[1]).y) / 2 + kPieceIntersectionHeight;
}

// Turns a template into world-space vertices and shifts those on the two edges to meet the
// neighbours. It reads mPieceMatrix and mModelHeight, so both must be current. Without a template,
// out is left empty, and DrawBody skips an empty list.
void cVQMUndergroundOccupant::MakeCustomUndergroundPiece(bool mirrorU, bool mirrorV,
                                                         std::vector<sVF_V3F_C4UB_T2F>& out,
                                                         const tBodyTemplate& body)
{
    out.clear();
    if (!body.vertices || body.vertexCount <= 0)
        return;
    const int counts[2] = {body.edge0Count, body.edge1Count};
    const int sides[2] = {body.edge0Side, body.edge1Side};
    const int* indices[2] = {body.edge0Indices, body.edge1Indices};
    float delta[2] = {0, 0};
    bool partial[2] = {false, false};
    for (int k = 0; k < 2; ++k)
    {
        // An edge without indices or with side -1 isn't bent. Its delta stays 0, as it does where
        // no neighbour is found.
        if (counts[k] <= 0 || !indices[k] || sides[k] < 0)
            continue;
        if (cJXAutoRefCount<cVQMUndergroundOccupant> neighbour = NeighbourAcross(sides[k]))
        {
            float hookup = 0;
            // The neighbour sees the shared edge from the other side: side 1 here is side 3 there.
            neighbour->GetHookupData(hookup, partial[k], (sides[k] + 2) % 4);
            // Positive when this piece is higher than the meeting height. A model height of 20 and
            // a hookup of 17 give 3, which is later subtracted from the edge vertices.
            delta[k] = mModelHeight - hookup;
        }
    }

    // The ranges start at 0 and so include the template's origin: y values from 2 to 5 give an
    // extent of 5, not 3.
    float minY = 0, maxY = 0, minZ = 0, maxZ = 0;
    for (int i = 0; i < body.vertexCount; ++i)
    {
        minY = std::min(minY, body.vertices[i].y);
        maxY = std::max(maxY, body.vertices[i].y);
        minZ = std::min(minZ, body.vertices[i].z);
        maxZ = std::max(maxZ, body.vertices[i].z);
    }
    const float yExtent = std::fabs(maxY - minY), zExtent = std::fabs(maxZ - minZ);

    out.reserve(size_t(body.vertexCount));
    for (int i = 0; i < body.vertexCount; ++i)
    {
        const sVF_V3F_C4UB_T2F& source = body.vertices[i];
        sVF_V3F_C4UB_T2F vertex = {};
        // Only the template's position is used; its colour and texture coordinates are replaced.
        // Here x = -8 gives 0 and x = 8 gives 1.
        vertex.u = (source.x + kUndergroundTemplateHalfWidth) / kUndergroundTemplateWidth;
        if (mirrorU)
            vertex.u = 1 - vertex.u;
        // The flat end faces map their height, the rest their length.
        vertex.v = yExtent > zExtent ? (source.y - minY) / yExtent
                                     : (source.z + kUndergroundTemplateHalfWidth) / kUndergroundTemplateWidth;
        if (mirrorV)
            vertex.v = 1 - vertex.v;
        std::fill(std::begin(vertex.color), std::end(vertex.color), uint8(0xFF));
        const cQ3DVector3 position = UndergroundTransformPoint(mPieceMatrix, source.x, source.y, source.z);
        vertex.x = position.x;
        vertex.y = position.y;
        vertex.z = position.z;
        // The first edge that lists the vertex wins, so a vertex on both edges is moved once, by
        // edge 0.
        for (int k = 0; k < 2; ++k)
        {
            const int j = indices[k] ? UndergroundIndexIn(indices[k], counts[k], i) : -1;
            if (j < 0)
                continue;
            // Toward a partial hookup, each vertex moves by its own share: a delta of 3 at a
            // percentage of 0.5 lowers it by 1.5. Otherwise the whole edge moves by the full 3.
            vertex.y -= body.percentages && partial[k] ? delta[k] * body.percentages[j] : delta[k];
            break;
        }
        out.push_back(vertex);
    }
}

cJXAutoRefCount<cQ3DTextureBinding> cVQMUndergroundOccupant::BindTexture(uint32 group, uint32 instance)
{
    cJXAutoRefCount<cQ3DTextureBinding> held;
    cIQ3DTextureBindingFactory* factory = TextureBindingFactory();
    cQ3DTextureBinding* binding = nullptr;
    if (instance && factory &&
        factory->GetBinding(cHBPersistResourceKey(kTextureType, group, instance), &binding))
        held = binding;
    // The pointer filled in by the factory carries a reference of its own. It is given up here
    // once held has taken one, and also when the call failed but still set the pointer.
    if (binding)
        binding->Release();
    return held;
}

// Returns 0 when the kind has no geometry info, which BindTexture turns into a null binding.
uint32 cVQMUndergroundOccupant::TextureEntry(int entry) const
{
    return mpCustomGeometryInfo ? mpCustomGeometryInfo->textures[size_t(entry)] : 0;
}

void cVQMUndergroundOccupant::BindTrenchAndWalls()
{
    mpTrenchTexture = BindTexture(kTrenchTextureGroup, TextureEntry(kTexTrench));
    mpWallTexture = BindTexture(kTrenchTextureGroup, TextureEntry(kTexWalls));
}

// Must come before a new body is built, because BindBodyTextures leaves filled slots alone and
// would keep the old textures.
void cVQMUndergroundOccupant::ReleaseBodyBindings()
{
    for (auto& binding : mPieceTextures)
        binding = nullptr;
}

// Fills slots 0, 2 and 4, and just those still empty. A caller can therefore bind its preferred
// textures first and call again with a fallback.
void cVQMUndergroundOccupant::BindBodyTextures(int normalFirst, int distressedFirst, int burstFirst)
{
    const int entries[3] = {normalFirst, distressedFirst, burstFirst};
    for (size_t k = 0; k < 3; ++k)
        if (!mPieceTextures[2 * k])
            mPieceTextures[2 * k] = BindTexture(kBodyTextureGroup, TextureEntry(entries[k]));
}

// Fills slots 1, 3 and 5, replacing whatever they hold.
void cVQMUndergroundOccupant::BindSecondTextures(int normalSecond, int distressedSecond, int burstSecond)
{
    const int entries[3] = {normalSecond, distressedSecond, burstSecond};
    for (size_t k = 0; k < 3; ++k)
        mPieceTextures[2 * k + 1] = BindTexture(kBodyTextureGroup, TextureEntry(entries[k]));
}

void cVQMUndergroundOccupant::FetchPrebuiltModel()
{
    cJXAutoRefCount<cIQ3DResModel> model;
    // The instance is the kind's offset combined bitwise with the piece ID, so the offset must
    // leave the ID's bits clear for distinct keys.
    if (WL::spRM)
        WL::spRM->GetResource(
            {kUndergroundModelKeyType, kUndergroundModelKeyGroup, GetModelInstanceOffset() | PieceId()},
            cIQ3DResModel::kIID, model.AsPPVoidParam(), 0, nullptr);
    if (!model)
        return;
    cIQ3DModelInstance* instance = nullptr;
    if (!model->GetModelInstance(0, &instance) || !instance)
        return;
    mpPrebuiltModel = instance;
    // Drops the reference received from the call after mpPrebuiltModel has taken its own.
    instance->Release();
    mpPrebuiltModel->SetOwner(AsOccupant());
}

void cVQMUndergroundOccupant::ReleasePrebuiltModel()
{
    // The model holds its owner: parting both ways frees the pair.
    if (mpPrebuiltModel)
        mpPrebuiltModel->SetOwner(nullptr);
    mpPrebuiltModel = nullptr;
}

// Builds a top bent at the one connected side and an end face. The end gets no edge indices, so it
// keeps its template shape.
void cVQMUndergroundOccupant::BuildCapBodies(bool diagonal, int side)
{
    const tCustomGeometryInfo& info = *mpCustomGeometryInfo;
    // A cap's end face takes the first texture too.
    const int entry = diagonal ? kTexDiagonal : kTexStraight;
    // The three states of a texture lie in a row in the table: 14, 15 and 16 for a diagonal cap,
    // 2, 3 and 4 for a straight one.
    BindBodyTextures(entry, entry + 1, entry + 2);
    mPieceTextures[1] = BindTexture(kBodyTextureGroup, TextureEntry(entry));
    tBodyTemplate top;
    top.vertices = diagonal ? info.diagonalCapTopVerts : info.straightCapTopVerts;
    top.vertexCount = diagonal ? info.diagonalCapTopVertCount : info.straightCapTopVertCount;
    top.edge0Indices = diagonal ? info.diagonalCapEdge0Indices : info.straightEdge0Indices;
    top.edge0Count = diagonal ? info.diagonalCapEdgeIndexCount : info.straightEdgeIndexCount;
    top.edge0Side = side;
    top.percentages = diagonal ? info.diagonalCapEdgePercentages : info.straightEdgePercentages;
    tBodyTemplate end;
    end.vertices = diagonal ? info.diagonalCapEndVerts : info.straightCapEndVerts;
    end.vertexCount = diagonal ? info.diagonalCapEndVertCount : info.straightCapEndVertCount;
    MakeCustomUndergroundPiece(diagonal, false, mPieceA, top);
    MakeCustomUndergroundPiece(false, false, mPieceB, end);
}

// Chooses between the plain template and the zipper ones. All of them share the straight piece's
// vertex count, edge indices and percentages, so their templates must have the same vertex layout.
void cVQMUndergroundOccupant::BuildStraightBody(int rotation, bool flip)
{
    const tCustomGeometryInfo& info = *mpCustomGeometryInfo;
    const tUndergroundBodySides sides = UndergroundSidesOf(rotation, flip);
    int e0 = sides.s1, e1 = sides.s2;
    bool reversed = false;
    eZipperType zipper = GetZipperPieceType(reversed);
    // A zipper needs both of its templates; otherwise the piece is built, and recorded in
    // mBuiltZipperType, as a plain one.
    if (zipper != kZipperNone && (!info.straightZipperTopVerts || !info.straightZipperBottomVerts))
        zipper = kZipperNone;
    mBuiltZipperType = zipper;
    const sVF_V3F_C4UB_T2F* first = info.straightPieceVerts;
    const sVF_V3F_C4UB_T2F* second = nullptr;
    if (zipper == kZipperEnd)
    {
        first = info.straightZipperBottomVerts;
        second = info.straightZipperTopVerts;
        BindBodyTextures(kTexZipperEndBottom, kTexZipperEndBottom + 1, kTexZipperEndBottom + 2);
        BindSecondTextures(kTexZipperEndTop, kTexZipperEndTop + 1, kTexZipperEndTop + 2);
        // A reversed end is turned half round, 0 to 2 or 3 to 1, and keeps that rotation. The
        // matrix must follow before any vertex is generated, and the sides are swapped so each
        // index list still bends toward the right neighbour. A rebuild that starts at 2 or 1
        // doesn't turn it again.
        if (reversed && (rotation == 0 || rotation == 3))
        {
            SetRotationAndFlip(uint8(((rotation + 2) % 4) | (flip ? kRotationFlipBit : 0)));
            CreateTransformationMatrix();
            std::swap(e0, e1);
        }
    }
    else if (zipper == kZipperMiddle)
    {
        first = info.straightZipperBottomVerts;
        BindBodyTextures(kTexZipperMiddle, kTexZipperMiddle + 1, kTexZipperMiddle + 2);
    }
    // For a plain piece this binds the textures; for a zipper it fills just the slots whose own
    // texture wasn't found.
    BindBodyTextures(kTexStraight, kTexStraight + 1, kTexStraight + 2);
    tBodyTemplate body{first,
                       info.straightPieceVertCount,
                       info.straightEdge0Indices,
                       info.straightEdgeIndexCount,
                       e0,
                       info.straightEdge1Indices,
                       info.straightEdgeIndexCount,
                       e1,
                       info.straightEdgePercentages};
    MakeCustomUndergroundPiece(false, false, mPieceA, body);
    if (!second)
        return;
    body.vertices = second;
    MakeCustomUndergroundPiece(false, false, mPieceB, body);
}

// Pairs the template with two adjacent sides, unlike the opposite sides of a straight body: 3 and
// 2 at rotation 0 unflipped.
cVQMUndergroundOccupant::tBodyTemplate cVQMUndergroundOccupant::DiagonalBody(int rotation, bool flip) const
{
    const tCustomGeometryInfo& info = *mpCustomGeometryInfo;
    const tUndergroundBodySides sides = UndergroundSidesOf(rotation, flip);
    return {info.diagonalPieceVerts,
            info.diagonalPieceVertCount,
            info.diagonalEdge0Indices,
            info.diagonalEdgeIndexCount,
            sides.s1,
            info.diagonalEdge1Indices,
            info.diagonalEdgeIndexCount,
            sides.s3,
            info.diagonalEdgePercentages};
}

void cVQMUndergroundOccupant::BuildDiagonalBody(int rotation, bool flip, bool doubleDiagonal)
{
    BindBodyTextures(kTexDiagonal, kTexDiagonal + 1, kTexDiagonal + 2);
    MakeCustomUndergroundPiece(false, false, mPieceA, DiagonalBody(rotation, flip));
    if (!doubleDiagonal)
        return;
    // The second half is the first turned half round.
    const int turned = (rotation + 2) % 4;
    const uint8 flipBit = flip ? kRotationFlipBit : 0;
    SetRotationAndFlip(uint8(turned | flipBit));
    // The second half is generated through mPieceMatrix, so the matrix has to be turned before the
    // call below.
    CreateTransformationMatrix();
    BindSecondTextures(kTexDiagonal, kTexDiagonal + 1, kTexDiagonal + 2);
    MakeCustomUndergroundPiece(false, false, mPieceB, DiagonalBody(turned, flip));
    // Restores the starting rotation, for example 1 to 3 and back to 1. Without this and the
    // matrix that follows, the piece would be left, and saved, half turned.
    SetRotationAndFlip(uint8(((turned + 2) % 4) | flipBit));
    CreateTransformationMatrix();
}

// Discards the old body and builds a new one for the piece ID. It doesn't recompute mModelHeight
// or the matrix up front, so both must already agree with the rotation and flip passed in.
void cVQMUndergroundOccupant::CreateUndergroundModel(int rotation, bool flip, bool notify)
{
    mPieceA.clear();
    mPieceB.clear();
    ReleaseBodyBindings();
    ReleasePrebuiltModel();
    rotation &= 3;
    // Stored before the builders run, since a reversed zipper end may replace it with the opposite
    // rotation.
    SetRotationAndFlip(uint8((flip ? kRotationFlipBit : 0) | rotation));
    mBuiltZipperType = kZipperNone;
    const uint32 pieceId = PieceId();
    if (mpCustomGeometryInfo)
    {
        const tUndergroundBodySides sides = UndergroundSidesOf(rotation, flip);
        if (pieceId == kPieceDiagonalCap || pieceId == kPieceStraightCap)
            BuildCapBodies(pieceId == kPieceDiagonalCap, sides.s1);
        else if (pieceId == kPieceStraight)
            BuildStraightBody(rotation, flip);
        else if (IsUndergroundDiagonalKind(pieceId) || pieceId == kPieceDoubleDiagonal)
            BuildDiagonalBody(rotation, flip, pieceId == kPieceDoubleDiagonal);
    }
    // Kinds without templates end up here, as do pieces whose normal texture or vertices are
    // missing.
    if (!mPieceTextures[0] || mPieceA.empty())
        FetchPrebuiltModel();
    BindTrenchAndWalls();
    // The neighbours bend toward this piece's heights, so a change here makes their bodies stale.
    if (notify)
        ModelStateChanged(true);
    mbGeometryBuilt = true;
}
