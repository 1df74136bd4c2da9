#include "HBFrame/Jaxell/JXDelimitedText.h"
#include "HBFrame/Jaxell/JXNumber.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/cIHBFile.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/VQMUtility.h"
#include "VQMNetworks/VQMNetworkNames.h"
#include "VQMNetworks/VQMNetworkTypes.h"
#include "VQMNetworks/cVQMNetworkTool.h"

#include <array>
#include <memory>

tPerNetworkType<cVQMNetworkTypeInfo> cVQMNetworkTool::sNetworkTypeInfo;
cVQMNetworkTool::tAllMixedTypeSolutions cVQMNetworkTool::sAllMixedTypeSolutions;

namespace
{
using eType = cIVQMNetworkManager::eNetworkType;

// How each type with a tool reads its data, in loading order.
struct tTypeData
{
    eType mType;
    // Tile-rule resources: the complex set, then the simple one.
    uint32 mComplexRules;
    uint32 mSimpleRules;
    uint32 mSpecializationInstance;
    uint32 mPiecesPerStep;
    bool mbSupports;
};
constexpr std::array<tTypeData, 12> kTypeData = {{
    {cIVQMNetworkManager::kRoad, 8, 7, 0x1000, 1, true},
    {cIVQMNetworkManager::kOneWayRoad, 18, 17, 0x100A, 1, true},
    {cIVQMNetworkManager::kDirtRoad, 20, 19, 0x100B, 1, true},
    {cIVQMNetworkManager::kRail, 6, 5, 0x1001, 1, true},
    {cIVQMNetworkManager::kLightRail, 16, 15, 0x1008, 1, true},
    {cIVQMNetworkManager::kMonorail, 22, 21, 0x1009, 1, true},
    {cIVQMNetworkManager::kStreet, 10, 9, 0x1003, 1, true},
    {cIVQMNetworkManager::kHighway, 2, 1, 0x1002, 2, false},
    {cIVQMNetworkManager::kGroundHighway, 24, 23, 0x100C, 2, false},
    {cIVQMNetworkManager::kAvenue, 14, 13, 0x1006, 2, false},
    {cIVQMNetworkManager::kPipe, 4, 3, 0x1004, 1, false},
    {cIVQMNetworkManager::kSubway, 12, 11, 0x1007, 1, false},
}};
constexpr uint32 kSolutionFields = 5;

std::unique_ptr<cJXIniFile> OpenIni(const cHBPersistResourceKey& key)
{
    cIHBFile* file = nullptr;
    if (!VQMGetResourceAsFile(key, &file, false))
        return nullptr;
    auto ini = std::make_unique<cJXIniFile>(file);
    file->Release();
    return ini;
}

cHBPersistResourceKey RuleKey(uint32 instance)
{
    return {cVQMNetworkTypeInfo::kRuleResourceType, cVQMNetworkTypeInfo::kRuleResourceGroup, instance};
}

uint32 ToUint32(const cJXString& text)
{
    return uint32(JXConvertToUintPtrA(text.ToChar()));
}
} // namespace

void cVQMNetworkTool::ReadNetworkTypeData()
{
    const std::unique_ptr<cJXIniFile> networkIni = OpenIni({0, kNetworkIniGroup, kNetworkIniInstance});
    ReadTypeRecords(networkIni.get());
    if (networkIni)
        cVQMNetworkTypeInfo::LoadTilePatternVerifiers(*networkIni, cJXString("TileVerifiers"));
    if (const std::unique_ptr<cJXIniFile> multiIni = OpenIni(RuleKey(kMultitypeRulesResKey)))
        ReadMultiTypeData(*multiIni);
    if (const std::unique_ptr<cJXIniFile> overrideIni = OpenIni(RuleKey(kOverrideRulesResKey)))
    {
        cVQMNetworkTypeInfo::sTileConflictRules.clear();
        cVQMNetworkTypeInfo::LoadTileConflictRules(*overrideIni, cJXString("RuleOverrides"));
    }
}

void cVQMNetworkTool::ReadTypeRecords(cJXIniFile* networkIni)
{
    for (const tTypeData& data : kTypeData)
    {
        cVQMNetworkTypeInfo& info = sNetworkTypeInfo[data.mType];
        info.Clear();
        info.LoadEvaluator(RuleKey(data.mComplexRules));
        info.LoadEvaluator(RuleKey(data.mSimpleRules));
        if (networkIni)
        {
            cJXString section;
            AppendNetworkName(section, data.mType);
            section.Append("BridgeExemplars", 15);
            info.LoadBridgeTypes(*networkIni, section, data.mSpecializationInstance, data.mPiecesPerStep);
        }
        if (data.mbSupports)
            info.LoadSupports(cVQMNetworkTypeInfo::kSupportExemplarGroup);
        info.LoadPlacementParams(kNetworkPlacementExemplarIDs[data.mType]);
        if (data.mType == cIVQMNetworkManager::kStreet)
            info.mPlacementParams.mbStraightOnly = true;
        info.LoadComplete();
    }
}

void cVQMNetworkTool::ReadMultiTypeData(cJXIniFile& ini)
{
    ReadAllMultiTypeIntersectionSolutions(ini);
    uint32 masks[kNetworkTypeCount] = {};
    VQMNetworkLoadOverrideMatrix(ini, masks);
    for (int type = 0; type < kNetworkTypeCount; ++type)
        sNetworkTypeInfo[type].mAllowedOverrides = masks[type];
}

void cVQMNetworkTool::ReadAllMultiTypeIntersectionSolutions(cJXIniFile& ini)
{
    sAllMixedTypeSolutions.clear();
    for (int a = 0; a < kNetworkTypeCount; ++a)
        for (int b = a + 1; b < kNetworkTypeCount; ++b)
            ReadMultiTypeIntersectionSolutions(ini, a, b, sAllMixedTypeSolutions[{a, b}]);
}

void cVQMNetworkTool::ReadMultiTypeIntersectionSolutions(cJXIniFile& ini, int typeA, int typeB,
                                                         tMixedTypeSolutions& table)
{
    cJXString section;
    AppendNetworkName(section, typeA);
    AppendNetworkName(section, typeB);
    section.Append("IntersectionSolutions", 21);
    ini.EnumEntries(section, AddMultiTypeIntersectionSolution, &table);
}

void cVQMNetworkTool::AddMultiTypeIntersectionSolution(const cJXString&, const cJXString& value,
                                                       void* context)
{
    cJXString fields[kSolutionFields + 1];
    uint32 count = kSolutionFields + 1;
    if (!JXParseDelimitedText(value.ToChar(), value.Strlen(), ',', fields, count) || count != kSolutionFields)
        return;
    const uint8 flip = ToUint32(fields[4]) != 0 ? kRotationFlipBit : 0;
    (*static_cast<tMixedTypeSolutions*>(context))[{ToUint32(fields[0]), ToUint32(fields[1])}] = {
        ToUint32(fields[2]), uint8(uint8(ToUint32(fields[3])) | flip)};
}
