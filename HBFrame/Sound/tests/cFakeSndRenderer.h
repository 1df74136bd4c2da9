/*
 * Stands in for a renderer and turns the calls of interest into short strings in mCalls, so a test
 * can compare both what was called and in which order. QueryInterface hides the faces switched off
 * in mFaces, which lets a test see how its caller copes without them. Most setters go through
 * Note, which keeps one number per call. Getters, pausing, Init and Shutdown leave no entry.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/cIHBSnd3DListener.h"
#include "HBFrame/Sound/cIHBSnd3DListenerEx.h"
#include "HBFrame/Sound/cIHBSndOvRendererEffects.h"
#include "HBFrame/Sound/cIHBSndRenderer.h"

#include <string>
#include <vector>

// Which faces a fake renderer answers, and what its effects bus says.
struct FakeSndRendererFaces
{
    // By default both listener faces are answered and the effects face is not, so a test of
    // effects must switch it on.
    bool listener = true;
    bool extended = true;
    bool effects = false;
    // The result both effects calls return; it has no bearing on whether the face is found.
    bool effectsAnswer = true;
};

// A platform back end that notes, in order, each call the sound system
// forwards to it. Which listener and effects faces it answers is chosen at
// construction.
class cFakeSndRenderer
    : public cJXCountedObject<cFakeSndRenderer, eJXLastRelease::kDelete, cIHBSndRenderer, cIHBSnd3DListener,
                              cIHBSnd3DListenerEx, cIHBSndOvRendererEffects>
{
public:
    using Faces = FakeSndRendererFaces;

    explicit cFakeSndRenderer(Faces faces = {}) : mFaces(faces) {}

    bool QueryInterface(uint32 iid, void** out) override
    {
        // A hidden face is refused before the base class sees the request, and out is left as it
        // was.
        if ((iid == cIHBSnd3DListener::kIID && !mFaces.listener) ||
            (iid == cIHBSnd3DListenerEx::kIID && !mFaces.extended) ||
            (iid == cIHBSndOvRendererEffects::kIID && !mFaces.effects))
            return false;
        return cJXCountedObject::QueryInterface(iid, out);
    }

    bool SetMasterVolume(int32 volume) override
    {
        // Written without Note, as the volume is already a whole number: -300 gives "volume -300".
        mCalls.push_back("volume " + std::to_string(volume));
        return true;
    }
    int32 GetMasterVolume() override { return 0; }
    bool Pause(bool) override { return true; }
    bool Unpause() override { return true; }
    bool IsPaused() override { return false; }

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void CommitDeferredSettings() override { mCalls.push_back("commit"); }
    // Like the other listener getters, this writes nothing, so the caller's variables keep their
    // values.
    void GetPosition(float*, float*, float*) override {}
    // Only x is kept, so a test has to put the value it wants to recognise there.
    bool SetPosition(float x, float, float) override { return Note("position", x); }
    void GetOrientation(float*, float*, float*, float*, float*, float*) override {}
    bool SetOrientation(float frontX, float, float, float, float, float) override
    {
        return Note("orientation", frontX);
    }
    // Answers whatever mFaces.extended says; that switch acts in QueryInterface alone.
    cIHBSnd3DListenerEx* AsIHBSnd3DListenerEx() override { return this; }

    void GetVelocity(float*, float*, float*) override {}
    bool SetVelocity(float x, float, float) override { return Note("velocity", x); }
    void GetAll(float*, float*, float*, float*, float*, float*, float*, float*, float*, float*, float*,
                float*) override
    {
    }
    bool SetAll(float, float, float, float, float, float, float, float, float, float, float, float) override
    {
        // None of the twelve values is kept: the entry is "all 0" for any input.
        return Note("all", 0);
    }
    void GetDopplerFactor(float*) override {}
    bool SetDopplerFactor(float factor) override { return Note("doppler", factor); }
    void GetRolloffFactor(float*) override {}
    bool SetRolloffFactor(float factor) override { return Note("rolloff", factor); }
    void GetDistanceFactor(float*) override {}
    bool SetDistanceFactor(float factor) override { return Note("distance", factor); }

    bool InitializeEffectsBus(int32 bus, float, int32, int32, int32) override
    {
        // Noted before the answer is given, so a refused call still shows in mCalls.
        Note("bus", static_cast<float>(bus));
        return mFaces.effectsAnswer;
    }
    bool SetEffectMasterLevel(int32, float level) override
    {
        Note("level", level);
        return mFaces.effectsAnswer;
    }

    std::vector<std::string> mCalls;

private:
    bool Note(const char* what, float value)
    {
        // The cast drops the fraction towards zero, so 2.5 is noted as 2 and 0.75 as 0. Tests need
        // whole numbers to tell values apart.
        mCalls.push_back(std::string(what) + " " + std::to_string(static_cast<int>(value)));
        return true;
    }

    Faces mFaces;
};
