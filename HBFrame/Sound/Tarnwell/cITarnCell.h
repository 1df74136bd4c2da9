/*
 * Gives players and loaders one view of a cell's playback values, as pairs of getters and setters.
 * cTarnCellPlayer reads some of them at the start of a sound and others, such as the loop flag and
 * the fade-out time, while it plays or stops, so a change can still reach a running sound.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;

// One cell of a score: the sound it names and how that sound is played.
class cITarnCell : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x1DD9C9DE;

    virtual uint32 GetSndId() = 0;
    virtual cIHBString& GetFilename() = 0;
    virtual bool GetUseFastTimer() = 0;
    // 1024 is unity; cTarnCellPlayer multiplies it with four other volumes on the same scale.
    virtual int32 GetVolume() = 0;
    // 512 is the centre. cTarnCellPlayer maps 0 to -100 and 1024 to 100 on the axis.
    virtual int32 GetPanX() = 0;
    virtual int32 GetPanZ() = 0;
    virtual bool GetVolIsRandom() = 0;
    virtual bool GetPanIsRandom() = 0;
    virtual int32 GetFadeInTime() = 0;
    virtual int32 GetFadeOutTime() = 0;
    virtual int32 GetStartDelay() = 0;
    virtual int32 GetProbability() = 0;
    virtual bool GetDelayIsRandom() = 0;
    virtual int32 GetLoopLength() = 0;
    virtual int32 GetQuantize() = 0;
    virtual bool GetSampleLooped() = 0;
    virtual int32 GetRandPitchShiftLow() = 0;
    virtual int32 GetRandPitchShiftHigh() = 0;
    virtual uint32 GetGroupId() = 0;
    virtual bool GetStereoSample() = 0;

    // cTarnCellPlayer calls this itself when the file name spells an ID.
    virtual void SetSndId(uint32 soundId) = 0;
    virtual void SetFilename(const cIHBString& name) = 0;
    virtual void SetUseFastTimer(bool on) = 0;
    virtual void SetVolume(int32 volume) = 0;
    virtual void SetPanX(int32 pan) = 0;
    virtual void SetPanZ(int32 pan) = 0;
    virtual void SetVolIsRandom(bool on) = 0;
    virtual void SetPanIsRandom(bool on) = 0;
    virtual void SetFadeInTime(int32 ms) = 0;
    virtual void SetFadeOutTime(int32 ms) = 0;
    virtual void SetStartDelay(int32 ms) = 0;
    virtual void SetProbability(int32 probability) = 0;
    virtual void SetDelayIsRandom(bool on) = 0;
    virtual void SetLoopLength(int32 beats) = 0;
    virtual void SetQuantize(int32 quantize) = 0;
    virtual void SetSampleLooped(bool on) = 0;
    virtual void SetRandPitchShiftLow(int32 semitones) = 0;
    virtual void SetRandPitchShiftHigh(int32 semitones) = 0;
    virtual void SetGroupId(uint32 group) = 0;
    virtual void SetStereoSample(bool on) = 0;
};
