/*
 * Answers a radio's station calls with fixed results and stores just the playlist mode and the
 * song list, which a test reads straight from the members.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Sound/KorRadioD/cIHBRadioStation.h"

#include <list>

// A station that keeps the song list and playlist mode it is given.
class cFakeRadioStation : public cUncounted<cIHBRadioStation>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool OnIdle() override { return false; }
    bool SetRadio(cIHBRadio*) override { return true; }
    bool SetStation() override { return true; }
    bool UnsetStation() override { return true; }
    bool GetStationCallSign(char*) override { return false; }
    bool GetStationDescription(cIHBString*) override { return false; }
    bool IsOnTheAir() override { return true; }
    bool SetPlaylistMode(ePlayListMode mode) override
    {
        mMode = mode;
        return true;
    }
    bool SetShuffleStrategy(eShuffleStrategy) override { return true; }
    bool SetModifierList(const std::list<cJXString>* list) override
    {
        // Keeps the caller's pointer, not a copy: later changes to the list show through it, and
        // the list must outlive every read of mpList.
        mpList = list;
        return true;
    }

    ePlayListMode mMode = kPlayListAll;
    const std::list<cJXString>* mpList = nullptr;
};
