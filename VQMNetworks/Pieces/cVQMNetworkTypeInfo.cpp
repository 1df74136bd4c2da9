/*
 * Loads the data that describes a network type: tile rules, bridge types, supports and placement
 * parameters, taken from ini sections and resource exemplars. Ini sections are walked by
 * EnumEntries, which calls a static Add method for each entry. Evaluators, bridge types, supports
 * and parameters belong to the object, whereas the conflict and pattern rules are static and
 * shared by all objects. Placement angles are turned into radians on reading, and the rises
 * derived from them are recomputed after each load.
 */
#include "VQMNetworks/Pieces/cVQMNetworkTypeInfo.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/JXDelimitedText.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkDataProperties.h"
#include "VQMNetworks/Pieces/VQMScanFields.h"
#include "VQMNetworks/Rules/cBridgeSpecializationParser.h"
#include "VQMNetworks/Rules/cVQMTileEvaluator.h"
#include "VQMNetworks/Rules/cVQMTileInfo.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResFilterFixedGroupAndTypeId.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace nVQMNetworkData;

// Shared by every object of the class, which is why the callbacks that fill these two tables are
// given no object as context.
cVQMNetworkTypeInfo::tTileConflictRules cVQMNetworkTypeInfo::sTileConflictRules;
cVQMNetworkTypeInfo::tTilePatternVerifyRules cVQMNetworkTypeInfo::sTilePatternVerifyRules;

namespace
{
constexpr uint32 kExemplarType = cIKZResExemplar::kType;
constexpr uint32 kBridgeValueFields = 4;
constexpr uint32 kVerifierFields = 4;

// The fields of a comma-separated value; false when there are more than
// room for.
template <size_t tRoom> bool SplitFields(const cJXString& value, cJXString (&fields)[tRoom], uint32& count)
{
    // Goes in as the room in the array and comes back as the number of fields found.
    count = tRoom;
    return JXParseDelimitedText(value.ToChar(), value.Strlen(), ',', fields, count);
}

uint32 ToUint32(const cJXString& text)
{
    return uint32(JXConvertToUintPtrA(text.ToChar()));
}

uint8 RotationAndFlip(int64 rotation, int64 flip)
{
    // The rotation keeps its low eight bits and any nonzero flip sets the one flip bit, so a flip
    // of 1 and a flip of 2 store the same.
    return uint8(uint8(rotation) | (flip != 0 ? kRotationFlipBit : 0));
}

// One side of a rule override: piece A, rotation, flip, piece B, rotation,
// flip; false unless all six read.
bool ScanPair(const cJXString& text, uint32& pieceA, uint8& rotFlipA, uint32& pieceB, uint8& rotFlipB)
{
    using eField = eScanField;
    constexpr std::array<eField, 6> kKinds = {eField::kInteger32, eField::kInteger32, eField::kInt32,
                                              eField::kInteger32, eField::kInteger32, eField::kInt32};
    std::array<tScannedField, 6> fields;
    // The results are written only once all six fields have been read, so a failed scan leaves the
    // caller's values alone.
    if (VQMScanFields({text.ToChar(), text.Strlen()}, kKinds, fields) != kKinds.size())
        return false;
    const auto number = [&fields](size_t index) { return int32(fields[index].mNumber); };
    pieceA = fields[0].mNumber;
    rotFlipA = RotationAndFlip(number(1), number(2));
    pieceB = fields[3].mNumber;
    rotFlipB = RotationAndFlip(number(4), number(5));
    return true;
}

} // namespace

cVQMNetworkTypeInfo::cVQMNetworkTypeInfo() = default;
cVQMNetworkTypeInfo::~cVQMNetworkTypeInfo() = default;

// Empties only what belongs to this object's lists; the placement parameters, the rises and the
// shared rule tables stay as they are.
void cVQMNetworkTypeInfo::Clear()
{
    // Last loaded, first destroyed.
    while (!mEvaluators.empty())
        mEvaluators.pop_back();
    mBridgeTypes.clear();
    mSupports.clear();
}

void cVQMNetworkTypeInfo::LoadEvaluator(const cHBPersistResourceKey& key)
{
    auto evaluator = std::make_unique<cVQMTileEvaluator>();
    evaluator->AddRulesFromResource(key);
    mEvaluators.push_back(std::move(evaluator));
}

