#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cJXString;

// One row of a department's budget: its full (100 %) monthly cost, the cost
// at the department's current funding, and its income.
class cIVQMLineItem : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xAA313C9F;

    // Type 1 lines keep their current expenses when the department's funding
    // changes; type 0 lines follow it.
    enum LineItemType : uint32
    {
        kLineItemTypeFollowsFunding = 0,
        kLineItemTypeKeepsExpenses = 1,
    };

    virtual uint32 GetID() = 0;
    virtual LineItemType GetType() = 0;
    virtual void SetType(LineItemType type) = 0;

    virtual void GetName(cJXString& name) = 0;
    // Group 0 names a building type by its instance; any other group a text resource.
    virtual void SetName(uint32 group, uint32 instance) = 0;

    // A value the creating component keeps with the line for display.
    virtual int64 GetSecondaryInfoField() = 0;
    virtual void SetSecondaryInfoField(int64 value) = 0;

    virtual int64 GetFullExpenses() = 0;
    virtual int64 GetCurrentExpenses() = 0;
    virtual void SetFullExpenses(int64 expenses) = 0;
    virtual void AddToFullExpenses(int64 delta) = 0;

    virtual int64 GetIncome() = 0;
    // Negative incomes are stored as 0.
    virtual void SetIncome(int64 income) = 0;
    virtual void AddToIncome(int64 delta) = 0;

    virtual uint32 GetDisplayFlags() = 0;
    virtual void SetDisplayFlag(uint32 bits, bool on) = 0;

    // Whether the line collects the department's locally funded objects.
    virtual bool IsLocalFundingItem() = 0;
};
