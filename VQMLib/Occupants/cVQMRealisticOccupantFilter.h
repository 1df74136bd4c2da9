#pragma once
#include "VQMLib/Occupants/cVQMDefaultOccupantFilter.h"

// What a picture of the city should show: the default filter's surface
// objects without the helpers a player does not see as part of the city
// (occupant group 0x5001, signposts and text decals, the ground textures of
// empty lots), each of which can be kept.
class cVQMRealisticOccupantFilter : public cVQMDefaultOccupantFilter
{
public:
    static constexpr uint32 kClassID = 0x8A7A1C2C;

    void SetKeepInactiveLotTextures(bool keep) { mbKeepInactiveLotTextures = keep; }
    void SetKeepGroup5001(bool keep) { mbKeepGroup5001 = keep; }
    void SetKeepAllProps(bool keep) { mbKeepAllProps = keep; }
    bool GetKeepInactiveLotTextures() const { return mbKeepInactiveLotTextures; }
    bool GetKeepGroup5001() const { return mbKeepGroup5001; }
    bool GetKeepAllProps() const { return mbKeepAllProps; }

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

    // The three switches, then the default filter's record. A version-3
    // record predates the third switch, which then follows the second.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kClassID; }

private:
    static constexpr uint16 kRecordVersion = 4;
    static constexpr uint16 kOldestRecordVersion = 3;

    bool IsPropIncluded(cIVQMOccupant* prop) const;
    bool IsLotTextureIncluded(cIVQMOccupant* texture) const;

    bool mbKeepInactiveLotTextures = false;
    bool mbKeepGroup5001 = false;
    bool mbKeepAllProps = false;
};
