#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/tests/cFakeSnd.h"

#include <string>
#include <vector>

// The radio's sound: it notes the files it plays and the fades it is
// asked for; the test says when a song or a fade has ended.
class cRadioTestSnd : public cFakeSnd
{
public:
    static constexpr uint32 kCLSID = 0x7E57AD10;
    static cIHBUnknown* Make() { return static_cast<cIHBSnd*>(new cRadioTestSnd); }

    bool SetSoundFile(const cIHBString& path, SndStreamingType) override
    {
        mFile = path.ToChar();
        return true;
    }
    bool Play(int32 volume, bool, SndDup) override
    {
        mPlayed.push_back(mFile);
        mVolume = volume;
        mbPlaying = true;
        return true;
    }
    bool Stop() override
    {
        mbPlaying = false;
        mbFading = false;
        return true;
    }
    bool IsPlaying() override { return mbPlaying; }
    int32 GetVolume() override { return mVolume; }
    bool SetVolume(int32 volume) override
    {
        mVolume = volume;
        return true;
    }
    bool FadeVolume(int32 from, int32 to, uint32 durationMs, bool fade) override
    {
        mFades.push_back({from, to, int32(durationMs), fade ? 1 : 0});
        mbFading = fade;
        return true;
    }
    bool IsFading() override { return mbFading; }

    std::string mFile;
    std::vector<std::string> mPlayed;
    std::vector<std::vector<int32>> mFades;
    int32 mVolume = 0;
    bool mbPlaying = false;
    bool mbFading = false;
};
