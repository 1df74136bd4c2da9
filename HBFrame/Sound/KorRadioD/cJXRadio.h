#pragma once
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/KorRadioD/cIHBRadio.h"
#include "HBFrame/Sound/KorRadioD/tJXRadioHost.h"
#include "HBFrame/Sound/cIHBSndEventHandler.h"

#include <vector>

class cIHBLanguageManager;
class cIHBRadioStation;
class cIHBSnd;
class cIHBSndEventStd;
class cIHBSndSys;

// The radio service: plays the current station's selections through one
// sound of its own. Every command that touches that sound goes out as a
// sound event and comes back to the radio's own handler, so the sound is
// touched in one place only. Runs on the main thread; takes no lock.
class cJXRadio : public cJXSystemService, public cIHBRadio, public cIHBSndEventHandler
{
public:
    static constexpr uint32 kCLSID = 0x5CFBDBBF;
    static constexpr uint32 kServiceID = 0x1D07B39F;
    static constexpr int32 kPriority = 499990;
    static constexpr uint32 kFullVolume = 1024;
    // Bit 0 of the order flags: new stations play newest files first.
    static constexpr uint32 kOrderByFileTime = 1;

    // The radio's own sound events.
    static constexpr uint32 kEventStop = 0x0AB186E5;
    static constexpr uint32 kEventSetVolume = 0x0AB1A61E;
    static constexpr uint32 kEventFadeOut = 0x4AB186E9;
    static constexpr uint32 kEventNextSong = 0x6AB1A480;
    static constexpr uint32 kEventPlay = 0xEAB186DF;
    static constexpr uint32 kEventPoll = 0xEAB1A483;

    cJXRadio();
    cJXRadio(const cJXRadio&) = delete;
    cJXRadio& operator=(const cJXRadio&) = delete;

    static void SetHost(const tJXRadioHost& host);

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool OnTick(uint32 count) override;
    bool OnIdle(uint32 count) override;

    virtual void SetLanguageManager(cIHBLanguageManager* manager) { mpLanguageManager = manager; }
    virtual void SetSoundSystem(cIHBSndSys* sounds) { mpSoundSystem = sounds; }
    bool OnIdle() override;
    bool DoEvent(cIHBSndEventStd* event) override;
    cIHBSnd* GetRadioSound() override { return mpRadioSound; }
    bool PlaySong(const cJXString& path) override;
    bool StopPlayback() override;
    bool PlayNextSong(bool force) override;
    bool GetCurrentStation(uint32& index) override;
    bool GetCurrentStation(char* callSign) override;
    cIHBRadioStation* GetStation(uint32 index) override;
    bool SetStation(uint32 index) override;
    cIHBRadioStation* GetStation(const char* callSign) override;
    bool SetStation(const char* callSign, const FadeOptions* fade) override;
    uint32 GetVolume() override { return mVolume; }
    bool SetVolume(int32 volume) override;
    uint32 GetStationCount() override { return uint32(mStations.size()); }
    bool IsStationAvailable(const char* callSign) override { return GetStation(callSign) != nullptr; }
    bool AddStation(cIHBRadioStation* station) override;
    bool RemoveStation(cIHBRadioStation* station, bool release) override;
    bool RemoveStation(const char* callSign, bool release) override;
    bool RemoveAllStations(bool release) override;
    bool TurnOn(bool on) override;
    bool IsOn() override { return mbOn; }
    bool Mute(bool mute) override;
    bool GetOption(RadioOption option) override;
    bool SetOption(bool on, RadioOption option) override;
    bool GetRadioDirectory(cIHBString& out) override;
    bool SetRadioDirectory(const cIHBString& folder) override;
    bool SetOnDemandState(bool onDemand) override;
    bool GetCurrentSong(cJXString& path) override;
    bool SetCurrentSong(const cJXString& path) override;
    bool IsPlaying() override { return mbPlaying; }
    bool ReadSettings(RadioSettings* settings) override;
    bool WriteSettings(RadioSettings* settings) override;
    virtual bool IsFading() { return mbFading; }
    virtual bool SetupDiskStations();
    virtual bool DoesAtLeastOneSoundEntryExistForTheGivenDirectory(const cJXString& folder);
    virtual bool GetLanguageDirectoryName(uint32 languageID, cJXString& out);

protected:
    ~cJXRadio() override;
    virtual void FinalRelease();

private:
    bool CreateRadioSound();
    void SendPlayMessage(const cJXString& path);
    void PlaySong_Internal(const cJXString& path);
    bool HandleNextSong(bool force);
    cJXString LanguagePart(const cJXString& folder);
    bool MakeStation(const cJXString& stationsFolder, const cJXString& name);
    // The current station, its index kept inside the list; null without stations.
    cIHBRadioStation* CurrentStation();
    int32 FindStation(const char* callSign);
    bool SendEvent(uint32 eventId, uint32 data1 = 0, uint32 data2 = 0);

    bool mbInitialized = false;
    uint32 mOrderFlags = 0;
    std::vector<cIHBRadioStation*> mStations;
    uint32 mVolume = kFullVolume;
    uint32 mMuteDepth = 0;
    bool mbOn = false;
    uint32 mCurrentStation = 0;
    bool mbDiscJockey = true;
    bool mbCommercials = true;
    bool mbLanguageFallback = true;
    cJXString mRadioDirectory;
    cIHBLanguageManager* mpLanguageManager = nullptr;
    cIHBSndSys* mpSoundSystem = nullptr;
    cIHBSnd* mpRadioSound = nullptr;
    bool mbOnDemand = false;
    bool mbFadeStopPending = false;
    cJXString mCurrentSong;
    bool mbPlaying = false;
    bool mbFading = false;
    uint32 mSavedVolume = kFullVolume;
    // A song asked for while the old one fades out; it starts once the fade ends.
    cJXString mSongAfterFade;
};

// The radio as the class registry makes it, with no reference added.
cIHBUnknown* ZADID_CreatecJXRadio();
