/*
 * Turns window messages into log text through a table indexed by message type, whose rows give a
 * name and say how to read the three data values. Label and Data share one lookup, so a type
 * without a named row falls back to hex digits in both. IsLogged stands apart: the other two don't
 * consult it, so a caller has to ask it first.
 */
#include "HBFrame/Tools/HBTools/HBWinSpyMessageText.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace
{
// Each value selects one format in Data, so a new kind needs a case there as well.
enum class tData
{
    kNone,
    kParams,
    kCharacter,
    kKey,
    kMouse,
    kWheel,
    kDlgEnd,
    kLostTo,
    kGainedFrom,
};

struct tMessageRow
{
    // Null marks a type without a name; RowOf then hides the whole row, and its data kind has no
    // effect.
    const char* label;
    tData data;
};

// By type, from 0; the types past the table are shown by number.
constexpr tMessageRow kRows[] = {
    {nullptr, tData::kParams},
    {"ChildDelete", tData::kNone},
    {"ChildRemove", tData::kNone},
    {"Command", tData::kParams},
    {"Character", tData::kCharacter},
    {"KeyDown", tData::kKey},
    {"KeyUp", tData::kKey},
    {"MouseDownL", tData::kMouse},
    {"MouseDownR", tData::kMouse},
    {"MouseDownM", tData::kMouse},
    {"MouseUpL", tData::kMouse},
    {"MouseUpR", tData::kMouse},
    {"MouseUpM", tData::kMouse},
    {"MouseMove", tData::kMouse},
    {"MouseWheel", tData::kWheel},
    {"DlgEnd", tData::kDlgEnd},
    {"KillFocus", tData::kLostTo},
    {"SetFocus", tData::kGainedFrom},
    {"CaptureChanged", tData::kLostTo},
    {"MouseEnter", tData::kNone},
    {"MouseExit", tData::kNone},
    {nullptr, tData::kNone},
    {nullptr, tData::kNone},
    {"WinMoving", tData::kNone},
    {"WinMoveStart", tData::kNone},
    {"WinMoveEnd", tData::kNone},
};
constexpr uint32 kRowCount = uint32(std::size(kRows));
constexpr uint32 kUnloggedTypes[] = {cHBMessage::MouseMove, 21, cHBMessage::Paint};

const tMessageRow* RowOf(uint32 type)
{
    // Type 21 has a row without a label and type 26 is past the end; both give null.
    return type < kRowCount && kRows[type].label ? &kRows[type] : nullptr;
}

int32 LowInt(uint64 param)
{
    // Cuts to 32 bits before reading the sign, so 0xFFFFFFFF shows as -1, as a negative coordinate
    // should.
    return int32(uint32(param));
}

void* AsPointer(uint64 param)
{
    return reinterpret_cast<void*>(uintptr_t(param));
}

using ulong = unsigned long;
} // namespace

namespace HBWinSpyMessageText
{
bool IsLogged(uint32 type)
{
    return std::find(std::begin(kUnloggedTypes), std::end(kUnloggedTypes), type) == std::end(kUnloggedTypes);
}

cJXString Label(const cHBMessage& message)
{
    if (const tMessageRow* row = RowOf(message.mType))
        return cJXString(row->label);
    cJXString label;
    // Type 21 shows as "00000015".
    label.Sprintf("%08lx", ulong(message.mType));
    return label;
}

cJXString Data(const cHBMessage& message)
{
    const tMessageRow* row = RowOf(message.mType);
    const uint64 p1 = message.mData1;
    const uint64 p2 = message.mData2;
    const uint64 p3 = message.mData3;
    cJXString data;
    // A type without a named row shows its three raw values, so nothing about it is lost from the
    // log.
    switch (row ? row->data : tData::kParams)
    {
    case tData::kNone:
        break;
    case tData::kParams:
        // Eight digits is a minimum: where unsigned long has 64 bits, a larger value prints
        // longer.
        data.Sprintf("%08lx, %08lx, %08lx", ulong(p1), ulong(p2), ulong(p3));
        break;
    case tData::kCharacter:
        data.Sprintf("char = '%c' (%x), srcWin = %p", char(p1), unsigned(p1), AsPointer(p3));
        break;
    case tData::kKey:
        data.Sprintf("key = %x, mod = %x, srcWin = %p", unsigned(p1), unsigned(p2), AsPointer(p3));
        break;
    case tData::kMouse:
        data.Sprintf("%d, %d", LowInt(p1), LowInt(p2));
        break;
    case tData::kWheel:
        // The third value packs two things: the wheel delta as a signed number in the low 16 bits,
        // and the modifiers above them. 0x0002FF88 gives mods=2 and zDelta=-120.
        data.Sprintf("%d, %d, mods=%x, zDelta=%d", LowInt(p1), LowInt(p2), unsigned(p3 >> 16),
                     int(int16(p3)));
        break;
    case tData::kDlgEnd:
        data.Sprintf("child=%p, code=%d", AsPointer(p1), LowInt(p2));
        break;
    case tData::kLostTo:
        data.Sprintf("lostTo = %p", AsPointer(p1));
        break;
    case tData::kGainedFrom:
        data.Sprintf("gainedFrom = %p", AsPointer(p1));
        break;
    }
    return data;
}
} // namespace HBWinSpyMessageText
