/*
 * Declares the pipe version of the underground network tool, which overrides what differs by
 * network and adds static lookups by cell.
 */
#pragma once
#include "VQMNetworks/Underground/cVQMUndergroundNetworkTool.h"

class cVQMPipeConnectionOccupant;
class cVQMPipeOccupant;

// Lays water pipes.
class cVQMPipeTool : public cVQMUndergroundNetworkTool
{
public:
    cVQMPipeTool();

    using cVQMUndergroundNetworkTool::CreateNetworkOccupant;
    uint32 NetworkHBIID() const override;
    bool CreateNetworkOccupant(cVQMNetworkCellInfo* record, cVQMUndergroundOccupant*& piece,
                               float (*corners)[3], uint32 classId) override;

    // The cell's pipe piece or pipe connection piece, with a reference.
    static bool FindPipeOccupant(int x, int z, cVQMPipeOccupant*& piece);
    // On failure the pointer is set to null and false is returned, so there is nothing to release.
    static bool FindPipeConnectionOccupant(int x, int z, cVQMPipeConnectionOccupant*& connection);

protected:
    ~cVQMPipeTool() override = default;
};
