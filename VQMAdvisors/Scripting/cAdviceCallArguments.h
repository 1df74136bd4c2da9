#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Script/HBLua5/HBLua5Types.h"

class cIHBLua5Thread;
class cIVQMAdviceSubject;
class cVQMAdvisorSystem;

// The arguments and results of one call from an advice script into a game
// function. Indexes are Lua stack positions: 1 the first argument, -1 the
// last. A number becomes an integer only when it is finite and fits, so a
// script's NaN or huge value reads as "no number" rather than as whatever
// an undefined conversion would give.
class cAdviceCallArguments
{
public:
    explicit cAdviceCallArguments(lua_State* state);

    // False when the state has no thread object (never in a running game).
    bool IsValid() const { return mpThread != nullptr; }
    int Count() const;
    // Whether the position names an argument that was given.
    bool Has(int index) const;
    bool IsNumber(int index) const;
    double NumberAt(int index) const;
    // Truncated toward zero; an ID may be given signed or unsigned.
    bool ReadID(int index, uint32& out) const;
    bool ReadInt32(int index, int32& out) const;
    // Values of 2^63 and above wrap as unsigned; negative ones as signed.
    bool ReadUint64(int index, uint64& out) const;
    // A userdata holding a subject under the advisor system's subject tag.
    cIVQMAdviceSubject* Subject(int index) const;
    // A string of up to eight hexadecimal digits with an optional "0x", or
    // a number.
    bool ReadBuildingID(int index, uint32& out) const;

    // Each answers the number of results, for the function to return.
    int Nothing() const { return 0; }
    int Nil() const;
    int Number(double value) const;
    // 1 or nil.
    int Truth(bool value) const;
    // The string userdata holds one reference, released when Lua frees it.
    int String(const char* text) const;
    // A null subject is pushed as a userdata holding null.
    int Subject(cIVQMAdviceSubject* subject) const;

    // The advice scripts' message box for a script's mistake.
    static void ShowMessageBox(const char* title, const char* text);

private:
    // The advisor system's tag of a kind of userdata, or 0 without one.
    static int DataTag(int kind);

    cIHBLua5Thread* mpThread;
};