void cVQMNetworkTypeInfo::LoadBridgeTypes(cJXIniFile& ini, const cJXString& sectionName,
                                          uint32 specializationInstance, uint32 piecesPerStep)
{
    // The entries come first because the specialization parser works on the list of bridge types
    // they fill. If the resource cannot be read, the types stay without specializations.
    ini.EnumEntries(sectionName, AddBridgeType, this);
    std::string text;
    if (ReadResourceBytes({kRuleResourceType, kRuleResourceGroup, specializationInstance}, text))
        LoadBridgeSpecializations(text, piecesPerStep);
}

void cVQMNetworkTypeInfo::LoadBridgeSpecializations(std::string_view text, uint32 piecesPerStep)
{
    cBridgeSpecializationParser(text, mBridgeTypes, piecesPerStep).ParseFile();
}

void cVQMNetworkTypeInfo::AddBridgeType(const cJXString& key, const cJXString& value, void* context)
{
    auto& bridgeTypes = static_cast<cVQMNetworkTypeInfo*>(context)->mBridgeTypes;
    // The ID is set before the value is looked at. A value without exactly four fields leaves the
    // entry with its ID alone, while an exemplar that is missing or cannot be read takes the entry
    // out again.
    bridgeTypes.emplace_back().mID = ToUint32(key);
    // One slot more than needed, so that a fifth field is still split off and then turned down by
    // the count.
    cJXString fields[kBridgeValueFields + 1];
    uint32 count = 0;
    if (!SplitFields(value, fields, count) || count != kBridgeValueFields)
        return;
    // The first three fields are the exemplar's resource key; the fourth goes to ReadProperties as
    // text.
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({ToUint32(fields[0]), ToUint32(fields[1]), ToUint32(fields[2])});
    const cIKZPropertyHolder* holder = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    // The entry added above is still the last one, so removing the last takes out just that one.
    if (!holder || !bridgeTypes.back().ReadProperties(*holder, fields[3]))
        bridgeTypes.pop_back();
}

void cVQMNetworkTypeInfo::LoadSupports(uint32 group)
{
    cIHBPersistResourceManager* resources = WL::spRM;
    if (!resources)
        return;
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys;
    const cJXAutoRefCount<cIHBPersistResourceKeyFilter> filter(
        new cKZResFilterFixedGroupAndTypeId(kExemplarType, group));
    resources->GetAvailableResourceList(reinterpret_cast<cIHBPersistResourceKeyList**>(keys.AsPPVoidParam()),
                                        filter);
    if (!keys)
        return;
    for (uint32 i = 0; i < keys->Size(); ++i)
    {
        const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(keys->GetKey(i));
        const cIKZPropertyHolder* holder = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
        if (!holder)
            continue;
        // A support without the ID property is filed under 0. Where two exemplars give the same
        // ID, the one listed later replaces the earlier.
        uint32 id = 0;
        cKZPropertyHelp::GetPropertyValue(holder, 0xE974EAA1, id);
        // The segment list is cleared as a whole when its length is odd or an index exceeds 4: 0,
        // 1, 4, 2 stands for the pairs 0-1 and 4-2, whereas 0, 1, 2 is dropped. The support itself
        // is kept with its outline.
        cVQMNetworkSupportStructInfo support;
        // Only pairs of the cell's corners and centre make side segments.
        if (ReadUint32List(*holder, 0xE974EAA2, support.mSideSegments) &&
            (support.mSideSegments.size() % 2 != 0 ||
             std::any_of(support.mSideSegments.begin(), support.mSideSegments.end(),
                         [](uint32 corner) { return corner > 4; })))
            support.mSideSegments.clear();
        support.mOutline = ReadOutline(*holder, 0xE974EAA3);
        // Has to follow the reading of the outline, since the copies are made from its points:
        // four points, or eight floats, become sixteen points, or 32 floats.
        AppendTurnedCopies(support.mOutline);
        mSupports[id] = std::move(support);
    }
}

void cVQMNetworkTypeInfo::LoadPlacementParams(uint32 instance)
{
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({kExemplarType, kPlacementExemplarGroup, instance});
    if (const cIKZPropertyHolder* holder = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr)
        ReadPlacementParams(*holder);
    // Runs even when no exemplar was found, so that the rises match whichever angles the
    // parameters hold.
    RecomputeRises();
}

