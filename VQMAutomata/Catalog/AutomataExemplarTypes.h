#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

// What choosing an automaton needs of one exemplar: its selection masks
// (matched against the traffic tile's), the population layers it serves,
// its model, groups and crime type.
struct cIVQMAutomataManager::tExemplarData
{
    static constexpr uint8 kMaxOccupantGroups = 10;

    uint32 mask1 = 0;
    uint32 mask2 = 0;
    uint32 mask3 = 0;
    // Bit n for population layer n.
    uint32 layerMask = 0;
    cHBPersistResourceKey modelKey;
    cJXString name;
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    bool noLighting = false;
    // 0 for none.
    uint32 crimeType = 0;
    uint32 occupantGroups[kMaxOccupantGroups] = {};
    uint8 occupantGroupCount = 0;
    uint32 automataGroup = 0;
};
