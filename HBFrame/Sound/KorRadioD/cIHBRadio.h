/*
 * Declares the radio as a pure interface, with no behaviour of its own beyond zeroed defaults.
 * Stations are added to it and one of them is current, chosen by index or by call sign. Control
 * runs both ways: the radio selects a station, and the station answers through PlaySong,
 * GetVolume, IsPlaying and GetOption on this interface.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

// Only pointers and references to these are used here, so their headers are not pulled in;
// cIHBRadioStation.h likewise only names cIHBRadio.
class cIHBRadioStation;
class cIHBSnd;
class cIHBString;

// The radio: a list of stations, the current one, and the single sound
// through which the current station's selections play.
class cIHBRadio : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE0510260;

    enum RadioOption : uint32
    {
        kOptionDiscJockey = 0,
        kOptionCommercials = 1,
        kOptionJingles = 2,
        // Clips of language 1 stand in when a station has none in the current language.
        kOptionLanguageFallback = 3,
    };
    // The stored form of the settings, eight 32-bit words.
    struct RadioSettings
    {
        // Order and width form the stored layout, 8 times 4 or 32 bytes; inserting or reordering a
        // field shifts those after it.
        uint32 mVolume = 0;
        uint32 mOn = 0;
        uint32 mStation = 0;
        uint32 mDiscJockey = 0;
        uint32 mCommercials = 0;
        uint32 mReserved = 0;
        uint32 mLanguageFallback = 0;
        uint32 mOrderFlags = 0;
    };
    struct FadeOptions
    {
        uint32 mTargetVolume = 0;
        uint32 mFadeTimeMs = 0;
    };

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual bool OnIdle() = 0;
    virtual cIHBSnd* GetRadioSound() = 0;
    // cJXDiskRadioStation passes a path already resolved against its folder and ignores the
    // result.
    virtual bool PlaySong(const cJXString& path) = 0;
    virtual bool PlayNextSong(bool force) = 0;
    virtual bool GetCurrentStation(uint32& index) = 0;
    virtual bool GetCurrentStation(char* callSign) = 0;
    virtual cIHBRadioStation* GetStation(uint32 index) = 0;
    virtual bool SetStation(uint32 index) = 0;
    virtual cIHBRadioStation* GetStation(const char* callSign) = 0;
    virtual bool SetStation(const char* callSign, const FadeOptions* fade) = 0;
    // A volume of 0 keeps cJXDiskRadioStation from starting anything new on idle.
    virtual uint32 GetVolume() = 0;
    virtual bool SetVolume(int32 volume) = 0;
    virtual uint32 GetStationCount() = 0;
    virtual bool IsStationAvailable(const char* callSign) = 0;
    virtual bool AddStation(cIHBRadioStation* station) = 0;
    virtual bool RemoveStation(cIHBRadioStation* station, bool release) = 0;
    virtual bool RemoveStation(const char* callSign, bool release) = 0;
    virtual bool RemoveAllStations(bool release) = 0;
    virtual bool TurnOn(bool on) = 0;
    virtual bool IsOn() = 0;
    virtual bool Mute(bool mute) = 0;
    virtual bool GetOption(RadioOption option) = 0;
    virtual bool SetOption(bool on, RadioOption option) = 0;
    virtual bool GetRadioDirectory(cIHBString& out) = 0;
    virtual bool SetRadioDirectory(const cIHBString& folder) = 0;
    virtual bool SetOnDemandState(bool onDemand) = 0;
    virtual bool StopPlayback() = 0;
    virtual bool GetCurrentSong(cJXString& path) = 0;
    virtual bool SetCurrentSong(const cJXString& path) = 0;
    // Polled by cJXDiskRadioStation on idle; the gap before its next selection begins only after
    // this turns false.
    virtual bool IsPlaying() = 0;
    virtual bool ReadSettings(RadioSettings* settings) = 0;
    virtual bool WriteSettings(RadioSettings* settings) = 0;
};
