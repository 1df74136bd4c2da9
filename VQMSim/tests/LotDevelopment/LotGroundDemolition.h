/*
 * Plays the demolition utility for tests by logging each request and writing committed heights
 * straight into the test terrain. Code under test reads the ground, asks for a change here and
 * meets the result on its next read, while the test compares the log, in order of calls, with what
 * it expects.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Utility/NullVQMDemolition.h"
#include "VQMSim/tests/LotDevelopment/LotGroundTerrain.h"

#include <vector>

// A demolition utility that sets the terrain's vertices as asked, spares
// nothing, and keeps every terrain change and every occupant demolished.
class cLotGroundDemolition : public cUncounted<cNullVQMDemolition>
{
public:
    struct TerrainChange
    {
        bool vertexMode;
        int x1, z1, x2, z2;
        float height;
        cIVQMLot* lot;
        uint32 kind;
        bool operator==(const TerrainChange&) const = default;
    };

    explicit cLotGroundDemolition(cLotGroundTerrain& terrain) : mTerrain(terrain) {}

    // The number of vertices that moved.
    uint32 ModifyTerrainHeight(bool commit, bool vertexMode, int x1, int z1, int x2, int z2, float height,
                               cIVQMLot* lot, uint32 kind, int64*) override
    {
        // Logged before the commit flag is looked at, so a trial call appears in the log just like
        // a real one.
        mTerrainChanges.push_back({vertexMode, x1, z1, x2, z2, height, lot, kind});
        uint32 moved = 0;
        for (int x = x1; x <= x2; ++x)
            for (int z = z1; z <= z2; ++z)
                if (mTerrain.GetAltitudeAtVertex(x, z) != height)
                {
                    // Counted with or without commit, so a trial run returns the number a real one
                    // would; a vertex already at the height does not count.
                    ++moved;
                    if (commit)
                        mTerrain.SetAltitudeAtVertex(x, z, height);
                }
        return moved;
    }
    bool DemolishOccupant(bool, cIVQMOccupant* occupant, PrivilegeType privilege, uint32 flags, int64*, bool,
                          ilist<cIVQMOccupant*>*) override
    {
        mDemolished.push_back({occupant, privilege, flags});
        return true;
    }

    struct Demolished
    {
        cIVQMOccupant* occupant;
        PrivilegeType privilege;
        uint32 flags;
        bool operator==(const Demolished&) const = default;
    };
    cLotGroundTerrain& mTerrain;
    std::vector<TerrainChange> mTerrainChanges;
    std::vector<Demolished> mDemolished;
};
