#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "VQMLib/Occupants/cIVQMFoundationOccupant.h"
#include "VQMLib/Occupants/cVQMOccupant.h"

// A foundation as the city keeps it: created and sized by the growth
// simulation, saved with the city and indexed with the other occupants.
class cVQMFoundationOccupant
    : public cJXAddedFaces<cVQMFoundationOccupant, cVQMOccupant, cIVQMFoundationOccupant>
{
public:
    static constexpr uint32 kCLSID = 0x49C05C8F;
    static constexpr uint16 kRecordVersion = 2;

    cVQMFoundationOccupant();

    cIVQMOccupant* AsOccupant() override;
    uint32 GetFoundationType() const override;
    void SetFoundationType(uint32 type) override;
    float GetMaxHeight() const override;
    void SetMaxHeight(float height) override;
    bool SetSize(const float size[3]) override;
    int GetUsage() const override;
    void SetUsage(int usage) override;
    int GetOrientation() const override;
    bool SetOrientation(int orientation) override;

    void GetPosition(float pos[3]) override;
    void SetPosition(const float pos[3]) override;
    // The box hangs below the position: its top face is centred on it.
    void GetBoundingBox(float min[3], float max[3]) override;

    // Version 2, the occupant record, then the foundation's own fields.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

protected:
    ~cVQMFoundationOccupant() override = default;

private:
    uint32 mFoundationType = 0;
    float mMaxHeight = 0.0f;
    float mPosition[3] = {};
    float mSize[3] = {};
    int8 mUsage = 0;
    int8 mOrientation = 0;
};

cIHBUnknown* ZADID_CreatecVQMFoundationOccupant();
