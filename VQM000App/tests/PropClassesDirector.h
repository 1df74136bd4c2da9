#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQMLib/cVQMPropOccupant.h"
#include "VQMLib/cVQMTextDecalOccupant.h"

// The prop classes the prop manager makes by class ID. The director joins
// the class registry once and makes its classes only while a test has it
// active, so that other tests see the registry as they expect.
class cPropClassesDirector : public cJXCOMDllDirector
{
public:
    uint32 GetDirectorID() const override { return 0x7E5790B1; }
    void EnumClassObjects(void (*)(uint32, uint32, void*), void*) override {}

    // Active for the holder's life.
    class cActive
    {
    public:
        cActive()
        {
            static cPropClassesDirector sDirector;
            static const bool sAdded = (JXGetCOMDllDirector()->AddDirector(&sDirector), true);
            (void)sAdded;
            sbActive = true;
        }
        ~cActive() { sbActive = false; }
        cActive(const cActive&) = delete;
        cActive& operator=(const cActive&) = delete;
    };

private:
    cPropClassesDirector()
    {
        AddCls(cVQMPropOccupant::kCLSID, &Make<&ZADID_CreatecVQMPropOccupant>);
        AddCls(cVQMTextDecalOccupant::kCLSID, &Make<&ZADID_CreatecVQMTextDecalOccupant>);
    }
    template <cIHBUnknown* (*tCreate)()> static cIHBUnknown* Make() { return sbActive ? tCreate() : nullptr; }

    static inline bool sbActive = false;
};
