#pragma once
#include "VQMNetworks/VQMNetworkTypes.h"
#include "VQMNetworks/cVQMNetworkTypeInfo.h"
#include "VQMNetworks/tMixedTypeIntxSolution.h"

#include <map>
#include <unordered_map>
#include <utility>

class cJXIniFile;
class cJXString;

// The placement engine of one network type. The shared data every tool
// reads, the per-type records and the rule tables, are statics loaded once
// per process.
class cVQMNetworkTool
{
public:
    using tEdgeWordPair = std::pair<uint32, uint32>;
    struct tEdgeWordPairHash
    {
        size_t operator()(const tEdgeWordPair& words) const
        {
            return std::hash<uint64>()((uint64(words.first) << 32) | words.second);
        }
    };
    // Keyed by the edge words of the lower and the higher type.
    using tMixedTypeSolutions = std::unordered_map<tEdgeWordPair, tMixedTypeIntxSolution, tEdgeWordPairHash>;
    using tAllMixedTypeSolutions = std::map<std::pair<int, int>, tMixedTypeSolutions>;

    static constexpr uint32 kNetworkIniGroup = 0x8A5971C5;
    static constexpr uint32 kNetworkIniInstance = 0x8A5993B9;
    static constexpr uint32 kIntersectionRulesResKey = 0x10000000;
    static constexpr uint32 kMultitypeRulesResKey = 0x10000001;
    static constexpr uint32 kOverrideRulesResKey = 0x10000002;

    static tPerNetworkType<cVQMNetworkTypeInfo> sNetworkTypeInfo;
    static tAllMixedTypeSolutions sAllMixedTypeSolutions;

    // Reads every type's tile rules, bridges, supports and placement data,
    // then the shared tables, each from its resource when that exists.
    static void ReadNetworkTypeData();
    static void ReadAllMultiTypeIntersectionSolutions(cJXIniFile& ini);
    static void ReadMultiTypeIntersectionSolutions(cJXIniFile& ini, int typeA, int typeB,
                                                   tMixedTypeSolutions& table);
    static void AddMultiTypeIntersectionSolution(const cJXString& key, const cJXString& value, void* context);

private:
    static void ReadTypeRecords(cJXIniFile* networkIni);
    static void ReadMultiTypeData(cJXIniFile& ini);
};