// Turns each angle, in radians, into the height gained over one cell 16 wide. At 45 degrees the
// tangent is 1, so the rise is 16 and its diagonal counterpart about 11.3. Whoever changes one of
// the angles has to call this again, or the rises go stale.
void cVQMNetworkTypeInfo::RecomputeRises()
{
    constexpr float kCellWidth = 16.0f;
    constexpr float kDiagonal = 0.70710677f;
    mSlopeRise = kCellWidth * std::tan(mPlacementParams.mMaxSlopeAngle);
    mDiagonalSlopeRise = mSlopeRise * kDiagonal;
    mSmoothnessRise = kCellWidth * std::tan(mPlacementParams.mMaxSmoothnessAngle);
    mDiagonalSmoothnessRise = mSmoothnessRise * kDiagonal;
    mThirdRise = kCellWidth * std::tan(mPlacementParams.mThirdAngle);
}

// Adds to the shared table without emptying it, unlike the pattern verifiers below, so rules from
// several sections or calls pile up.
void cVQMNetworkTypeInfo::LoadTileConflictRules(cJXIniFile& ini, const cJXString& sectionName)
{
    ini.EnumEntries(sectionName, AddTileConflictRule, nullptr);
}

void cVQMNetworkTypeInfo::AddTileConflictRule(const cJXString& key, const cJXString& value, void*)
{
    cVQMNetworkTileConflictRule rule;
    // The entry's key names the pair of pieces to look for and its value the pair to put in their
    // place. If either side does not scan, the whole entry is skipped.
    if (!ScanPair(key, rule.mPieceA, rule.mRotFlipA, rule.mPieceB, rule.mRotFlipB) ||
        !ScanPair(value, rule.mReplacementA, rule.mReplacementRotFlipA, rule.mReplacementB,
                  rule.mReplacementRotFlipB))
        return;
    // After the rules already filed under the same piece.
    sTileConflictRules.emplace(rule.mPieceA, rule);
}

void cVQMNetworkTypeInfo::LoadTilePatternVerifiers(cJXIniFile& ini, const cJXString& sectionName)
{
    // The table is shared, so a load replaces the patterns that any object loaded before.
    sTilePatternVerifyRules.clear();
    sTilePatternVerifyRules.max_load_factor(1.0f);
    ini.EnumEntries(sectionName, AddTilePatternVerifier, nullptr);
}

void cVQMNetworkTypeInfo::AddTilePatternVerifier(const cJXString& key, const cJXString& value, void*)
{
    // The key is a hexadecimal number. The table allows equal keys, so a repeated key starts an
    // empty pattern of its own instead of extending the earlier one.
    auto& pattern = sTilePatternVerifyRules.emplace(JXAtoUint32HexA(key.ToChar()), 0)->second;
    // Groups of position, piece, rotation and flip, as long as whole groups follow.
    cJXString rest = value;
    for (;;)
    {
        cJXString fields[kVerifierFields];
        // The first three fields must each have a comma after them; a group that breaks off sooner
        // is dropped, and the groups before it stay.
        for (uint32 i = 0; i + 1 < kVerifierFields; ++i)
            if (!rest.SplitTokenDelimited(',', fields[i]))
                return;
        // The fourth field may end the value, so here a missing comma only means that this is the
        // last group. Eight fields make two groups: the comma after the fourth starts another
        // round, and the eighth has none and ends the loop once its group is stored.
        const bool more = rest.SplitTokenDelimited(',', fields[kVerifierFields - 1]);
        for (cJXString& field : fields)
            field.Trim();
        const int64 position = JXAtoi64A(fields[0].ToChar());
        // Checked at full width, before the cast to uint8 could fold a large number into the valid
        // range. A bad position skips its own group only. The piece is read as hexadecimal, the
        // other three fields as decimal.
        if (cVQMTileInfo::IsValidMetaPosition(position))
            pattern.push_back({JXAtoUint32HexA(fields[1].ToChar()),
                               RotationAndFlip(JXAtoi64A(fields[2].ToChar()), JXAtoi64A(fields[3].ToChar())),
                               uint8(position)});
        if (!more)
            return;
    }
}

namespace
{
constexpr float kRadiansPerDegree = 0.017453292f;

// A property the exemplar lacks leaves the value as it was, so the defaults or an earlier load
// show through.
template <class T> void Keep(const cIKZPropertyHolder& holder, uint32 id, T& value)
{
    cKZPropertyHelp::GetPropertyValue(&holder, id, value);
}
// The exemplar gives degrees and the parameters hold radians: 45 becomes about 0.785. The local
// variable keeps a missing property from changing the angle.
void KeepAngle(const cIKZPropertyHolder& holder, uint32 id, float& radians)
{
    float degrees = 0;
    if (cKZPropertyHelp::GetPropertyValue(&holder, id, degrees))
        radians = degrees * kRadiansPerDegree;
}
void ReadList(const cIKZPropertyHolder& holder, uint32 id, std::vector<uint32>& values)
{
    // Unlike Keep, a missing property gives an empty list here, not the earlier one.
    values.clear();
    ReadUint32List(holder, id, values);
}
} // namespace

