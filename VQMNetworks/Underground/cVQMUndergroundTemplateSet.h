#pragma once
#include "VQMNetworks/Underground/cVQMUndergroundOccupant.h"

#include <array>

// The cross-section templates of one kind of underground piece, made from
// the kind's measures; the shapes are alike for every kind. Positions are
// in metres in the piece's frame: cell centre at the origin, x across, y
// up, z along.
class cVQMUndergroundTemplateSet
{
public:
    struct tProfile
    {
        // The straight cross-section: foot and shoulder half-widths, height.
        float w1, w2, h;
        // The straight cap's end face.
        float q, r;
        // The diagonal templates.
        float a, b, c, d, e, f;
        // The diagonal cap's end face.
        float g, k, m;
    };

    cVQMUndergroundTemplateSet(const tProfile& profile, bool zippers);
    cVQMUndergroundTemplateSet(const cVQMUndergroundTemplateSet&) = delete;
    cVQMUndergroundTemplateSet& operator=(const cVQMUndergroundTemplateSet&) = delete;

    // Points the info at these templates and computes its diagonal
    // percentages; the texture table is left as it is.
    void FillInfo(cVQMUndergroundOccupant::tCustomGeometryInfo& info);

private:
    using tVertex = sVF_V3F_C4UB_T2F;

    std::array<tVertex, 12> mStraightPiece = {};
    std::array<tVertex, 12> mStraightZipperTop = {};
    std::array<tVertex, 12> mStraightZipperBottom = {};
    std::array<tVertex, 12> mStraightCapTop = {};
    std::array<tVertex, 6> mStraightCapEnd = {};
    std::array<tVertex, 21> mDiagonalPiece = {};
    std::array<tVertex, 11> mDiagonalCapTop = {};
    std::array<tVertex, 6> mDiagonalCapEnd = {};
    std::array<float, 5> mDiagonalPercentages = {};
    std::array<float, 5> mDiagonalCapPercentages = {};
    bool mbZippers;
};
