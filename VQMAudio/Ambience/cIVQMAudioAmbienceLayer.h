#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMRect.h"

class cIVQMOccupant;
struct cQ3DVector3;

// One kind of city ambience as the ambience manager drives it: each sampling
// pass offers it the cells and occupants around the camera between
// BeginUpdate and EndUpdate, and Update lets it place and level its sounds.
class cIVQMAudioAmbienceLayer : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4A2835FE;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // 1024 is full volume.
    virtual void SetScoreMasterVolume(uint32 volume) = 0;
    // The attention rectangle in metres.
    virtual void BeginUpdate(const VQMRect<float>& attention) = 0;
    virtual void HandleOccupant(cIVQMOccupant* occupant) = 0;
    virtual void HandleCell(int32 x, int32 z) = 0;
    virtual void Update(uint32 elapsedMs, const cQ3DVector3& focus, const cQ3DVector3& ear) = 0;
    virtual void EndUpdate() = 0;
    virtual void Pause(bool paused) = 0;

protected:
    ~cIVQMAudioAmbienceLayer() override = default;
};
