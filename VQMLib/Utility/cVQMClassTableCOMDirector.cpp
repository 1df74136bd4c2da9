/*
 * Registers the classes of a fixed table with the base director and, when the base cannot deliver
 * one, logs the first request for a class whose entry has no creator.
 */
#include "VQMLib/Utility/cVQMClassTableCOMDirector.h"

#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "VQMLib/Utility/VQMAppLog.h"

#include <algorithm>

cVQMClassTableCOMDirector::cVQMClassTableCOMDirector(std::span<const VQMClassTableEntry> table)
    : mTable(table)
{
    for (const VQMClassTableEntry& entry : mTable)
        AddCls(entry.classID, entry.creator);
}

bool cVQMClassTableCOMDirector::GetClassObject(uint32 classID, uint32 iid, void** out)
{
    if (cJXCOMDllDirector::GetClassObject(classID, iid, out))
        return true;
    const VQMClassTableEntry* entry = Find(classID);
    // The order of the tests matters: an ID is noted only when its entry lacks a creator, so a
    // class refused for another reason, such as its interface, is neither noted nor logged.
    if (entry && !entry->creator && FirstRequestWithoutCreator(classID))
    {
        VQMAppLogAbsent(kClassesAbsent, entry->className);
    }
    return false;
}

const VQMClassTableEntry* cVQMClassTableCOMDirector::Find(uint32 classID) const
{
    const auto entry = std::find_if(mTable.begin(), mTable.end(),
                                    [classID](const VQMClassTableEntry& e) { return e.classID == classID; });
    return entry == mTable.end() ? nullptr : &*entry;
}

bool cVQMClassTableCOMDirector::FirstRequestWithoutCreator(uint32 classID)
{
    cJXAutoLock guard(mNotedLock);
    return mNoted.insert(classID).second;
}
