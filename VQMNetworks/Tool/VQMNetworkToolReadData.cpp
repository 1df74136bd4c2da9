/*
 * Reloads the static rule data that the network tools share. A constant table supplies each type's
 * header values, and resources supply its rules, bridges, supports and placement data. After that
 * come the pieces where two types meet, the override masks, the tile conflict rules and the
 * highway intersection rules. Each ini is opened on its own, so a missing one skips its stage
 * without stopping the rest. The type entries are cleared and refilled first, because the override
 * masks are later written into those same entries.
 */
#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Text/JXDelimitedText.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMNetworks/Pieces/VQMNetworkNames.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <array>
#include <memory>

namespace
{
using eType = cIVQMNetworkManager::eNetworkType;

// How each type reads its data and what its tools show, in loading order.
struct tTypeData
{
    eType mType;
    int32 mEdgeSubtypeScheme;
    uint32 mViewInputControlID;
    uint32 mPieceExemplarGroup;
    uint32 mToolViewID;
    uint32 mCursorID;
    uint32 mDirectionalCursorBase;
    uint32 mPenWidth;
    uint32 mPenHeight;
    // Tile-rule resources: the complex set, then the simple one; 0: none.
    uint32 mComplexRules;
    uint32 mSimpleRules;
    uint32 mSpecializationInstance;
    // Passed to LoadBridgeTypes: 2 for the types with a 2 by 2 pen, 1 for the other types with
    // rules, and 0 for the power line, which never gets that far.
    uint32 mPiecesPerStep;
    bool mbSupports;
};
// The loader walks these rows and uses mType to pick the entry to fill, so a row's place decides
// only when its type loads.
constexpr std::array<tTypeData, kNetworkTypeCount> kTypeData = {{
    {cIVQMNetworkManager::kRoad, 1, 0xA766C101, 0x2821ED93, 0, 0xE17BB266, 0x49E13260, 1, 1, 8, 7, 0x1000, 1,
     true},
    {cIVQMNetworkManager::kOneWayRoad, 1, 0x2BE08438, 0xCBE084CB, 0, 0xABE091A8, 0, 1, 1, 18, 17, 0x100A, 1,
     true},
    {cIVQMNetworkManager::kDirtRoad, 1, 0x4BE08AFB, 0x6BE08658, 0, 0x4BE091B2, 0, 1, 1, 20, 19, 0x100B, 1,
     true},
    {cIVQMNetworkManager::kRail, 2, 0xC8433ECB, 0xE8347989, 0, 0x217BB308, 0, 1, 1, 6, 5, 0x1001, 1, true},
    {cIVQMNetworkManager::kLightRail, 2, 0x0B79E2E1, 0x2B79DFFB, 0, 0xAB79E761, 0, 1, 1, 16, 15, 0x1008, 1,
     true},
    {cIVQMNetworkManager::kMonorail, 2, 0xABE08433, 0xEBE084C2, 0, 0xEBE091B6, 0, 1, 1, 22, 21, 0x1009, 1,
     true},
    {cIVQMNetworkManager::kStreet, 1, 0x092A047D, 0xA92A02EA, 0, 0x2A920BF9, 0, 1, 1, 10, 9, 0x1003, 1, true},
    {cIVQMNetworkManager::kHighway, 0, 0x08433F47, 0xA8434037, 0, 0x8BF30A8B, 0, 2, 2, 2, 1, 0x1002, 2,
     false},
    {cIVQMNetworkManager::kGroundHighway, 0, 0x6BE0843B, 0xEBE084D1, 0, 0x6BE091B4, 0, 2, 2, 24, 23, 0x100C,
     2, false},
    {cIVQMNetworkManager::kAvenue, 0, 0x0B730A26, 0xCB730FAC, 0, 0x6B730B83, 0, 2, 2, 14, 13, 0x1006, 2,
     false},
    {cIVQMNetworkManager::kPipe, 1, 0x09511847, 0xA951171C, 0xF0, 0x82C2FF49, 0, 1, 1, 4, 3, 0x1004, 1,
     false},
    {cIVQMNetworkManager::kSubway, 1, 0x8A15EE13, 0x8A15F3F2, 0xF1, 0xC17BB329, 0, 1, 1, 12, 11, 0x1007, 1,
     false},
    // The power line has no rules of its own: only its header.
    {cIVQMNetworkManager::kPowerLine, 0, 0xA88E1592, 0x088E1962, 0, 0xA16F1463, 0x69E13770, 1, 2, 0, 0, 0, 0,
     false},
}};
// Two numbers that form the key, then the piece ID, the rotation and the flip.
constexpr uint32 kSolutionFields = 5;

std::unique_ptr<cJXIniFile> OpenIni(const cHBPersistResourceKey& key)
{
    cIHBFile* file = nullptr;
    if (!VQMGetResourceAsFile(key, &file, false))
        return nullptr;
    auto ini = std::make_unique<cJXIniFile>(file);
    // Gives back the reference obtained above once the ini has been built, so the caller owns the
    // ini alone.
    file->Release();
    return ini;
}

// Rule resources share one type and group, so the instance alone tells them apart. The network ini
// lies outside that group and gets its own key.
cHBPersistResourceKey RuleKey(uint32 instance)
{
    return {cVQMNetworkTypeInfo::kRuleResourceType, cVQMNetworkTypeInfo::kRuleResourceGroup, instance};
}

uint32 ToUint32(const cJXString& text)
{
    return uint32(JXConvertToUintPtrA(text.ToChar()));
}

void ReadTypeRules(cVQMNetworkTypeInfo& info, const tTypeData& data, cJXIniFile* networkIni)
{
    info.LoadEvaluator(RuleKey(data.mComplexRules));
    info.LoadEvaluator(RuleKey(data.mSimpleRules));
    if (networkIni)
    {
        cJXString section;
        AppendNetworkName(section, data.mType);
        // The number is the length of the literal and must change with it. The section is the
        // type's network name directly followed by this word.
        section.Append("BridgeExemplars", 15);
        info.LoadBridgeTypes(*networkIni, section, data.mSpecializationInstance, data.mPiecesPerStep);
    }
    if (data.mbSupports)
        info.LoadSupports(cVQMNetworkTypeInfo::kSupportExemplarGroup);
    // Loaded before the street case below, so that the forced mbStraightOnly is the last write and
    // no loaded value can replace it.
    info.LoadPlacementParams(kNetworkPlacementExemplarIDs[data.mType]);
    // Streets are laid in straight lines only.
    if (data.mType == cIVQMNetworkManager::kStreet)
        info.mPlacementParams.mbStraightOnly = true;
}
} // namespace

