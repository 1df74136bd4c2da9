#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cVQMOccupant.h"
#include "VQMNetworks/PowerLines/cIVQMPowerLineOccupant.h"
#include "VQMNetworks/PowerLines/cIVQMPowerPoleOccupant.h"

// One city cell crossed by the wires between two poles. It draws nothing;
// it lets the occupant manager answer, cell by cell, where power runs. The
// drawing pole of the connection owns it.
class cVQMPowerLineOccupant : public cIVQMPowerLineOccupant, public cVQMOccupant
{
public:
    static constexpr uint32 kCLSID = 0xC9C05C5D;
    static constexpr uint16 kRecordVersion = 2;
    // Wire cells follow this grid whatever the terrain's cell width.
    static constexpr float kCellsPerMetre = 0.0625f;

    // One cell of a planned line, as the power line tool records it.
    struct tLineInfo
    {
        uint32 x = 0;
        uint32 z = 0;
        cJXAutoRefCount<cVQMPowerLineOccupant> occupant;
        // The primary cell of its step in the drag.
        bool primary = false;
    };

    cVQMPowerLineOccupant();

    // Counts by hand: its identity and count build on its base cVQMOccupant.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    void GetConnectedPoles(cIVQMPowerPoleOccupant*& a, cIVQMPowerPoleOccupant*& b, bool& primary) override;
    void SetConnectedPoles(cIVQMPowerPoleOccupant* a, cIVQMPowerPoleOccupant* b, bool primary) override;
    void GetCell(uint32& x, uint32& z) override;
    bool IsPreview() override;
    void SetPreview(bool preview) override;

    bool Init() override;
    // Drops both poles.
    bool Shutdown() override;
    // Version 2 only; the preview flag is not kept.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    void GetPosition(float pos[3]) override;
    // The cell follows the fixed 16 m grid.
    void SetPosition(const float pos[3]) override;
    // A point: both corners are the position.
    void GetBoundingBox(float min[3], float max[3]) override;
    // A wire cell has no exemplar.
    void SetDefaultExemplar(cIKZResExemplar* exemplar) override;

protected:
    // The poles are dropped only by Shutdown or by replacing them.
    ~cVQMPowerLineOccupant() override = default;

private:
    float mPosition[3] = {};
    int32 mCellX = 0;
    int32 mCellZ = 0;
    cJXAutoRefCount<cIVQMPowerPoleOccupant> mpPoleA;
    cJXAutoRefCount<cIVQMPowerPoleOccupant> mpPoleB;
    bool mbPrimary = false;
    bool mbPreview = false;
};

// The class registry's creator: a wire cell with no reference.
cIHBUnknown* ZADID_CreatecVQMPowerLineOccupant();