// Properties are treated in three ways when missing: Keep and KeepAngle retain the present value,
// ReadOr is given a fallback with the call, and ReadList leaves the list empty. A second load
// therefore does not reset everything the first one set.
void cVQMNetworkTypeInfo::ReadPlacementParams(const cIKZPropertyHolder& holder)
{
    cIVQMNetworkTool::tPlacementParams& params = mPlacementParams;
    KeepAngle(holder, 0x879D12E7, params.mMaxSlopeAngle);
    KeepAngle(holder, 0x279D1707, params.mThirdAngle);
    KeepAngle(holder, 0x07B36C71, params.mMaxSmoothnessAngle);
    Keep(holder, 0xC7B36CA4, params.mMaxGroundRaise);
    Keep(holder, 0xC7B36CA5, params.mMaxGroundLower);
    Keep(holder, 0xC804DD86, params.mExistingHeightTolerance);
    KeepAngle(holder, 0xC804DD87, params.mAngleC);
    KeepAngle(holder, 0xC804DD88, params.mMaxTunnelSlopeAngle);
    Keep(holder, 0xC804DD89, params.mPlaneTolerance);
    Keep(holder, 0xC804DD90, params.mbMultiAnchor);
    ReadList(holder, 0xC804DD92, params.mMinStepsPerZoom);
    Keep(holder, 0xC804DD93, params.mTerrainHeightTolerance);
    Keep(holder, 0xC804DD94, params.mTallSupportHeight);
    Keep(holder, 0xC804DD95, params.mLandBridgeMinClearance);
    Keep(holder, 0xC804DD96, params.mLandBridgeMaxStep);
    Keep(holder, 0xC804DD97, params.mbFlagF);
    Keep(holder, 0xC804DD98, params.mValueG);
    Keep(holder, 0xC804DD99, params.mValueH);
    ReadOr(holder, 0xC804DD9B, params.mAnchorDelayMs, 1000u);
    ReadTunnelPieces(holder);
    ReadOr(holder, 0x4A270DB0, params.mCrewSecondsPerCell, 1.5f);
    ReadOr(holder, 0x4A270E94, params.mCrewVehicleSpeed, 32.0f);
    ReadOr(holder, 0x4A271248, params.mCrewLeadVehicleModel, 0u);
    ReadOr(holder, 0x4A27124F, params.mCrewTrailingVehicleModel, 0u);
    ReadOr(holder, 0x4A275748, params.mCrewPathType, 1u);
    ReadOr(holder, 0x4A2D49B9, params.mCostPerCell, 1u);
    ReadOr(holder, 0x8A2D49EA, params.mBridgeCostPerStep, 10u);
    ReadOr(holder, 0x8A2D49F0, params.mTunnelCostPerStep, 20u);
    ReadOr(holder, 0x6A2D49F4, params.mTerrainCostPerMetre, 0.1f);
    ReadOr(holder, 0xEA86E3B5, params.mDemolitionCost, 1u);
    ReadList(holder, 0xE974EAA7, params.mLevelExemptionList);
    // Set on every read and not taken from the exemplar.
    params.mbStraightOnly = false;
}

// Rotations and heights default per tunnel piece only when listed pieces
// lack them.
void cVQMNetworkTypeInfo::ReadTunnelPieces(const cIKZPropertyHolder& holder)
{
    cIVQMNetworkTool::tPlacementParams& params = mPlacementParams;
    ReadList(holder, 0xE974EAA4, params.mTunnelPieceIDs);
    ReadList(holder, 0xE974EAA5, params.mTunnelPieceRotations);
    params.mTunnelPieceHeights.clear();
    // The fallbacks below are sized by this count, so the piece IDs have to be read before it.
    // With four IDs and neither property present, the result is four rotations of 0 and four
    // heights of 10.
    const size_t pieces = params.mTunnelPieceIDs.size();
    // Asks for the property itself and not whether the list is empty, so a rotation list that is
    // present but empty is left empty.
    if (!holder.HasProperty(0xE974EAA5))
        params.mTunnelPieceRotations.assign(pieces, 0u);
    if (!cKZPropertyHelp::GetPropertyValue(&holder, 0xE974EAA6, params.mTunnelPieceHeights))
        params.mTunnelPieceHeights.assign(pieces, 10.0f);
}
