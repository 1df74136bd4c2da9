/*
 * Feeds synthetic key and mouse input to the program and moves the script's cursor at a given
 * speed. GenerateInputEventCommand turns its parameters into a kind, action, value and modifier
 * flags, and the generator for that kind sends messages through SendKey or SendMouse to the input
 * target. EnableUserInput counts how often the script has taken control; cursor moves are refused
 * while that count is zero, whereas keys, clicks and the wheel do not check it. The held cursor
 * and held buttons link the calls, so a click lands where the last move ended and moves between
 * press and release form a drag.
 */
#include "VQMLib/Commands/cHBWinCommandSystemSupport.h"

#include "HBFrame/Graphic/KorGL/cHBKeyMessage.h"
#include "HBFrame/Graphic/KorGL/cHBMouseMessage.h"
#include "HBFrame/Graphic/cIHBCanvas.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Jaxell/JaxellUnix/JXSleep.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>

namespace
{
// The slowest cursor, in pixels per second, and the pause between steps.
constexpr float kMinimumCursorRate = 4.0f;
constexpr uint32 kCursorStepMilliseconds = 50;
// A step shorter than this waits for more time to pass.
constexpr float kMinimumCursorStep = 2.0f;
constexpr float kArrivedDistance = 1.0f;

// The names below map to these. kNoInput is what ValueNamed gives for an unknown name, and the
// switch in GenerateInputEventCommand then sends nothing.
enum tInputKind : uint32
{
    kNoInput = 0,
    kKey = 1,
    kCursorKey = 2,
    kChar = 3,
    kCursorMove = 4,
    kCursorWheel = 5,
};

enum tInputAction : uint32
{
    kNoAction = 0,
    kStroke = 1,
    kUp = 2,
    kDown = 3,
    kMove = 4,
};

struct cNamedValue
{
    const char* mName;
    uint32 mValue;
};

constexpr cNamedValue kKinds[] = {{"key", kKey},
                                  {"cursorKey", kCursorKey},
                                  {"char", kChar},
                                  {"cursorMove", kCursorMove},
                                  {"cursorWheel", kCursorWheel}};
constexpr cNamedValue kActions[] = {{"stroke", kStroke}, {"up", kUp}, {"down", kDown}, {"move", kMove}};
// Tested by their first three letters, in this order.
constexpr cNamedValue kModifiers[] = {{"con", cIHBMouseMessage::kControl},
                                      {"shi", cIHBMouseMessage::kShift},
                                      {"alt", cIHBMouseMessage::kOption}};

// Gives the value of the first matching name, or 0 when none matches, so no table entry may use 0
// as its own value.
template <size_t N> uint32 ValueNamed(cIHBCommandParameterSet& in, uint32 id, const cNamedValue (&names)[N])
{
    for (const cNamedValue& each : names)
        if (in.CompareParameterString(id, each.mName, false))
            return each.mValue;
    return 0;
}

uint32 ModifierFlags(cIHBCommandParameterSet& in)
{
    uint32 flags = 0;
    // Parameters 4 to 6 may name modifiers in any order. Missing or non-text ones are skipped, and
    // a repeated one changes nothing because the flags are combined with OR.
    for (uint32 id = 4; id <= 6; ++id)
    {
        const cIHBVariant* parameter = in.GetParameter(id);
        cJXString text;
        if (!parameter || !parameter->GetValString(text))
            continue;
        for (const cNamedValue& modifier : kModifiers)
        {
            // "control" matches "con" and "shift" matches "shi", but "ctrl" matches nothing and is
            // ignored.
            if (text.BeginsWith(modifier.mName, 3))
            {
                flags |= modifier.mValue;
                break;
            }
        }
    }
    return flags;
}
} // namespace

