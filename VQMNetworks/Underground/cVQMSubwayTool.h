/*
 * Narrows the underground network tool to subways by overriding the ID and creation of pieces,
 * while a using declaration keeps the base's CreateNetworkOccupant overloads visible.
 */
#pragma once
#include "VQMNetworks/Underground/cVQMUndergroundNetworkTool.h"

// Lays subway tubes.
class cVQMSubwayTool : public cVQMUndergroundNetworkTool
{
public:
    cVQMSubwayTool();

    using cVQMUndergroundNetworkTool::CreateNetworkOccupant;
    uint32 NetworkHBIID() const override;
    bool CreateNetworkOccupant(cVQMNetworkCellInfo* record, cVQMUndergroundOccupant*& piece,
                               float (*corners)[3], uint32 classId) override;

protected:
    ~cVQMSubwayTool() override = default;
};
