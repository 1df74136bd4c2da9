#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A window message: a type and three parameters, copied by value and equal
// when every field is equal. Other subsystems send and receive these by
// number, so the numbers and the packing below never change.
//
// Readers take coordinates, modifiers, keys and characters apart only through
// the accessors here, so every reader sees the same signed values.
struct cHBMessage
{
    enum tType : uint32
    {
        ChildDelete = 1,
        ChildRemove = 2,
        Command = 3,
        Character = 4,
        KeyDown = 5,
        KeyUp = 6,
        MouseDownL = 7,
        MouseDownR = 8,
        MouseDownM = 9,
        MouseUpL = 10,
        MouseUpR = 11,
        MouseUpM = 12,
        MouseMove = 13,
        MouseWheel = 14,
        DlgEnd = 15,
        KillFocus = 16,
        SetFocus = 17,
        CaptureChanged = 18,
        MouseEnter = 19,
        MouseExit = 20,
        Paint = 22,
        WinMoving = 23,
        WinMoveStart = 24,
        WinMoveEnd = 25,
        KeyPreview = 26,
        KeyUnhandled = 27,
        // Sent through message server 1 around every modal loop.
        ModalBegin = 0x62BA7B42,
        ModalEnd = 0x62BA7B43,
        AppActivate = 0x4348B111,
    };

    // The same bits in mouse modifiers and in key flags.
    enum tModifier : uint32
    {
        kShift = 0x01,
        kControl = 0x02,
        kAlt = 0x04,
        kLeftButton = 0x10,
        kRightButton = 0x20,
        kMiddleButton = 0x40,
        kMouseButtons = kLeftButton | kRightButton | kMiddleButton,
    };

    // The notification code controls report with in a Command message.
    static constexpr uint32 kStandardNotification = 0x287259F6;

    uint32 mType = 0;
    uint64 mData1 = 0;
    uint64 mData2 = 0;
    uint64 mData3 = 0;

    bool operator==(const cHBMessage&) const = default;

    // A button or move message (types 7 to 13). Coordinates are stored
    // sign-extended, so readers of the low 16 or the low 32 bits agree.
    static cHBMessage Mouse(uint32 type, int32 x, int32 y, uint32 modifiers)
    {
        return {type, SignExtended(x), SignExtended(y), uint64(modifiers) << 16};
    }
    static bool IsMouseType(uint32 type) { return type >= MouseDownL && type <= MouseMove; }
    static bool IsKeyType(uint32 type) { return type >= Character && type <= KeyUp; }

    // Button and move messages: x and y are the low 16 bits, read signed.
    int32 MouseX() const { return int16(uint16(mData1)); }
    int32 MouseY() const { return int16(uint16(mData2)); }
    // Converting a position rewrites the low 32 bits in place.
    void SetMousePosition(int32 x, int32 y)
    {
        mData1 = (mData1 & ~uint64(0xFFFFFFFF)) | uint32(x);
        mData2 = (mData2 & ~uint64(0xFFFFFFFF)) | uint32(y);
    }

    // Button, move and wheel messages: the modifiers are bits 16 to 31.
    uint32 Modifiers() const { return (uint32(mData3) >> 16) & 0xFFFF; }

    // The wheel message: x and y take the full low 32 bits; below the
    // modifiers sits a signed 16-bit delta.
    int32 WheelX() const { return int32(uint32(mData1)); }
    int32 WheelY() const { return int32(uint32(mData2)); }
    int32 WheelDelta() const { return int16(uint16(mData3)); }

    // Key messages (types 4 to 6).
    uint32 KeyCode() const { return uint32(mData1); }
    uint32 KeyFlags() const { return uint32(mData2); }
    uint64 RepeatCount() const { return mData3; }
    char CharacterCode() const { return char(uint8(mData1)); }

    uint32 CommandID() const { return uint32(mData1); }

private:
    static uint64 SignExtended(int32 value) { return uint64(int64(value)); }
};
