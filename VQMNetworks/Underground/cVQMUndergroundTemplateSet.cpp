#include "VQMNetworks/Underground/cVQMUndergroundTemplateSet.h"

#include <cstddef>

namespace
{
using tUndergroundTemplateVertex = sVF_V3F_C4UB_T2F;

constexpr float kUndergroundTemplateHalfCell = 8.0f;
// Zipper tops end halfway along the far half.
constexpr float kUndergroundZipperTopShortEnd = 4.0f;
// The lowered shoulders of a zipper bottom.
constexpr float kUndergroundZipperShoulderX = 3.483f;
constexpr float kUndergroundZipperShoulderY = -3.555f;

constexpr int kUndergroundStraightEdge0Indices[6] = {1, 3, 5, 7, 9, 11};
constexpr int kUndergroundStraightEdge1Indices[6] = {0, 2, 4, 6, 8, 10};
constexpr float kUndergroundStraightEdgePercentages[6] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
constexpr int kUndergroundStraightCapHingeIndices[6] = {0, 2, 4, 6, 8, 10};
constexpr int kUndergroundDiagonalEdge0Indices[5] = {1, 3, 5, 7, 9};
constexpr int kUndergroundDiagonalEdge1Indices[5] = {20, 18, 16, 14, 12};
constexpr int kUndergroundDiagonalHingeIndices[6] = {0, 2, 4, 6, 8, 10};
constexpr int kUndergroundDiagonalCapEdge0Indices[5] = {2, 4, 6, 8, 10};
constexpr int kUndergroundDiagonalCapHingeIndices[6] = {1, 3, 5, 7, 9, 0};

constexpr tUndergroundTemplateVertex UndergroundTemplateVertex(float x, float y, float z)
{
    return {x, y, z, {0, 0, 0, 0}, 0, 0};
}

struct tUndergroundProfilePoint
{
    float x, y;
};

// Each profile point twice, at the two given distances along the piece.
template <size_t N>
void ExtrudeUndergroundProfile(std::array<tUndergroundTemplateVertex, N>& out,
                               const tUndergroundProfilePoint (&profile)[N / 2], float nearZ, float farZ)
{
    for (size_t i = 0; i < N / 2; ++i)
    {
        out[2 * i] = UndergroundTemplateVertex(profile[i].x, profile[i].y, nearZ);
        out[2 * i + 1] = UndergroundTemplateVertex(profile[i].x, profile[i].y, farZ);
    }
}
} // namespace

cVQMUndergroundTemplateSet::cVQMUndergroundTemplateSet(const tProfile& p, bool zippers) : mbZippers(zippers)
{
    const float s = kUndergroundTemplateHalfCell;
    const tUndergroundProfilePoint profile[6] = {{-s, 0},     {-p.w1, 0}, {-p.w2, p.h},
                                                 {p.w2, p.h}, {p.w1, 0},  {s, 0}};
    ExtrudeUndergroundProfile(mStraightPiece, profile, -s, s);
    ExtrudeUndergroundProfile(mStraightCapTop, profile, 0, s);
    mStraightZipperTop = mStraightPiece;
    mStraightZipperTop[5].z = kUndergroundZipperTopShortEnd;
    mStraightZipperTop[7].z = kUndergroundZipperTopShortEnd;
    tUndergroundProfilePoint lowered[6] = {profile[0],
                                           profile[1],
                                           {-kUndergroundZipperShoulderX, kUndergroundZipperShoulderY},
                                           {kUndergroundZipperShoulderX, kUndergroundZipperShoulderY},
                                           profile[4],
                                           profile[5]};
    ExtrudeUndergroundProfile(mStraightZipperBottom, lowered, -s, s);
    mStraightCapEnd = {UndergroundTemplateVertex(-p.w1, 0, 0),   UndergroundTemplateVertex(-p.q, -p.r, 0),
                       UndergroundTemplateVertex(-p.w2, p.h, 0), UndergroundTemplateVertex(p.q, -p.r, 0),
                       UndergroundTemplateVertex(p.w2, p.h, 0),  UndergroundTemplateVertex(p.w1, 0, 0)};

    mDiagonalPiece = {UndergroundTemplateVertex(0, 0, 0),       UndergroundTemplateVertex(-s, 0, s),
                      UndergroundTemplateVertex(p.a, 0, p.a),   UndergroundTemplateVertex(-p.b, 0, s),
                      UndergroundTemplateVertex(p.c, p.h, p.c), UndergroundTemplateVertex(-p.d, p.h, s),
                      UndergroundTemplateVertex(p.e, p.h, p.e), UndergroundTemplateVertex(p.d, p.h, s),
                      UndergroundTemplateVertex(p.f, 0, p.f),   UndergroundTemplateVertex(p.b, 0, s),
                      UndergroundTemplateVertex(s, 0, s),       UndergroundTemplateVertex(p.f, 0, p.f),
                      UndergroundTemplateVertex(s, 0, p.b),     UndergroundTemplateVertex(p.e, p.h, p.e),
                      UndergroundTemplateVertex(s, p.h, p.d),   UndergroundTemplateVertex(p.c, p.h, p.c),
                      UndergroundTemplateVertex(s, p.h, -p.d),  UndergroundTemplateVertex(p.a, 0, p.a),
                      UndergroundTemplateVertex(s, 0, -p.b),    UndergroundTemplateVertex(0, 0, 0),
                      UndergroundTemplateVertex(s, 0, -s)};
    mDiagonalCapTop = {UndergroundTemplateVertex(-s, 0, s),     UndergroundTemplateVertex(-p.f, 0, p.f),
                       UndergroundTemplateVertex(-p.b, 0, s),   UndergroundTemplateVertex(-p.e, p.h, p.e),
                       UndergroundTemplateVertex(-p.d, p.h, s), UndergroundTemplateVertex(-p.c, p.h, p.c),
                       UndergroundTemplateVertex(p.d, p.h, s),  UndergroundTemplateVertex(-p.a, 0, p.a),
                       UndergroundTemplateVertex(p.b, 0, s),    UndergroundTemplateVertex(0, 0, 0),
                       UndergroundTemplateVertex(s, 0, s)};
    mDiagonalCapEnd = {UndergroundTemplateVertex(-p.f, 0, p.f),   UndergroundTemplateVertex(-p.g, -p.k, p.g),
                       UndergroundTemplateVertex(-p.e, p.h, p.e), UndergroundTemplateVertex(-p.m, -p.k, p.m),
                       UndergroundTemplateVertex(-p.c, p.h, p.c), UndergroundTemplateVertex(-p.a, 0, p.a)};
}

