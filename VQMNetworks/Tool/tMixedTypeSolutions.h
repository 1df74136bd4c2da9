#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMNetworks/Rules/tMixedTypeIntxSolution.h"

#include <cstddef>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>

// The tables of pieces for cells where two network types meet: per pair of
// types, keyed by the edge words of the lower and the higher type.
using tEdgeWordPair = std::pair<uint32, uint32>;

struct tEdgeWordPairHash
{
    size_t operator()(const tEdgeWordPair& words) const
    {
        return std::hash<uint64>()((uint64(words.first) << 32) | words.second);
    }
};

using tMixedTypeSolutions = std::unordered_map<tEdgeWordPair, tMixedTypeIntxSolution, tEdgeWordPairHash>;
using tAllMixedTypeSolutions = std::map<std::pair<int, int>, tMixedTypeSolutions>;
