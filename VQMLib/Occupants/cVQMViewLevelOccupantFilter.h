#pragma once
#include "VQMLib/Occupants/VQMOccupantViewLevel.h"
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Includes the occupants shown at one view level.
class cVQMViewLevelOccupantFilter : public cVQMOccupantFilter
{
public:
    static constexpr uint32 kClassID = 0xAAC3C01D;

    explicit cVQMViewLevelOccupantFilter(int32 level = kVQMViewLevelSurface) : mViewLevel(level) {}

    int32 GetViewLevel() const { return mViewLevel; }
    void SetViewLevel(int32 level) { mViewLevel = level; }

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

    // The level is saved as one byte.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kClassID; }

private:
    static constexpr uint16 kRecordVersion = 1;

    int32 mViewLevel;
};
