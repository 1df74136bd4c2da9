#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <set>
#include <unordered_set>

// Sets of cell keys the network tool's solvers work on. The sorted one is for
// walks whose results must not depend on hashing: where the rules of
// neighbouring cells overlap, the cells are visited in ascending key order.
using tCellKeySet = std::unordered_set<uint32>;
using tSortedCellSet = std::set<uint32>;