void cHBWinCommandSystemSupport::MoveCursorToPosition(int32 x, int32 y, float speed, bool wait,
                                                      tParameters& out)
{
    // The timer keeps running between calls, so a script that polls without waiting gets a step
    // sized by the time since the last one.
    if (!mCursorTimer.IsTimerRunning())
        mCursorTimer.Restart();
    const float rate = std::max(speed, kMinimumCursorRate);
    float distance = FLT_MAX;
    while (mpCanvas)
    {
        const cJXPoint from = CursorPosition();
        const int32 fromX = from.x;
        const int32 fromY = from.y;
        float elapsed = 0;
        mCursorTimer.GetElapsedTime(elapsed);
        // Elapsed time is in milliseconds: at 200 pixels per second, 50 ms make a step of 10
        // pixels.
        const float step = elapsed * rate / 1000.0f;
        // The timer restarts only when a step is taken, so short intervals add up: at 20 pixels
        // per second, 50 ms give 1 pixel and nothing moves until 100 ms have passed.
        if (step >= kMinimumCursorStep)
        {
            mCursorTimer.Restart();
            distance = std::hypot(float(x - fromX), float(y - fromY));
            // The step covers the rest, so the exact point is set after the loop. This also
            // catches a distance of 0 before the division below.
            if (step >= distance)
                break;
            // From 0, 0 to 30, 40 the distance is 50; a step of 10 is a share of 0.2 and moves the
            // cursor to 6, 8. Fractions are cut off, but as a step is at least 2 pixels, one axis
            // gains at least 1.
            const float share = step / distance;
            // A cursor nobody moves would keep the script waiting for good.
            if (!SetCursorPosition(fromX + int32(float(x - fromX) * share),
                                   fromY + int32(float(y - fromY) * share)))
            {
                mCursorTimer.Stop();
                return out.SetStatusParameterValue(kStatusFailed);
            }
        }
        if (!wait)
            return out.SetStatusParameterValue(kStatusNotYet);
        if (distance <= kArrivedDistance)
            break;
        JXSleepMilliseconds(kCursorStepMilliseconds);
    }
    // Lands on the exact point, making up for the cut fractions. Stopping the timer lets the next
    // move start its own clock.
    SetCursorPosition(x, y);
    mCursorTimer.Stop();
}

bool cHBWinCommandSystemSupport::SetCursorPosition(int32 x, int32 y)
{
    // The script must have taken control through EnableUserInput first, and there must be a target
    // to receive the move.
    if (mUserInputOverrideCount <= 0 || !mpInputTarget)
        return false;
    SendMouse(cIHBMouseMessage::kMove, x, y, mHeldButtons, 0);
    mHeldCursor = cJXPoint{x, y};
    return true;
}

cJXPoint cHBWinCommandSystemSupport::CursorPosition() const
{
    if (mHeldCursor)
        return *mHeldCursor;
    return mpCanvas ? cJXPoint{mpCanvas->LastCursorPositionX(), mpCanvas->LastCursorPositionY()} : cJXPoint{};
}

void cHBWinCommandSystemSupport::EnableUserInput(bool on, bool keyboard, bool cursor)
{
    // The two flags only decide whether the call counts at all; naming both still counts once.
    if (!keyboard && !cursor)
        return;
    bool switchEmulation = false;
    // Calls nest: on, on, off, off runs the count through 1, 2, 1, 0, and emulation switches only
    // at the first and the last. An extra "off" at 0 is ignored, so the count never goes negative.
    if (on)
        switchEmulation = ++mUserInputOverrideCount == 1;
    else if (mUserInputOverrideCount > 0)
        switchEmulation = --mUserInputOverrideCount == 0;
    if (!switchEmulation)
        return;
    // Cleared at both ends, so a new takeover starts from the canvas's cursor and an old position
    // does not outlive the last one.
    mHeldCursor.reset();
    cJXSysServPtr<cIHBGraphicSystem2, cIHBGraphicSystem2::kIID, cIHBGraphicSystem::kServiceID> graphics;
    if (graphics)
        graphics->EnableCursorEmulation(on);
}

void cHBWinCommandSystemSupport::EnableUserInputCommand(tParameters& in, tParameters&)
{
    // The device names may stand in parameter 1 or 2, in either order.
    const auto named = [&in](const char* name)
    { return in.CompareParameterString(1, name, false) || in.CompareParameterString(2, name, false); };
    EnableUserInput(in[0].GetValBool(), named("keyboard"), named("cursor") || named("mouse"));
}

