/*
 * Declares one reference-counted object that takes in sound events, window messages and game
 * messages and turns them into calls on the sound system, radio and scape. Its services come from
 * the framework or from a tServices given to the constructor, and Init sets up the subscriptions
 * that bring the messages in. The helpers for city sounds, modal windows and the torch are plain
 * members, so they live exactly as long as the handler.
 */
#pragma once
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Halberd/cIHBInitShutdown.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/cIHBSndEventHandler.h"
#include "VQMAudio/Handlers/cVQMAudioCitySounds.h"
#include "VQMAudio/Handlers/cVQMAudioModalWindows.h"
#include "VQMAudio/Handlers/cVQMAudioTorchSounds.h"

class cIHBMessage2Standard;
class cIHBMessageServer;
class cIHBMessageServer2;
class cIHBRadio;
class cIHBSndSys;
class cIHBSndUpdateTarget;
class cIVQMAudioScapeManager;

// Turns game messages into sound: keeps the radio on the station of the
// current screen and carries out the music settings, makes the city's
// automata, crowds, residents, dispatches and construction crews heard,
// plays the click outside a modal window, hands the simulation speed to the
// sound scripts and runs the torch tool's sounds.
class cVQMAudioEventHandler
    : public cJXCountedObject<cVQMAudioEventHandler, eJXLastRelease::kDelete, cIHBSndEventHandler,
                              cIHBMessageTarget, cIHBMessageTarget2, cIHBInitShutdown>
{
public:
    static constexpr uint32 kClassID = 0xBDB6171E;
    // The first data word is the mode, 0 for the city station and 1 for the region's. The second
    // is an optional fade time in milliseconds.
    static constexpr uint32 kMsgAudioMode = 0x2A3AD653;
    static constexpr uint32 kEventSimulationSpeed = 0x0BAAB7A4;
    static constexpr uint32 kEventUpdateMinMaxDistances = 0xAA36D9B6;
    static constexpr uint32 kSimulationSpeedProperty = 127;

    // What the handler works with; the framework's own unless given.
    struct tServices
    {
        cIHBSndSys* mpSounds = nullptr;
        cIHBRadio* mpRadio = nullptr;
        cIVQMAudioScapeManager* mpScape = nullptr;
        cIHBMessageServer* mpWindowMessages = nullptr;
        cIHBMessageServer2* mpMessages = nullptr;
        // Passed on to the modal-window tracker by the constructor; the handler itself doesn't
        // keep it.
        cIHBMessageServer2* mpCanvasMessages = nullptr;
        cVQMAudioCitySounds::Clock mClock = nullptr;
    };

    cVQMAudioEventHandler();
    explicit cVQMAudioEventHandler(const tServices& services);

    bool Init() override;
    bool Shutdown() override;
    bool IsInitialized() const { return mbInitialized; }

    bool DoEvent(cIHBSndEventStd* event) override;
    bool DoMessage(cHBMessage& message) override;
    bool DoMessage(cIHBMessage2* message) override;

    const cVQMAudioCitySounds& GetCitySounds() const { return mCitySounds; }
    const cVQMAudioTorchSounds& GetTorch() const { return mTorch; }

protected:
    // Protected because the last release deletes the object, so it must be created with new and
    // never deleted directly.
    ~cVQMAudioEventHandler() override;

private:
    // fadeMs counts only when fade is true.
    void _SetRadioStation(const char* name, uint32 fadeMs, bool fade);
    bool HandleAudioMessage(uint32 type, cIHBMessage2Standard& message);
    void SubscribeCity(bool on);
    void Subscribe(bool on);
    void PostAudioMode(uint32 mode);
    void SetAudioMode(cIHBMessage2Standard& message);
    void SetStationSongs(cIHBMessage2Standard& message);
    void PlaySong(cIHBMessage2Standard& message);
    void SetMusic(cIHBMessage2Standard& message);
    void AppActivated(cIHBMessage2Standard& message);
    void CityInitialised();
    void ApplyPreferences();
    void SetUpRadio();
    static bool RenewMinMaxDistance(cIHBSndUpdateTarget* target, uint32, void*);

    cJXAutoRefCount<cIHBSndSys> mpSounds;
    cJXAutoRefCount<cIHBRadio> mpRadio;
    cJXAutoRefCount<cIVQMAudioScapeManager> mpScape;
    cJXAutoRefCount<cIHBMessageServer> mpWindowMessages;
    cJXAutoRefCount<cIHBMessageServer2> mpMessages;
    // Holds no reference: whoever passes a scape keeps it alive until Init stores it in mpScape.
    cIVQMAudioScapeManager* mpGivenScape = nullptr;
    bool mbInitialized = false;
    // Separate from mbInitialized because Init can fail after registering, and the destructor must
    // then still unregister.
    bool mbRegistered = false;
    bool mbCitySubscribed = false;
    cVQMAudioCitySounds mCitySounds;
    cVQMAudioModalWindows mModalWindows;
    cVQMAudioTorchSounds mTorch;
};
