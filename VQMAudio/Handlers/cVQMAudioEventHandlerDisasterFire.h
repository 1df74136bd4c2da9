#pragma once
#include "HBFrame/Halberd/cIHBInitShutdown.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/cIHBSndEventHandler.h"
#include "VQMAudio/Manager/cVQMAudioObjectInstanceIds.h"

class cIHBMessageServer2;
class cIVQMAudioScapeManager;
class cIVQMOccupant;
class cIVQMOccupantManager;
class cVQMAudioFireOccupantFilter;

// Makes burning buildings audible: every fire occupant of the city is an
// instance of the audio-scape layer "Fires", whose groups play a small,
// middle or large fire by how many fires they hold.
class cVQMAudioEventHandlerDisasterFire
    : public cJXCountedObject<cVQMAudioEventHandlerDisasterFire, eJXLastRelease::kDelete, cIHBMessageTarget2,
                              cIHBInitShutdown, cIHBSndEventHandler>
{
public:
    static constexpr uint32 kClassID = 0x69E500BC;
    static constexpr uint32 kLayerID = 0x49E4CE85;
    static constexpr float kGroupRadius = 100.0f;

    cVQMAudioEventHandlerDisasterFire();

    // With the framework's message server and audio-scape manager; the
    // occupants are the open city's. The other form is given an occupant
    // manager to use in its place.
    bool Init() override;
    bool Init(cIHBMessageServer2* messages, cIVQMAudioScapeManager* scape, cIVQMOccupantManager* occupants);
    bool Shutdown() override;

    bool DoMessage(cIHBMessage2* message) override;
    bool DoEvent(cIHBSndEventStd*) override { return false; }
    bool IsInitialized() const { return mbInitialized; }

protected:
    ~cVQMAudioEventHandlerDisasterFire() override;

private:
    bool Subscribe(bool on);
    bool CreateLayer();
    void InsertFire(cIVQMOccupant* occupant);
    void RemoveFire(cIVQMOccupant* occupant);
    void InsertSavedFires();
    static bool InsertEach(cIVQMOccupant* occupant, void* handler);

    bool mbInitialized = false;
    bool mbSubscribed = false;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    cJXAutoRefCount<cIVQMAudioScapeManager> mpScape;
    // A test's; the game's is the open city's, which each city has its own of.
    cIVQMOccupantManager* mpOccupants = nullptr;
    cJXAutoRefCount<cVQMAudioFireOccupantFilter> mpFilter;
    cVQMAudioObjectInstanceIds mInstanceIds;
};