void cVQMNetworkTool::ReloadRules()
{
    const std::unique_ptr<cJXIniFile> networkIni = OpenIni({0, kNetworkIniGroup, kNetworkIniInstance});
    ReloadNetworkTypeInfo(networkIni.get());
    // When this ini cannot be opened, the solutions and override masks are not read, and the
    // solution tables of an earlier load stay in place.
    if (const std::unique_ptr<cJXIniFile> multiIni = OpenIni(RuleKey(kMultitypeRulesResKey)))
        ReadMultiTypeData(*multiIni);
    if (const std::unique_ptr<cJXIniFile> overrideIni = OpenIni(RuleKey(kOverrideRulesResKey)))
    {
        // Emptied only once the new rules have been opened: a failed open keeps the earlier ones,
        // and a successful one does not mix old with new.
        cVQMNetworkTypeInfo::sTileConflictRules.clear();
        cVQMNetworkTypeInfo::LoadTileConflictRules(*overrideIni, cJXString("RuleOverrides"));
    }
    if (const std::unique_ptr<cJXIniFile> intersectionIni = OpenIni(RuleKey(kIntersectionRulesResKey)))
        ReadHighwayIntersectionRules(*intersectionIni, &sIntersectionRules);
}

// Without the network ini the rule sets, supports and placement data still
// load; only the bridge sections, which live in it, are skipped.
void cVQMNetworkTool::ReloadNetworkTypeInfo(cJXIniFile* networkIni)
{
    for (const tTypeData& data : kTypeData)
    {
        cVQMNetworkTypeInfo& info = sNetworkTypeInfo[data.mType];
        info.Clear();
        info.mNetworkClass = data.mEdgeSubtypeScheme;
        info.mViewInputControlID = data.mViewInputControlID;
        info.mPieceExemplarGroup = data.mPieceExemplarGroup;
        info.mToolViewID = data.mToolViewID;
        info.mCursorID = data.mCursorID;
        info.mDirectionalCursorBase = data.mDirectionalCursorBase;
        info.mPenWidth = data.mPenWidth;
        info.mPenHeight = data.mPenHeight;
        // A zero here marks a type that has only its header values. It skips the rules, bridges,
        // supports and placement data but still goes through LoadComplete.
        if (data.mComplexRules != 0)
            ReadTypeRules(info, data, networkIni);
        info.LoadComplete();
    }
    if (networkIni)
        cVQMNetworkTypeInfo::LoadTilePatternVerifiers(*networkIni, cJXString("TileVerifiers"));
}

