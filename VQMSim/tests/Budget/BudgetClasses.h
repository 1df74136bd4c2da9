#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Budget/cVQMDepartmentBudget.h"
#include "VQMSim/Budget/cVQMLineItem.h"

// Makes the treasury's saved classes known to the process's class registry
// once, so that a save of a budget loads its departments and line items.
inline void RegisterBudgetClasses()
{
    class cBudgetClassesDirector : public cJXCOMDllDirector
    {
    public:
        cBudgetClassesDirector()
        {
            AddCls(cVQMDepartmentBudget::kCLSID,
                   []() -> cIHBUnknown*
                   { return static_cast<cIVQMDepartmentBudget*>(new cVQMDepartmentBudget); });
            AddCls(cVQMLineItem::kCLSID,
                   []() -> cIHBUnknown* { return static_cast<cIVQMLineItem*>(new cVQMLineItem); });
        }
        uint32 GetDirectorID() const override { return 0x7E5B0D6E; }
    };
    static cBudgetClassesDirector* director = []
    {
        auto* made = new cBudgetClassesDirector;
        JXGetCOMDllDirector()->AddDirector(made);
        return made;
    }();
    (void)director;
}
