/*
 * Gives the manager a listener whose position and target are public fields, so a test moves it by
 * assigning them and the next getter call sees the change.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAudio/cIVQMAudioListener.h"

// A listener the test puts where it likes.
class cFakeAudioListener
    : public cJXCountedObject<cFakeAudioListener, eJXLastRelease::kOwnerDeletes, cIVQMAudioListener>
{
public:
    cQ3DVector3 GetPosition() const override { return mPosition; }
    cQ3DVector3 GetTarget() const override { return mTarget; }

    cQ3DVector3 mPosition;
    cQ3DVector3 mTarget;
};
