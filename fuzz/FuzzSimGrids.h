#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQM000App/App/VQMClassTables.h"
#include "VQM000App/City/cIVQMSimGrid.h"

// The registry makes the game's grids, as a city's simulator asks it to.
// Once per process: the registry keeps using the director.
inline void FuzzRegisterSimGrids()
{
    class cFuzzGridDirector : public cJXCOMDllDirector
    {
    public:
        cFuzzGridDirector()
        {
            for (const VQMClassTableEntry& entry : VQMMainClassTable())
                if (entry.classID >= kVQMSimGridClassID<uint8> && entry.classID <= kVQMSimGridClassID<double>)
                    AddCls(entry.classID, entry.creator);
        }
        uint32 GetDirectorID() const override { return 0x7E5B0D70; }
    };
    static cFuzzGridDirector* sDirector = new cFuzzGridDirector();
    static const bool added = (JXGetCOMDllDirector()->AddDirector(sDirector), true);
    (void)added;
}
