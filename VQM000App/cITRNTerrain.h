#pragma once
#include "VQM000App/cITRNTerrainMap.h"

class cITRNTerrainView;

// The city's editable terrain.
class cITRNTerrain : public cITRNTerrainMap
{
public:
    static constexpr uint32 kIID = 0xC70BD37E;

    // Null before the view exists; no reference added.
    virtual cITRNTerrainView* GetView() = 0;
};
