#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

class cIHBString;

// One entry of the real-time debug display: a text line that refers to the
// caller's string. Counted by a byte of its own; the display and each window
// that draws it hold one reference.
class cHBRTDEntry
{
public:
    enum tKind : uint8
    {
        kKindLine = 0,
        kKindBarGraph = 1,
        kKindStripMeter = 2,
    };

    explicit cHBRTDEntry(cIHBString* source);
    cHBRTDEntry(const cHBRTDEntry&) = delete;
    cHBRTDEntry& operator=(const cHBRTDEntry&) = delete;

    virtual uint32 AddRef();
    // Deletes the entry when the count is below 2; the count left.
    virtual uint32 Release();

    tKind GetKind() const { return mKind; }
    cIHBString* GetSource() const { return mpSource; }
    // Whether the text changed since the last call; a text entry remembers
    // what it saw, so an unchanged line need not be drawn again.
    bool IsDirty();

protected:
    explicit cHBRTDEntry(tKind kind);
    virtual ~cHBRTDEntry() = default;
    virtual bool IsDirtyValues() { return false; }

private:
    tKind mKind;
    uint8 mRefCount = 1;
    cIHBString* mpSource = nullptr;
    cJXString mLastText;
};
