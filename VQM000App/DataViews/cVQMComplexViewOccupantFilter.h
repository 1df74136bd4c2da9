#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

#include <vector>

struct cVQMDataViewDefinition;

// What the city view draws while a data view is in force: occupants by type
// (or all but the listed types), network pieces by network type, the pipe
// or subway pieces of the level shown, and the player's signs and labels.
class cVQMComplexViewOccupantFilter : public cVQMOccupantFilter
{
public:
    static constexpr uint32 kClassID = 0xCA0E3852;
    static constexpr uint16 kRecordVersion = 2;

    // The filter a data view asks for.
    void Configure(const cVQMDataViewDefinition& view);

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

    // True holds the network manager's filter of those pieces; false drops
    // it.
    void SetForceIncludePipeOccupants(bool force);
    void SetForceIncludeSubwayOccupants(bool force);

    bool Write(cIHBOStream& stream) const override;
    // A record of another version, or with counts the record cannot hold,
    // is refused and leaves the filter as it was.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kClassID; }

    const std::vector<uint32>& GetTypes() const { return mTypes; }
    const std::vector<uint32>& GetNetworkTypes() const { return mNetworkTypes; }
    bool GetInversion() const { return mbInversion; }
    bool GetNetworkInversion() const { return mbNetworkInversion; }
    bool GetSignsAndLabels() const { return mbSignsAndLabels; }
    bool HasWaterFilter() const { return mpWaterFilter != nullptr; }
    bool HasSubwayFilter() const { return mpSubwayFilter != nullptr; }

private:
    // The record's own fields, read whole before any is taken.
    struct cFields
    {
        std::vector<uint32> types;
        std::vector<uint32> networks;
        uint8 inversion = 0;
        uint8 networkInversion = 0;
        uint8 forceWater = 0;
        uint8 forceSubway = 0;
        uint8 signsAndLabels = 1;
    };
    static bool ReadList(cIHBIStream& stream, std::vector<uint32>& list);
    static bool ReadFields(cIHBIStream& stream, cFields& fields);

    bool IsUnbuiltLotBase(cIVQMOccupant* occupant) const;
    bool IsListedNetwork(cIVQMOccupant* occupant) const;
    bool IsSignOrLabel(cIVQMOccupant* occupant) const;

    std::vector<uint32> mTypes;
    std::vector<uint32> mNetworkTypes;
    cJXAutoRefCount<cIVQMOccupantFilter> mpWaterFilter;
    cJXAutoRefCount<cIVQMOccupantFilter> mpSubwayFilter;
    bool mbInversion = false;
    bool mbNetworkInversion = false;
    bool mbSignsAndLabels = true;
};
