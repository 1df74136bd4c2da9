#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The numbered registers of a steerable sound (a track or a channel).
// Integer identifiers of 255 or less are legacy register numbers, mapped to
// property IDs through nsCueReg. A quiet store runs no change notification
// and answers true; otherwise the answer is the notification's.
class cIHBSndRegisterSet : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xFD584467;

    virtual bool SetRegisterVal(int32 id, int32 value, bool quiet) = 0;
    // 0 when no scope holds an integer under the ID.
    virtual int32 GetRegisterVal(int32 id) const = 0;
    virtual void ClearRegisterVal(int32 id, bool quiet) = 0;
    virtual bool HasRegisterVal(int32 id) const = 0;
    virtual bool SetRegisterFloat(uint32 id, float value, bool quiet) = 0;
    // 0.0 when no scope holds a float under the ID.
    virtual float GetRegisterFloat(uint32 id) const = 0;
};
