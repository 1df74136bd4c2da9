#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Objects/tJXFace.h"
#include "HBFrame/Jaxell/Objects/tJXFaces.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAudio/cIVQMAudioListener.h"
#include "VQMAudio/cVQMAudioListenerTuning.h"

#include <initializer_list>
#include <mutex>

class cIHBMessageServer2;
class cIHBSndSys;
class cIKZPropertyHolder;
class cIVQMViewUtilities;

// Keeps the sound system's 3D listener above the ground the camera looks
// at, at a height that depends on the zoom, while a city is open; once the
// camera has moved far enough for its zoom it tells the sound and ambience
// managers so that they reconsider what they play.
class cVQMAudioListener : public cJXCountedObject<cVQMAudioListener, eJXLastRelease::kDelete,
                                                  cIVQMAudioListener, cIHBMessageTarget2>
{
public:
    static constexpr uint32 kClassID = 0xCA4A66B9;
    using tFaces = tJXFaces<cIVQMAudioListener, cIHBMessageTarget2>;
    static constexpr uint32 kMsgCityInitialised = 0x26D31EC1;
    static constexpr uint32 kMsgCityClosing = 0x26D31EC2;
    static constexpr uint32 kMsgExemplarChanged = 0xC53D10AA;
    static constexpr uint32 kMsgViewRotatedOrZoomed = 0xA6B79602;
    static constexpr uint32 kMsgViewScrolled = 0xA6B79612;
    // Posted with the listener as its object and its position's address as
    // data 1.
    static constexpr uint32 kMsgListenerMoved = 0x8A4A69C7;
    // Asks the event handler to renew the distances of the playing 3D sounds.
    static constexpr uint32 kEventTuningChanged = 0xAA36D9B6;

    // The listener's height per zoom level, for the whole program; written on
    // the main thread only.
    static cVQMAudioListenerTuning::tLevels afZoomDistances;

    cVQMAudioListener();

    // With the framework's message server 2, or the one given.
    bool Init();
    bool Init(cIHBMessageServer2* messages);
    bool Shutdown();
    // False without an open city.
    bool UpdateListener();
    bool HandleCityInitShutdownMessages(cIHBMessage2* message);
    // The tuning from these properties instead of the game's exemplar, the
    // zoom heights recomputed; for stand-in resources.
    void ReadTuning(const cIKZPropertyHolder* tuning);

    cQ3DVector3 GetPosition() const override;
    cQ3DVector3 GetTarget() const override;
    bool DoMessage(cIHBMessage2* message) override;

protected:
    ~cVQMAudioListener() override;

private:
    static bool IsFinitePoint(const cQ3DVector3& v);
    // False, leaving out as it was, for a direction of no length.
    static bool UnitOf(const cQ3DVector3& v, cQ3DVector3& out);
    bool _ReadTuningValues();
    void _CalculateZoomValues();
    void ApplyRolloffFactor();
    void SubscribeCity(bool on);
    void Subscribe(bool on, std::initializer_list<uint32> types);
    void PostTuningChanged();
    // The look-at point, or above the city centre when zoomed far out.
    cQ3DVector3 CentredTarget(const cIVQMViewUtilities& view, int zoom) const;
    // A target below the sea moves along the camera ray to its surface.
    static void RaiseToSea(cQ3DVector3& target, const cQ3DVector3& camera, const cQ3DVector3& direction);
    void Place(const cQ3DVector3& position, const cQ3DVector3& target, const cQ3DVector3& right);
    void AnnounceMove(const cQ3DVector3& camera, int zoom);

    bool mbInitialised = false;
    mutable std::mutex mPlaceLock;
    cQ3DVector3 mPosition;
    cQ3DVector3 mTarget;
    cQ3DVector3 mLastCameraPosition;
    // The last orientation handed over, kept when a new one has no length.
    cQ3DVector3 mFront{0.0f, -1.0f, 0.0f};
    cQ3DVector3 mTop{0.0f, 0.0f, 1.0f};
    cVQMAudioListenerTuning mTuning;
    cJXAutoRefCount<cIHBSndSys> mpSoundSystem;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
};