void cVQMNetworkTool::ReadMultiTypeData(cJXIniFile& ini)
{
    ReadAllMultiTypeIntersectionSolutions(ini);
    // Starts at zero, so a type that the matrix loader leaves alone ends up with no allowed
    // overrides.
    uint32 masks[kNetworkTypeCount] = {};
    VQMNetworkLoadOverrideMatrix(ini, masks);
    for (int type = 0; type < kNetworkTypeCount; ++type)
        sNetworkTypeInfo[type].mAllowedOverrides = masks[type];
}

void cVQMNetworkTool::ReadAllMultiTypeIntersectionSolutions(cJXIniFile& ini)
{
    sAllMixedTypeSolutions.clear();
    // Visits each pair once with the lower type number first: {0, 1} gets a table, {1, 0} does
    // not. Lookups must order their types the same way. A pair whose section yields nothing still
    // gets an empty table.
    for (int a = 0; a < kNetworkTypeCount; ++a)
        for (int b = a + 1; b < kNetworkTypeCount; ++b)
            ReadMultiTypeIntersectionSolutions(ini, a, b, sAllMixedTypeSolutions[{a, b}]);
}

void cVQMNetworkTool::ReadMultiTypeIntersectionSolutions(cJXIniFile& ini, int typeA, int typeB,
                                                         tMixedTypeSolutions& table)
{
    // The section name joins both network names in the order given, so the ini must name the lower
    // type number first.
    cJXString section;
    AppendNetworkName(section, typeA);
    AppendNetworkName(section, typeB);
    section.Append("IntersectionSolutions", 21);
    // The table travels as the untyped context, which the callback casts back to
    // tMixedTypeSolutions; the two types must stay in step.
    ini.EnumEntries(section, AddMultiTypeIntersectionSolution, &table);
}

void cVQMNetworkTool::AddMultiTypeIntersectionSolution(const cJXString&, const cJXString& value,
                                                       void* context)
{
    // The spare slot lets a line with a sixth field show up as a wrong count and be dropped,
    // instead of passing as five fields with the rest cut off.
    cJXString fields[kSolutionFields + 1];
    uint32 count = kSolutionFields + 1;
    if (!JXParseDelimitedText(value.ToChar(), value.Strlen(), ',', fields, count) || count != kSolutionFields)
        return;
    // The value "1,2,5,3,1" stores piece 5 under the key {1, 2}, with rotation 3 and the flip bit
    // set. Any flip field other than 0 sets the bit, and a later line with the same key replaces
    // the earlier one.
    const uint8 flip = ToUint32(fields[4]) != 0 ? kRotationFlipBit : 0;
    (*static_cast<tMixedTypeSolutions*>(context))[{ToUint32(fields[0]), ToUint32(fields[1])}] = {
        ToUint32(fields[2]), uint8(uint8(ToUint32(fields[3])) | flip)};
}
