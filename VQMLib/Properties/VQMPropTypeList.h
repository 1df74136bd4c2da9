#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <unordered_map>
#include <vector>

// The prop types seen so far, so that a prop keeps a 16-bit index instead of
// its 32-bit type. Entries are never removed; the first is type 0.
class VQMPropTypeList
{
public:
    static constexpr uint32 kMostEntries = 65536;

    VQMPropTypeList();

    // The one list that every prop of the process shares.
    static VQMPropTypeList& Shared();

    // The index of the type, appended when new; false when the list is full
    // and the type not in it.
    bool IndexOf(uint32 type, uint16& index);
    // 0 for an index past the end.
    uint32 TypeAt(uint16 index) const;
    uint32 Size() const;

private:
    std::vector<uint32> mTypes;
    std::unordered_map<uint32, uint16> mIndices;
};
