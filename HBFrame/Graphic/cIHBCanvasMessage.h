/*
 * Abstract message that carries one CanvasEvent, handed over through Initialize and read back with
 * EventType.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessage2.h"

// The canvas's life cycle, activation and paint, sent on message server 2.
class cIHBCanvasMessage : public cIHBMessage2
{
public:
    static constexpr uint32 kIID = 0xDA1062FA;
    static constexpr uint32 kType = 0x1A10630A;

    enum CanvasEvent : int32
    {
        kNone = -1,
        kInitialized = 0,
        kShutdown = 1,
        kActivated = 2,
        kDeactivated = 3,
        kPaint = 4,
        // The numbering skips 5, so the values from 0 to 9 are not all events.
        kUninitialized = 6,
        kRestored = 7,
        kWindowCreated = 8,
        kWindowRemoved = 9,
    };

    virtual void Initialize(CanvasEvent event) = 0;
    virtual CanvasEvent EventType() const = 0;
};
