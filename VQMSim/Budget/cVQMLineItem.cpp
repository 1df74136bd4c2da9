/*
 * Keeps one budget line's amounts, name and flags, and passes changes to its full expenses and
 * income on to its department as a message. Full expenses drive current expenses through the
 * department's percentage, except on local funding lines, whose current expenses are set from
 * outside. The link to the department is counted only while the line is unattached, so Adopt,
 * Detach and ReleaseDepartment must keep the pointer and mbAttached in step. Reading marks the
 * name stale, and it is looked up when next asked for.
 */
#include "VQMSim/Budget/cVQMLineItem.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMLib/Utility/VQMTruncateToInt64.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLString.h"
#include "VQMSim/Budget/cVQMDepartmentBudget.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"

#include <algorithm>

cVQMLineItem::~cVQMLineItem()
{
    ReleaseDepartment();
}

void cVQMLineItem::GetName(cJXString& name)
{
    if (mbNameStale)
    {
        SetName(mnNameGroup, mnNameInstance);
        mbNameStale = false;
    }
    name = mName;
}

void cVQMLineItem::SetName(uint32 group, uint32 instance)
{
    mnNameGroup = group;
    mnNameInstance = instance;
    // A nonzero group names a text resource; group zero means that the instance is a building
    // whose name the development simulator supplies. Without that simulator the name stays as it
    // was.
    if (group != 0)
        mName = cWLString(group, instance, false);
    else if (cIVQMBuildingDevelopmentSimulator* buildings = WL::spBuildingDevelopmentSim)
        mName = buildings->GetBuildingName(instance);
}

void cVQMLineItem::SetFullExpenses(int64 expenses)
{
    mnFullExpenses = expenses;
    // The share is truncated, so 999 at 0.5 gives 499. A line without a department keeps its
    // current expenses.
    if (!mbLocalFunding && mpDepartment)
        mnCurrentExpenses =
            VQMTruncateToInt64(double(expenses) * double(mpDepartment->GetFundingPercentage().GetFraction()));
    NotifyAmountsChanged();
}

void cVQMLineItem::AddToFullExpenses(int64 delta)
{
    // Going through SetFullExpenses also updates the current expenses and sends the message.
    SetFullExpenses(VQMAddMoney(mnFullExpenses, delta));
}

void cVQMLineItem::SetIncome(int64 income)
{
    mnIncome = std::max<int64>(income, 0);
    NotifyAmountsChanged();
}

void cVQMLineItem::AddToIncome(int64 delta)
{
    mnIncome = VQMAddMoney(mnIncome, delta);
    NotifyAmountsChanged();
}

void cVQMLineItem::SetDisplayFlag(uint32 bits, bool on)
{
    // With flags 5, switching bit 4 off leaves 1, and switching it on again restores 5.
    mnDisplayFlags = on ? mnDisplayFlags | bits : mnDisplayFlags & ~bits;
}

void cVQMLineItem::NotifyAmountsChanged()
{
    if (mpDepartment)
        mpDepartment->SendBudgetChangeMessage(kMsgAmountsChanged, 0);
}

bool cVQMLineItem::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream.SetHBStr(mName);
    stream.SetSint64(mnSecondaryInfo);
    stream.SetSint64(mnFullExpenses);
    stream.SetSint64(mnCurrentExpenses);
    stream.SetSint64(mnIncome);
    stream.SetUint32(mnID);
    stream.SetUint32(mnDisplayFlags);
    stream << mbLocalFunding;
    stream.SetUint16(uint16(meType));
    VQMWriteHBSerializable(stream, static_cast<cIVQMDepartmentBudget*>(mpDepartment));
    stream.SetUint32(mnNameInstance);
    stream.SetUint32(mnNameGroup);
    return !stream.GetError();
}

bool cVQMLineItem::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    uint16 type = 0;
    stream.GetHBStr(mName);
    stream.GetSint64(mnSecondaryInfo);
    stream.GetSint64(mnFullExpenses);
    stream.GetSint64(mnCurrentExpenses);
    stream.GetSint64(mnIncome);
    stream.GetUint32(mnID);
    stream.GetUint32(mnDisplayFlags);
    stream >> mbLocalFunding;
    stream.GetUint16(type);
    meType = LineItemType(type);
    void* read = nullptr;
    VQMReadHBSerializable(stream, cVQMDepartmentBudget::kCLSID, &read);
    // A cast from void* adjusts nothing, so the read must yield a pointer to cVQMDepartmentBudget
    // itself, not to one of its interfaces.
    auto* department = static_cast<cVQMDepartmentBudget*>(read);
    // A line that a department already owns stays with it; any other holds
    // the saved department until a department adopts it.
    if (mbAttached && department)
        static_cast<cIVQMDepartmentBudget*>(department)->Release();
    else if (!mbAttached)
    {
        ReleaseDepartment();
        mpDepartment = department;
    }
    stream.GetUint32(mnNameInstance);
    stream.GetUint32(mnNameGroup);
    mbNameStale = true;
    return !stream.GetError();
}

void cVQMLineItem::Attach(cVQMDepartmentBudget* department, uint32 id, bool localFunding)
{
    mnID = id;
    mbLocalFunding = localFunding;
    Adopt(department);
}

void cVQMLineItem::Adopt(cVQMDepartmentBudget* department)
{
    // This must run while mbAttached still describes the old link; setting the flag first would
    // leave a counted reference unreleased.
    ReleaseDepartment();
    mpDepartment = department;
    mbAttached = true;
}

void cVQMLineItem::Detach()
{
    // Gives back no reference, so it suits only an uncounted link or a caller that kept the
    // pointer to release.
    mpDepartment = nullptr;
    mbAttached = false;
}

void cVQMLineItem::ReleaseDepartment()
{
    // An attached line's link is not counted.
    cVQMDepartmentBudget* department = mpDepartment;
    // Detach clears both the pointer and the flag, so both are copied first. The link is cut
    // before the release, so the line holds no dangling pointer if that release destroys the
    // department.
    const bool counted = !mbAttached;
    Detach();
    if (department && counted)
        static_cast<cIVQMDepartmentBudget*>(department)->Release();
}