void cVQMUndergroundTemplateSet::FillInfo(cVQMUndergroundOccupant::tCustomGeometryInfo& info)
{
    info.straightPieceVerts = mStraightPiece.data();
    info.straightZipperTopVerts = mbZippers ? mStraightZipperTop.data() : nullptr;
    info.straightZipperBottomVerts = mbZippers ? mStraightZipperBottom.data() : nullptr;
    info.straightEdge0Indices = kUndergroundStraightEdge0Indices;
    info.straightEdge1Indices = kUndergroundStraightEdge1Indices;
    info.straightEdgePercentages = kUndergroundStraightEdgePercentages;
    info.straightCapTopVerts = mStraightCapTop.data();
    info.straightCapEndVerts = mStraightCapEnd.data();
    info.straightCapHingeIndices = kUndergroundStraightCapHingeIndices;
    info.straightPieceVertCount = int(mStraightPiece.size());
    info.straightEdgeIndexCount = int(std::size(kUndergroundStraightEdge0Indices));
    info.straightCapTopVertCount = int(mStraightCapTop.size());
    info.straightCapEndVertCount = int(mStraightCapEnd.size());
    info.straightCapHingeIndexCount = int(std::size(kUndergroundStraightCapHingeIndices));

    info.diagonalPieceVerts = mDiagonalPiece.data();
    info.diagonalEdge0Indices = kUndergroundDiagonalEdge0Indices;
    info.diagonalEdge1Indices = kUndergroundDiagonalEdge1Indices;
    info.diagonalHingeIndices = kUndergroundDiagonalHingeIndices;
    info.diagonalEdgePercentages = mDiagonalPercentages.data();
    info.diagonalCapTopVerts = mDiagonalCapTop.data();
    info.diagonalCapEndVerts = mDiagonalCapEnd.data();
    info.diagonalCapEdge0Indices = kUndergroundDiagonalCapEdge0Indices;
    info.diagonalCapHingeIndices = kUndergroundDiagonalCapHingeIndices;
    info.diagonalCapEdgePercentages = mDiagonalCapPercentages.data();
    info.diagonalPieceVertCount = int(mDiagonalPiece.size());
    info.diagonalEdgeIndexCount = int(std::size(kUndergroundDiagonalEdge0Indices));
    info.diagonalCapTopVertCount = int(mDiagonalCapTop.size());
    info.diagonalCapEndVertCount = int(mDiagonalCapEnd.size());
    info.diagonalCapEdgeIndexCount = int(std::size(kUndergroundDiagonalCapEdge0Indices));
    info.diagonalCapHingeIndexCount = int(std::size(kUndergroundDiagonalCapHingeIndices));
    cVQMUndergroundOccupant::ComputeDiagonalPercentages(info);
}
