#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAudio/cVQMAudioListener.h"
#include "VQMAudio/tests/cCityCellOccupantManager.h"
#include "VQMAudio/tests/cGroundViewUtilities.h"
#include "VQMAudio/tests/cListenerSndSys.h"
#include "VQMAudio/tests/cSeaTerrain.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/SizedCity.h"

// A started audio listener over a city of 64 by 64 cells (1024 m a side),
// its occupant manager and terrain, a view the test aims and a sound
// system with a 3D listener; the game's pointers name them while it lives.
class cListenerWorld
{
public:
    static constexpr float kCityCentre = 512.0f;

    cListenerWorld()
    {
        mSaved = {WL::spSS, WL::spViewUtilities, WL::spOccupantManager, WL::spTerrain};
        WL::spSS = mpSounds;
        WL::spViewUtilities = &mView;
        WL::spOccupantManager = &mOccupants;
        WL::spTerrain = &mTerrain;
        mpListener = new cVQMAudioListener;
        mpListener->Init(&mMessages);
    }
    ~cListenerWorld()
    {
        mpListener->Shutdown();
        mpListener = nullptr;
        WL::spSS = mSaved.sounds;
        WL::spViewUtilities = mSaved.view;
        WL::spOccupantManager = mSaved.occupants;
        WL::spTerrain = mSaved.terrain;
    }
    cListenerWorld(const cListenerWorld&) = delete;
    cListenerWorld& operator=(const cListenerWorld&) = delete;

    bool Deliver(uint32 type)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        return mpListener->DoMessage(message);
    }
    void OpenCity() { Deliver(cVQMAudioListener::kMsgCityInitialised); }
    void CloseCity() { Deliver(cVQMAudioListener::kMsgCityClosing); }
    // Aims the camera and tells the listener that the view was scrolled.
    void Look(int zoom, const cQ3DVector3& camera, const cQ3DVector3& lookAt)
    {
        mView.mZoom = zoom;
        mView.mCameraPosition = camera;
        mView.mLookAt = lookAt;
        Deliver(cVQMAudioListener::kMsgViewScrolled);
    }
    size_t Moves() const { return mMessages.Posted(cVQMAudioListener::kMsgListenerMoved).size(); }

    cJXAutoRefCount<cListenerSndSys> mpSounds{new cListenerSndSys};
    cGroundViewUtilities mView;
    cCityCellOccupantManager mOccupants;
    cSeaTerrain mTerrain;
    cFakeMessageServer2 mMessages;
    cSizedCity mCity{64, 64};
    cJXAutoRefCount<cVQMAudioListener> mpListener;

private:
    struct
    {
        cIHBSndSys* sounds;
        cIVQMViewUtilities* view;
        cIVQMOccupantManager* occupants;
        cITRNTerrain* terrain;
    } mSaved{};
};
