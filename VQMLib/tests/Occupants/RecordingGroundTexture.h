/*
 * Stands in for a lot's ground texture occupant and keeps a copy of each texture list it is
 * handed, in call order, while its other texture calls give fixed answers.
 */
#pragma once
#include "VQMLib/Occupants/cIVQMLotBaseTextureOccupant.h"
#include "VQMLib/Occupants/cVQMOccupant.h"

#include <vector>

// Lot ground textures that keep the lists they are given.
class cRecordingGroundTexture : public cIVQMLotBaseTextureOccupant, public cVQMOccupant
{
public:
    cRecordingGroundTexture() : cVQMOccupant(0xC97F987C) {}
    // Answers for the texture interface itself and leaves other ids to the occupant base. The cast
    // picks the right base of the two, and the caller owns the reference added.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMLotBaseTextureOccupant::kIID)
            return cVQMOccupant::QueryInterface(iid, out);
        *out = static_cast<cIVQMLotBaseTextureOccupant*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cVQMOccupant::AddRef(); }
    uint32 Release() override { return cVQMOccupant::Release(); }
    cIVQMOccupant* AsOccupant() override { return this; }
    int GetUsage() const override { return 2; }
    void SetUsage(int) override {}
    uint32 GetCellCoverage(std::vector<VQMPoint<int>>&, std::vector<bool>*) override { return 0; }
    bool IsCellCovered(int, int, bool*) override { return false; }
    bool SetTextureSpecification(const LotBaseTextureSpecification* entries, uint32 count, bool*) override
    {
        // Copied, so the caller's array need not outlive the call. A count of 0 still adds an
        // empty list, so the call itself stays visible.
        mLists.emplace_back(entries, entries + count);
        return true;
    }
    bool UpdateVertexAltitudes(bool, bool, bool*) override { return false; }
    bool LoadModels(bool) override { return true; }
    bool UnloadModels() override { return true; }

    std::vector<std::vector<LotBaseTextureSpecification>> mLists;
};