void cHBWinCommandSystemSupport::GenerateInputEventCommand(tParameters& in, tParameters&)
{
    const uint32 kind = ValueNamed(in, 0, kKinds);
    const uint32 action = ValueNamed(in, 1, kActions);
    // A negative wheel amount survives the unsigned type, because it is cast back to int32 before
    // it is sent.
    uint32 value = uint32(in[2].GetValSint32());
    uint32 second = 0;
    if (kind == kKey || kind == kCursorKey || kind == kChar)
    {
        // A value of 0 is tried as a key name instead: "F10" becomes 10 + 111 = 121. Moves and the
        // wheel skip this, since 0 is an ordinary number for them.
        if (value == 0)
            value = ConvertKeyStringToValue(ParameterText(in, 2));
        second = ConvertKeyStringToValue(ParameterText(in, 3));
    }
    const uint32 flags = ModifierFlags(in);
    switch (kind)
    {
    case kKey:
        return GenerateKeyEvent(action, value, second, flags);
    case kCursorKey:
        return GenerateCursorKeyEvent(action, flags);
    case kChar:
        return GenerateCharEvent(value, flags);
    case kCursorMove:
        SetCursorPosition(int32(value), 0);
        return;
    case kCursorWheel:
        if (mpCanvas)
        {
            const cJXPoint at = CursorPosition();
            SendMouse(cIHBMouseMessage::kWheel, at.x, at.y, flags, int32(value));
        }
        return;
    default:
        return;
    }
}

// A stroke sends key down, character and key up, in that order; a lone down or up sends no
// character.
void cHBWinCommandSystemSupport::GenerateKeyEvent(uint32 action, uint32 key, uint32 character, uint32 flags)
{
    if (action == kDown || action == kStroke)
        SendKey(cIHBKeyMessage::kKeyDown, key, flags);
    if (action == kStroke)
    {
        // Without a given character it is derived from the key: 65 gives 97, "a", or stays 65 with
        // shift. Keys above 0xFF are left alone because tolower accepts only unsigned char values
        // and EOF.
        if (character == 0)
            character =
                (flags & cIHBMouseMessage::kShift) || key > 0xFF ? key : uint32(std::tolower(int(key)));
        SendKey(cIHBKeyMessage::kCharacter, character, flags);
    }
    if (action == kUp || action == kStroke)
        SendKey(cIHBKeyMessage::kKeyUp, key, flags);
}

void cHBWinCommandSystemSupport::GenerateCursorKeyEvent(uint32 action, uint32 flags)
{
    if (!mpCanvas)
        return;
    // Read once, so the press and release of a stroke share the same point.
    const cJXPoint at = CursorPosition();
    if (action == kDown || action == kStroke)
    {
        // SetCursorPosition sends this with each move until an up clears it; a stroke leaves it
        // cleared.
        mHeldButtons |= cIHBMouseMessage::kLeftButton;
        SendMouse(cIHBMouseMessage::kLeftButtonDown, at.x, at.y, flags, 0);
    }
    if (action == kUp || action == kStroke)
    {
        mHeldButtons &= ~cIHBMouseMessage::kLeftButton;
        SendMouse(cIHBMouseMessage::kLeftButtonUp, at.x, at.y, flags, 0);
    }
}

void cHBWinCommandSystemSupport::GenerateCharEvent(uint32 value, uint32 flags)
{
    const uint16 unit = uint16(value);
    cJXString text;
    ConvertStringEncoding(&unit, 1, kJXCodePageUTF16, text);
    // One message goes out per byte of the converted text, so a character stored as several bytes
    // takes several messages. Bytes above 0x7F are sign-extended: 0xC3 is sent as 0xFFFFFFC3.
    for (uint32 at = 0; at < text.Strlen(); ++at)
        SendKey(cIHBKeyMessage::kCharacter, uint32(int32(static_cast<signed char>(text.Data()[at]))), flags);
}

void cHBWinCommandSystemSupport::SendMouse(cIHBMouseMessage::MouseEvent event, int32 x, int32 y, uint32 flags,
                                           int32 wheelDelta)
{
    // The local reference keeps the message alive through delivery and is released on return.
    cJXAutoRefCount<cHBMouseMessage> message(new cHBMouseMessage);
    message->Initialize(event, cJXPoint{x, y}, flags, wheelDelta);
    HandToInputTarget(message);
}

void cHBWinCommandSystemSupport::SendKey(cIHBKeyMessage::KeyEvent event, uint32 key, uint32 flags)
{
    cJXAutoRefCount<cHBKeyMessage> message(new cHBKeyMessage);
    message->Initialize(event, key, flags, 1);
    HandToInputTarget(message);
}

void cHBWinCommandSystemSupport::HandToInputTarget(cIHBMessage2* message)
{
    // Without a target the input is dropped silently.
    if (mpInputTarget)
        mpInputTarget->DoMessage(message);
}
