// The department's save record.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Windows/cWLString.h"
#include "VQMSim/Budget/cVQMDepartmentBudget.h"
#include "VQMSim/Budget/cVQMLineItem.h"

#include <utility>

namespace
{
// The fewest bytes a saved object reference takes (a null one in an old save).
constexpr uint64 kSmallestReference = 4;
// A funded object is a reference followed by its 32-bit purpose, so at least 8 bytes.
constexpr uint64 kSmallestFundedObject = kSmallestReference + 4;

// Records before kFirstFractionVersion hold percentages, so a stored 75 becomes 0.75; later ones
// hold the fraction itself.
float FractionOf(float stored, uint16 version)
{
    return version < cVQMDepartmentBudget::kFirstFractionVersion ? stored * 0.01f : stored;
}
} // namespace

// The fields carry no tags, so their order and widths must match Read exactly. A change of layout
// needs a new kRecordVersion and a branch in Read for the older records.
bool cVQMDepartmentBudget::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream << mbInitialized;
    stream.SetUint32(mnDepartmentID);
    stream.SetHBStr(mName);
    stream.SetUint32(mnBudgetGroup);
    stream.SetFloat32(mFundingPercentage.GetFraction());
    stream.SetFloat32(mMaxAllowedFundingPercentage.GetFraction());
    stream.SetSint64(mnTotalSpending);
    stream << mbFixedFunding;
    stream.SetUint32(uint32(mLineItems.size()));
    for (const auto& [id, line] : mLineItems)
        VQMWriteHBSerializable(stream, static_cast<cIVQMLineItem*>(line));
    stream.SetUint32(uint32(mLocallyFundedObjects.size()));
    for (const auto& [holder, purpose] : mLocallyFundedObjects)
    {
        VQMWriteHBSerializable(stream, holder);
        stream.SetUint32(purpose);
    }
    stream.SetUint32(mnNameInstance);
    stream.SetUint32(mnNameGroup);
    return !stream.GetError();
}

bool cVQMDepartmentBudget::Read(cIHBIStream& stream)
{
    // Older versions are accepted and converted, while a record newer than this code is refused
    // before anything else is read.
    uint16 version = 0;
    if (!stream.GetUint16(version) || version > kRecordVersion)
        return false;
    bool initialized = false, fixedFunding = false;
    uint32 id = 0, group = 0, nameInstance = 0, nameGroup = 0;
    cJXString name;
    float funding = 0.0f, maximum = 0.0f;
    int64 spending = 0;
    // These reads go unchecked one by one; the GetError test after the lists catches a failure in
    // any of them before a member is touched.
    stream >> initialized;
    stream.GetUint32(id);
    stream.GetHBStr(name);
    stream.GetUint32(group);
    stream.GetFloat32(funding);
    stream.GetFloat32(maximum);
    stream.GetSint64(spending);
    stream >> fixedFunding;

    // Read into lists of their own, so that a record that breaks off
    // leaves the department as it was.
    LineItems lines;
    FundedObjects objects;
    // The chain reads in the saved order and stops at the first failure, so a broken line list is
    // never followed by an attempt at the objects.
    const bool read = ReadLineItems(stream, lines) && ReadFundedObjects(stream, objects) &&
                      stream.GetUint32(nameInstance) && stream.GetUint32(nameGroup) && !stream.GetError();
    if (!read)
    {
        // Entries gathered before the failure already hold references, which have to be given back
        // here.
        ReleaseLineItems(lines);
        ReleaseFundedObjects(objects);
        return false;
    }
    mbInitialized = initialized;
    mnDepartmentID = id;
    mName = name;
    mnBudgetGroup = group;
    mFundingPercentage.SetFraction(FractionOf(funding, version));
    mMaxAllowedFundingPercentage.SetFraction(FractionOf(maximum, version));
    mnTotalSpending = spending;
    mbFixedFunding = fixedFunding;
    // After the swaps the local lists hold the department's former lines and objects, so the two
    // releases below drop the old contents and not the new ones.
    mLineItems.swap(lines);
    mLocallyFundedObjects.swap(objects);
    ReleaseLineItems(lines);
    ReleaseFundedObjects(objects);
    mnNameInstance = nameInstance;
    mnNameGroup = nameGroup;
    // When both IDs are set, the name is looked up again and replaces the saved text.
    if (nameInstance != 0 && nameGroup != 0)
        mName = cWLString(nameGroup, nameInstance, false);
    return true;
}

bool cVQMDepartmentBudget::ReadLineItems(cIHBIStream& stream, LineItems& lines)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kSmallestReference, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        cJXAutoRefCount<cIVQMLineItem> read;
        if (!VQMReadHBSerializable(stream, cIVQMLineItem::kIID, read.AsPPVoidParam()))
            return false;
        // Only this system's lines can be owned; a missing one is skipped.
        auto* line = dynamic_cast<cVQMLineItem*>(static_cast<cIVQMLineItem*>(read));
        if (!line)
            continue;
        // Lines are keyed by their own ID. The same line read twice is left as it is, with a
        // single reference; a different line with an ID already taken replaces the earlier one,
        // which is released.
        const auto [slot, inserted] = lines.emplace(line->GetID(), line);
        if (!inserted && slot->second == line)
            continue;
        if (!inserted)
            ReleaseLine(std::exchange(slot->second, line));
        // The map stores bare pointers and the local reference ends with this pass of the loop, so
        // the map needs one of its own.
        line->AddRef();
        // The department a line is saved in owns it, whatever it refers to.
        line->Adopt(this);
    }
    return true;
}

bool cVQMDepartmentBudget::ReadFundedObjects(cIHBIStream& stream, FundedObjects& objects)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kSmallestFundedObject, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        cIKZPropertyHolder* holder = nullptr;
        uint32 purpose = 0;
        if (!VQMReadHBSerializable(stream, cIKZPropertyHolder::kIID, reinterpret_cast<void**>(&holder)) ||
            !stream.GetUint32(purpose))
        {
            // The holder may have been read before the purpose failed. It is not in the set yet,
            // so releasing the set would not cover it.
            if (holder)
                holder->Release();
            return false;
        }
        // The set keeps the reference the read gave; a missing holder or a
        // pair read twice has nothing to keep.
        if (holder && !objects.insert({holder, purpose}).second)
            holder->Release();
    }
    return true;
}
