#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "Q3DLib/cQ3DVector3.h"

// The game's ear: where the sound system's listener stands above the city
// and the ground point below it that the camera looks at, in metres. The
// listener moves on the main thread and is asked where it is on the sound
// system's thread too, so both come as copies.
class cIVQMAudioListener : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA4A66B9;

    virtual cQ3DVector3 GetPosition() const = 0;
    virtual cQ3DVector3 GetTarget() const = 0;

protected:
    ~cIVQMAudioListener() override = default;
};
