#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;
class cIVQMOccupant;

// A board on a post with a line of the player's text, standing in the city
// and always facing the camera.
class cIVQMSignpostOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4B44FBE2;
    static constexpr uint32 kClassID = 0xAB72FBB3;

    virtual cIVQMOccupant* AsOccupant() = 0;
    // The same non-empty text again changes nothing.
    virtual void SetText(cIHBString& text) = 0;
    virtual void GetText(cIHBString& text) = 0;
    // A dynamic sign is redrawn every frame and shows a lighter board.
    virtual void SetDynamic(bool dynamic) = 0;
    // Editing shows a blinking caret after the text.
    virtual void SetEditMode(bool edit) = 0;

protected:
    ~cIVQMSignpostOccupant() override = default;
};
