/*
 * Turns an intersection rule into labelled text so that tests can compare two rules as strings and
 * see in a failure which field differs.
 */
#pragma once
#include "VQMNetworks/Rules/cIntRule.h"

#include <map>
#include <sstream>
#include <string>

// Every field of a rule as text, hash maps in key order, so that two rules
// compare equal exactly when all their fields do and a difference shows.
inline std::string DescribeIntRule(const nVQMNetworks::cIntRule& rule)
{
    // Small integer fields go through int() below, since a uint8 or int8 would be streamed as a
    // character and a value of 0 would put an unreadable byte into the text.
    std::ostringstream out;
    out << "id " << rule.mID << " steps " << rule.mFirstStepOffset << ',' << rule.mLastStepOffset << " box "
        << rule.mMinX << ',' << rule.mMinZ << ',' << rule.mMaxX << ',' << rule.mMaxZ << "\npieces";
    for (const auto& piece : rule.mPieces)
        out << ' ' << piece.mID << '/' << int(piece.mRotation) << '/' << int(piece.mFlip) << '@' << piece.mX
            << ',' << piece.mZ;
    out << "\nplacement";
    // Cell and piece lists are written in stored order, so two rules holding the same cells in a
    // different order count as different.
    for (const auto& cell : rule.mPlacementCells)
        out << ' ' << cell.x << ',' << cell.z;
    out << "\nowned";
    for (const auto& cell : rule.mOwnedCells)
        out << ' ' << cell.x << ',' << cell.z;
    out << "\ncheck";
    for (const auto& cell : rule.mCheckCells)
        out << ' ' << cell.mX << ',' << cell.mZ << cell.mTag;
    out << "\ntypes";
    // The hash map's own order may differ between equal maps, so it is copied into a sorted map
    // first. Switching to std::hex lasts until std::dec, which therefore has to come back before
    // the next decimal number.
    for (const auto& [tag, type] : std::map(rule.mCheckTypes.begin(), rule.mCheckTypes.end()))
        out << ' ' << tag << ':' << int(type.mTypes[0]) << '/' << std::hex << type.mEdges[0] << '/'
            << type.mMasks[0] << ',' << std::dec << int(type.mTypes[1]) << '/' << std::hex << type.mEdges[1]
            << '/' << type.mMasks[1] << std::dec << '/' << type.mbMultiOK << type.mbOwned << type.mbOptional;
    out << "\nreplace " << rule.mbReplacement << ' ' << rule.mReplaceOffsetX << ',' << rule.mReplaceOffsetZ
        << " queries " << rule.mConvertQueryID << ',' << rule.mPlaceQueryID << " effect "
        << rule.mPreviewEffect.ToChar() << " handle " << rule.mHandleOffsetX << ',' << rule.mHandleOffsetZ
        << "\nconstraints " << rule.mConstraintWidth << '@' << rule.mConstraintOriginX << ','
        << rule.mConstraintOriginZ << ':';
    // The codes are run together without a separator, which stays unambiguous as long as each is a
    // single digit.
    for (uint8 code : rule.mConstraintMap)
        out << int(code);
    out << "\ncost " << rule.mCost << " tiles " << rule.mTileMapWidth << ':';
    for (uint8 key : rule.mTileMap)
        out << ' ' << int(key);
    out << "\nbases " << rule.mAutoTileBase << ',' << rule.mAutoPathBase << " defs";
    // Sorted by key for the same reason as the check types. The key is the number that the tile
    // map holds for a cell.
    for (const auto& [key, tile] : std::map(rule.mTileDefs.begin(), rule.mTileDefs.end()))
        out << ' ' << int(key) << '=' << tile.mTileOffset << '/' << int(tile.mRotationFlip) << '/'
            << int(tile.mbPlacementOnly);
    out << "\nmask " << rule.mNetworkTypeMask << " oneway " << int(rule.mOneWayDir) << " auto "
        << rule.mbAutoPlace << " rings " << rule.mPrevRotation << ',' << rule.mNextRotation << ','
        << rule.mPrevType << ',' << rule.mNextType << '\n';
    return out.str();
}
