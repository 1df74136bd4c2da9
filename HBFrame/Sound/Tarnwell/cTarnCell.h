/*
 * Holds a cell's playback values as plain fields behind the getters and setters of cITarnCell. The
 * score reader fills it by calling the setters in file order and appending to Exclusions(); a
 * field the line lacks keeps the default given here. The setters check no ranges, so code that
 * reads the values has to cope with extremes, as cTarnCellPlayer does by clamping its volume and
 * pitch results.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"
#include "HBFrame/Sound/Tarnwell/cITarnCell.h"

#include <vector>

// A cell as a score file describes it. Besides its interface it keeps the
// positions (x column, y row) of the cells that keep it from starting while
// they play.
class cTarnCell : public cJXCountedObject<cTarnCell, eJXLastRelease::kDelete, cITarnCell>
{
public:
    static constexpr uint32 kClassID = 0x7DD9C9F2;

    uint32 GetSndId() override { return mSndId; }
    // Hands out the member itself: the reference ends with the cell and shows later changes of the
    // name.
    cIHBString& GetFilename() override { return mFilename; }
    bool GetUseFastTimer() override { return mUseFastTimer; }
    int32 GetVolume() override { return mVolume; }
    int32 GetPanX() override { return mPanX; }
    int32 GetPanZ() override { return mPanZ; }
    bool GetVolIsRandom() override { return mVolIsRandom; }
    bool GetPanIsRandom() override { return mPanIsRandom; }
    int32 GetFadeInTime() override { return mFadeInTime; }
    int32 GetFadeOutTime() override { return mFadeOutTime; }
    int32 GetStartDelay() override { return mStartDelay; }
    int32 GetProbability() override { return mProbability; }
    bool GetDelayIsRandom() override { return mDelayIsRandom; }
    int32 GetLoopLength() override { return mLoopLength; }
    int32 GetQuantize() override { return mQuantize; }
    bool GetSampleLooped() override { return mSampleLooped; }
    int32 GetRandPitchShiftLow() override { return mRandPitchShiftLow; }
    int32 GetRandPitchShiftHigh() override { return mRandPitchShiftHigh; }
    uint32 GetGroupId() override { return mGroupId; }
    bool GetStereoSample() override { return mStereoSample; }

    void SetSndId(uint32 soundId) override { mSndId = soundId; }
    void SetFilename(const cIHBString& name) override { mFilename = cJXString(name); }
    void SetUseFastTimer(bool on) override { mUseFastTimer = on; }
    void SetVolume(int32 volume) override { mVolume = volume; }
    void SetPanX(int32 pan) override { mPanX = pan; }
    void SetPanZ(int32 pan) override { mPanZ = pan; }
    void SetVolIsRandom(bool on) override { mVolIsRandom = on; }
    void SetPanIsRandom(bool on) override { mPanIsRandom = on; }
    void SetFadeInTime(int32 ms) override { mFadeInTime = ms; }
    void SetFadeOutTime(int32 ms) override { mFadeOutTime = ms; }
    void SetStartDelay(int32 ms) override { mStartDelay = ms; }
    void SetProbability(int32 probability) override { mProbability = probability; }
    void SetDelayIsRandom(bool on) override { mDelayIsRandom = on; }
    void SetLoopLength(int32 beats) override { mLoopLength = beats; }
    void SetQuantize(int32 quantize) override { mQuantize = quantize; }
    void SetSampleLooped(bool on) override { mSampleLooped = on; }
    void SetRandPitchShiftLow(int32 semitones) override { mRandPitchShiftLow = semitones; }
    void SetRandPitchShiftHigh(int32 semitones) override { mRandPitchShiftHigh = semitones; }
    void SetGroupId(uint32 group) override { mGroupId = group; }
    void SetStereoSample(bool on) override { mStereoSample = on; }

    // The list itself, not a copy. The score reader appends without clearing, so reading a second
    // line into the same cell adds to the points of the first.
    std::vector<cJXPoint>& Exclusions() { return mExclusions; }

private:
    // cTarnCellPlayer fills this in when it looks up a sound whose file name spells an ID.
    uint32 mSndId = 0;
    cJXString mFilename;
    bool mUseFastTimer = false;
    // Unity, which leaves the product of the volumes unchanged.
    int32 mVolume = 1024;
    // The centre. With random pan on, a centred axis is the one that gets a drawn side; any other
    // value is kept.
    int32 mPanX = 512;
    int32 mPanZ = 512;
    bool mVolIsRandom = false;
    bool mPanIsRandom = false;
    int32 mFadeInTime = 0;
    // With 0, a sound from the sound manager ends at once at Stop instead of fading.
    int32 mFadeOutTime = 0;
    int32 mStartDelay = 0;
    int32 mProbability = 0;
    bool mDelayIsRandom = false;
    // In beats; cTarnCellPlayer counts it down only for looped samples.
    int32 mLoopLength = 8;
    int32 mQuantize = 0;
    bool mSampleLooped = true;
    // Semitones. Both at 0, or low above high, mean no shift; cTarnCellPlayer limits a drawn shift
    // to 12 either way.
    int32 mRandPitchShiftLow = 0;
    int32 mRandPitchShiftHigh = 0;
    uint32 mGroupId = 0;
    bool mStereoSample = false;
    std::vector<cJXPoint> mExclusions;
};
