#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "VQMLib/Utility/VQMClassTableEntry.h"

#include <span>
#include <unordered_set>

// A game director whose classes come from a fixed table. A class whose
// creator is not in place yet is refused; the first request for it is
// logged with its ID and name, so a missing piece shows once, not on every
// lookup.
class cVQMClassTableCOMDirector : public cJXCOMDllDirector
{
public:
    explicit cVQMClassTableCOMDirector(std::span<const VQMClassTableEntry> table);

    bool GetClassObject(uint32 classID, uint32 iid, void** out) override;

    std::span<const VQMClassTableEntry> ClassTable() const { return mTable; }

private:
    const VQMClassTableEntry* Find(uint32 classID) const;
    // True only for the first call with the class.
    bool FirstRequestWithoutCreator(uint32 classID);

    std::span<const VQMClassTableEntry> mTable;
    cJXCriticalSection mNotedLock;
    std::unordered_set<uint32> mNoted;
};
