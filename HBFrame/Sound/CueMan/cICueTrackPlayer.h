/*
 * Interface through which a track is set up, driven and inspected. A definition and a cue list are
 * handed in, Update takes the elapsed milliseconds, and the As methods give the player's other
 * interfaces as typed pointers. Each call that can fail answers with a bool.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cICueList;
class cIHBPropertySetT;
class cIHBSnd;
class cIHBSnd3D;
class cIHBSndMultipleSources;
class cIHBSndRegisterSet;

// A playing track: it runs its definition's byte code from the entry point
// the definition names, steering the channels it acquires.
class cICueTrackPlayer : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xBB1BE367;

    virtual cIHBSnd* AsIHBSnd() = 0;
    virtual cIHBSnd3D* AsIHBSnd3D() = 0;
    virtual cIHBSndMultipleSources* AsIHBSndMultipleSources() = 0;
    virtual cIHBSndRegisterSet* AsIHBSndRegisterSet() = 0;
    virtual bool SetTrackDef(cIHBPropertySetT* definition) = 0;
    // The result is untyped, so the pointer passed as out has to be of the interface that iid
    // names.
    virtual bool GetTrackDef(uint32 iid, void** out) = 0;
    virtual bool SetCueList(cICueList* list) = 0;
    virtual bool GetCueList(uint32 iid, void** out) = 0;
    virtual uint32 CompletionTime() = 0;
    virtual bool Reset() = 0;
    virtual bool Update(int32 elapsedMs) = 0;
    virtual bool UpdateArgs(int32 a, int32 b, int32 c, int32 d) = 0;
    virtual bool PlayPause() = 0;
    virtual void SetErrorCondition() = 0;
    virtual bool GetErrorCondition() = 0;
    virtual bool Step() = 0;
    virtual bool CurrentPlayPosition(uint8** position) = 0;
};
