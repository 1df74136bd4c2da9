#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

struct cHBIMECandidateListData;
struct cHBIMECompositionStringData;

// The input method's state as the platform's back end reports it: whether it
// is enabled, the composition string and the candidate list, in UTF-16.
class cIHBWinIMEServer : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x2AC44AE7;
    static constexpr uint32 kServiceID = 0x2AC45447;
    // The class registry's ID start-up asks for before it builds its own.
    static constexpr uint32 kCLSID = 0x2AC4516B;

    // What a back end announces on message server 1, in the order start,
    // updates, end. The updates carry a record pointer in mData1:
    // cHBIMECompositionStringData or cHBIMECandidateListData.
    enum tAnnouncement : uint32
    {
        kCompositionStart = 0x2AC44C0E,
        kCompositionEnd = 0x2AC44C11,
        kCompositionString = 0x2AC44C14,
        kCompositionCaret = 0x2AC44C1A,
        kCompositionPlace = 0x2AC44C1B,
        kCandidateListStart = 0x2AC44ED1,
        kCandidateListEnd = 0x2AC44ED4,
        kCandidateListData = 0x2AC44ED8,
        kCandidateListSelection = 0x2AC44EF0,
    };

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual bool IsIMEAvailable() = 0;
    virtual bool GetEnabled() = 0;
    // Answers the previous value.
    virtual bool SetEnabled(bool enabled) = 0;
    virtual bool GetCompositionEnabled() = 0;
    virtual bool SetCompositionEnabled(bool enabled) = 0;
    virtual bool GetCompositionActive() = 0;
    virtual bool SetCompositionActive(bool active) = 0;
    virtual const cHBIMECompositionStringData* GetCompositionStringData() = 0;
    // A copy of the text; empty for null text or length 0.
    virtual bool SetCompositionString(const uint16* text, uint32 length) = 0;
    virtual bool GetCandidateListActive() = 0;
    virtual bool SetCandidateListActive(bool active) = 0;
    virtual const cHBIMECandidateListData* GetCandidateListData() = 0;
    // Whether the index names a candidate; the selection itself is the back
    // end's to change.
    virtual bool SetCandidateListSelection(uint32 index) = 0;
};
