#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMSim/Budget/cIVQMLineItem.h"

class cVQMDepartmentBudget;

// One row of a department's budget. The department that owns a line (an
// attached line) keeps it alive; the line's link back to that department is
// not counted, so that a department and its lines form no reference cycle.
// A line read from a save holds a counted reference to its department until
// that department adopts it.
class cVQMLineItem
    : public cJXCountedObject<cVQMLineItem, eJXLastRelease::kDelete, cIVQMLineItem, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0xAA313C9F;
    static constexpr uint16 kRecordVersion = 4;
    static constexpr uint32 kInitialDisplayFlags = 5;
    // Tells the department's listeners that a line's amounts changed.
    static constexpr uint32 kMsgAmountsChanged = 0x08DAC3E8;

    cVQMLineItem() = default;
    cVQMLineItem(const cVQMLineItem&) = delete;
    cVQMLineItem& operator=(const cVQMLineItem&) = delete;
    ~cVQMLineItem() override;

    // At a count of 1 or less the line is destroyed.

    uint32 GetID() override { return mnID; }
    LineItemType GetType() override { return meType; }
    void SetType(LineItemType type) override { meType = type; }
    void GetName(cJXString& name) override;
    void SetName(uint32 group, uint32 instance) override;
    int64 GetSecondaryInfoField() override { return mnSecondaryInfo; }
    void SetSecondaryInfoField(int64 value) override { mnSecondaryInfo = value; }
    int64 GetFullExpenses() override { return mnFullExpenses; }
    int64 GetCurrentExpenses() override { return mnCurrentExpenses; }
    void SetFullExpenses(int64 expenses) override;
    void AddToFullExpenses(int64 delta) override;
    int64 GetIncome() override { return mnIncome; }
    void SetIncome(int64 income) override;
    void AddToIncome(int64 delta) override;
    uint32 GetDisplayFlags() override { return mnDisplayFlags; }
    void SetDisplayFlag(uint32 bits, bool on) override;
    bool IsLocalFundingItem() override { return mbLocalFunding; }

    bool Write(cIHBOStream& stream) const override;
    // Only records of the current version are read.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // The department's side: a new line of its own, the department taking
    // over a line (read or new) and letting it go again.
    void Attach(cVQMDepartmentBudget* department, uint32 id, bool localFunding);
    void Adopt(cVQMDepartmentBudget* department);
    void Detach();
    bool IsAttached() const { return mbAttached; }
    cVQMDepartmentBudget* GetDepartment() const { return mpDepartment; }
    // Set by the department's funding passes; tells no one.
    void SetCurrentExpenses(int64 expenses) { mnCurrentExpenses = expenses; }

private:
    void ReleaseDepartment();
    void NotifyAmountsChanged();

    bool mbAttached = false;
    cJXString mName;
    uint32 mnNameInstance = 0;
    uint32 mnNameGroup = 0;
    bool mbNameStale = false;
    int64 mnSecondaryInfo = 0;
    int64 mnFullExpenses = 0;
    int64 mnCurrentExpenses = 0;
    int64 mnIncome = 0;
    uint32 mnID = 0;
    uint32 mnDisplayFlags = kInitialDisplayFlags;
    bool mbLocalFunding = false;
    cVQMDepartmentBudget* mpDepartment = nullptr;
    LineItemType meType = kLineItemTypeFollowsFunding;
};
