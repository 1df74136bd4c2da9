#pragma once
#include "VQM000App/cITRNTerrainMap.h"

class cIHBPersistDBSegment;
class cITRNTerrainView;

// The city's editable terrain.
class cITRNTerrain : public cITRNTerrainMap
{
public:
    static constexpr uint32 kIID = 0xC70BD37E;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Writes the height field that survives an obliteration.
    virtual bool SaveObliterated(cIHBPersistDBSegment* segment) = 0;

    // Null before the view exists; no reference added.
    virtual cITRNTerrainView* GetView() = 0;
};
