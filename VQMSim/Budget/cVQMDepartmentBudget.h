#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

class cVQMLineItem;

// One spending department of the city budget. It owns its line items and
// holds a reference to each locally funded object; it keeps the
// department-wide funding and the objects' own funding consistent. Main
// thread only.
class cVQMDepartmentBudget : public cJXCountedObject<cVQMDepartmentBudget, eJXLastRelease::kDelete,
                                                     cIVQMDepartmentBudget, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0xE990BFFC;
    // Answers itself under its class ID too.
    using tFaces = tJXFaces<cIVQMDepartmentBudget, cIHBSerializable, tJXFace<cVQMDepartmentBudget, kCLSID>>;
    static constexpr uint16 kRecordVersion = 10;
    // Records before this one keep the two funding values in percent.
    static constexpr uint16 kFirstFractionVersion = 10;
    static constexpr uint32 kMsgFundingChanged = 0x08DAC3E7;
    static constexpr uint32 kMsgAmountsChanged = 0x08DAC3E8;
    // Tells an occupant that its own funding was set.
    static constexpr uint32 kMsgOccupantFundingChanged = 0x6A5FD3FD;

    // A locally funded object and the purpose of its budget item.
    using FundedObject = std::pair<cIKZPropertyHolder*, uint32>;
    using BudgetItem = cIVQMBudgetSimulator::BudgetItem;

    // The working record of one object while the funding is redistributed.
    struct ObjectFunding
    {
        cIKZPropertyHolder* holder = nullptr;
        BudgetItem item;
        bool bDone = false;
        int64 nCost = 0;
        int64 nCap = 0;
        int64 nCurrent = 0;
        float fLocalFunding = 0.0f;
    };

    cVQMDepartmentBudget() = default;
    cVQMDepartmentBudget(const cVQMDepartmentBudget&) = delete;
    cVQMDepartmentBudget& operator=(const cVQMDepartmentBudget&) = delete;
    // Lets go of the line items and the funded objects, whether or not the
    // department was shut down.
    ~cVQMDepartmentBudget() override;

    // At a count of 1 or less the department is destroyed, without Shutdown.

    bool Init();
    bool Shutdown();
    void SetDepartmentID(uint32 id) { mnDepartmentID = id; }

    uint32 GetDepartmentID() override { return mnDepartmentID; }
    void GetDepartmentName(cIHBString& name) override;
    void SetDepartmentName(uint32 group, uint32 instance) override;
    uint32 GetBudgetGroup() override { return mnBudgetGroup; }
    void SetBudgetGroup(uint32 group) override { mnBudgetGroup = group; }
    bool GetIsFixedFunding() override { return mbFixedFunding; }
    void SetFixedFunding(bool fixed) override { mbFixedFunding = fixed; }
    const VQMPercentage& GetFundingPercentage() override { return mFundingPercentage; }
    void SetFundingPercentage(const VQMPercentage& funding, uint32 reason) override;
    void SetFundingPercentage(const VQMPercentage& funding, uint32 reason, bool redistribute);
    const VQMPercentage& GetMaxAllowedFundingPercentage() override { return mMaxAllowedFundingPercentage; }
    void SetMaxAllowedFundingPercentage(const VQMPercentage& maximum) override;
    int64 GetIdealMonthlyFunding() override;
    int64 GetTotalExpenses() override;
    int64 GetTotalIncome() override;

    cIVQMLineItem* CreateLineItem(uint32 id, bool localFunding) override;
    cIVQMLineItem* CreateLineItemForBuildingType(uint32 buildingType, bool localFunding) override;
    void RemoveLineItem(uint32 id) override;
    cIVQMLineItem* GetLineItem(uint32 id) override;
    void GetAllLineItems(std::vector<cIVQMLineItem*>& lineItems) override;

    void AddLocallyFundedObject(cIKZPropertyHolder* holder, uint32 purpose) override;
    void RemoveLocallyFundedObject(cIKZPropertyHolder* holder, uint32 purpose) override;
    void SetLocalFundingPercent(cIKZPropertyHolder* holder, const VQMPercentage& funding,
                                uint32 purpose) override;
    void SetLocalFullFunding(cIKZPropertyHolder* holder, int64 cost, uint32 purpose) override;
    VQMPercentage GetLocalFundingPercent(cIKZPropertyHolder* holder, uint32 purpose) override;
    int64 GetLocalFullFunding(cIKZPropertyHolder* holder, uint32 purpose) override;
    bool IsLocallyFundedObjectInDepartment(cIKZPropertyHolder* holder, uint32 purpose) override;
    void RecalculateAllLineItemCurrentExpenses() override;
    int64 GetTotalSpending() override { return mnTotalSpending; }
    void SetTotalSpending(int64 spending) override { mnTotalSpending = spending; }
    void GetLocallyFundedItemsByPurpose(uint32 purpose,
                                        std::list<cJXAutoRefCount<cIKZPropertyHolder>>& holders) override;
    bool HasLocallyFundedItemsByPurpose(uint32 purpose) override;

    bool Write(cIHBOStream& stream) const override;
    // A record that cannot be read whole leaves the department as it was.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // Spreads the department's funding over its locally funded objects.
    void DoDepartmentFundingChanged();
    void RecalculateLineItemCurrentExpenses(uint32 lineID);
    // Tells the budget, then posts the message with this department.
    void SendBudgetChangeMessage(uint32 type, uint32 data);

private:
    using LineItems = std::map<uint32, cVQMLineItem*>;
    using FundedObjects = std::set<FundedObject>;

    cVQMLineItem* FindLine(uint32 id) const;
    // The budget item of a funded object; false when the pair is not in the
    // set or its holder has no item for the purpose.
    bool FindFundedItem(cIKZPropertyHolder* holder, uint32 purpose, BudgetItem& item);
    std::vector<ObjectFunding> CollectObjectFunding();
    static void Distribute(std::vector<ObjectFunding>& records, int64 difference, int64 totalCost);
    void ApplyObjectFunding(const std::vector<ObjectFunding>& records);
    // Adds local funding × 100 × cost of each funded object's item in this
    // department to its line's sum; answers how many items were added.
    int64 SumLocalFunding(std::map<uint32, int64>& sums);
    bool ReadLineItems(cIHBIStream& stream, LineItems& lines);
    bool ReadFundedObjects(cIHBIStream& stream, FundedObjects& objects);
    void ReleaseLine(cVQMLineItem* line);
    void ReleaseLineItems(LineItems& lines);
    void ReleaseFundedObjects(FundedObjects& objects);
    void PostDepartmentMessage(uint32 type, uint32 data);

    bool mbInitialized = false;
    uint32 mnDepartmentID = 0;
    cJXString mName;
    uint32 mnNameInstance = 0;
    uint32 mnNameGroup = 0;
    uint32 mnBudgetGroup = 0;
    VQMPercentage mFundingPercentage = kVQMPercentageOneHundred;
    VQMPercentage mMaxAllowedFundingPercentage = kVQMPercentageOneHundred;
    int64 mnTotalSpending = 0;
    bool mbFixedFunding = false;
    LineItems mLineItems;
    FundedObjects mLocallyFundedObjects;
};
