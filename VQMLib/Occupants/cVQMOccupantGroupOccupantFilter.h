#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

#include <vector>

// Includes the occupants in any of a list of occupant groups; an empty list
// includes nothing. Group 0 is never listed. Made directly by its owners,
// never through the class registry, so it saves the base record and class.
class cVQMOccupantGroupOccupantFilter : public cVQMOccupantFilter
{
public:
    explicit cVQMOccupantGroupOccupantFilter(uint32 group);
    explicit cVQMOccupantGroupOccupantFilter(const std::vector<uint32>& groups) : mGroups(groups) {}

    // Duplicates stay; 0 is ignored.
    void AddGroupId(uint32 group);
    void SetGroupIdVector(const std::vector<uint32>& groups) { mGroups = groups; }

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

private:
    std::vector<uint32> mGroups;
};
