// Arbitrary bytes typed into a line input with a byte limit, set as its text
// and mixed with editing keys and clicks. The caret and the selection never
// leave the text, the text never passes the limit, and while every character
// typed or set was well-formed UTF-8 the text stays well-formed.
#include "HBFrame/HBWin/TextEdit/cHBWinLineInput.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstddef>
#include <cstdint>

namespace fuzz_lineinput
{
namespace
{
// Drives one cHBWinLineInput from a byte stream: the first byte picks the limit, and each later
// operation byte, with the operand bytes it asks for, becomes an edit, a key press or a click.
// cInput hands out the bytes, Key and Click turn them into messages, and Check reads the field
// back after every operation. The wellFormed flag lives through the whole loop and tells Check
// whether the UTF-8 rule still binds.
constexpr uint32 kFuzzShift = cHBMessage::kShift;

enum : uint8_t
{
    kOpType,
    kOpSetText,
    kOpBackspace,
    kOpDelete,
    kOpLeft,
    kOpRight,
    kOpShiftLeft,
    kOpShiftRight,
    kOpHome,
    kOpEnd,
    kOpClick,
    kOpShiftClick,
    // The modulus that maps an operation byte to a case: with 12 operations, 0x0C is kOpType again
    // and 0x17 is kOpShiftClick.
    kOpCount,
};

struct cInput
{
    const uint8_t* data;
    size_t size;

    bool Empty() const { return size == 0; }
    // Gives 0 once the input is used up, so an operation whose operand is missing still runs.
    uint8_t Byte()
    {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
    // Up to count bytes from the input.
    std::pair<const char*, uint32> Take(size_t count)
    {
        // Clamping keeps the pointer within the input: with 3 bytes left, a request for 200 gives
        // 3.
        count = std::min(count, size);
        const char* taken = reinterpret_cast<const char*>(data);
        data += count;
        size -= count;
        return {taken, uint32(count)};
    }
};

bool WellFormed(const char* text, uint32 length)
{
    return UTF8IsStringValid(reinterpret_cast<const uint8*>(text), length);
}

void Key(cHBWinLineInput& field, uint32 key, uint32 flags)
{
    cHBMessage message{cHBMessage::KeyDown, key, flags, 0};
    field.DoMessage(message);
}

void Click(cHBWinLineInput& field, int32 x, uint32 modifiers)
{
    cHBMessage down = cHBMessage::Mouse(cHBMessage::MouseDownL, x, 4, modifiers);
    field.DoMessage(down);
}

void Check(cHBWinLineInput& field, uint32 limit, bool wellFormed)
{
    cJXString text;
    const uint32 length = field.GetText(text);
    FuzzRequire(length == text.Strlen() && length <= limit);
    unsigned caret = 0, start = 0, selected = 0;
    field.GetCursorLoc(caret);
    field.GetSelection(start, selected);
    // The selection is bounded by its end: start 5 with 4 selected needs a text of at least 9
    // bytes.
    FuzzRequire(caret <= length && start <= length && uint32(start + selected) <= length);
    FuzzRequire(field.GetViewStart() <= length);
    if (wellFormed)
        FuzzRequire(WellFormed(text.Data(), length));
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cInput input{data, size};
    const uint8_t limitByte = input.Byte();
    // 0xF0 to 0xFF lift the limit; the rest give 0 to 39, so 0x29 gives 1. A limit of 0 demands
    // that the text stay empty.
    const uint32 limit = limitByte >= 0xF0 ? cIHBWinLineInput::kNoLimit : limitByte % 40u;
    cJXAutoRefCount<cHBWinLineInput> field(new cHBWinLineInput(true));
    field->SetFont(cJXAutoRefCount<cFixedAdvanceFont>(new cFixedAdvanceFont(8, 10)));
    field->SetArea(0, 0, 64, 12);
    field->Init();
    field->SetCharacterLimit(limit);
    // Never goes back to true: after one malformed input, even a later well-formed SetText leaves
    // the UTF-8 check off.
    bool wellFormed = true;
    while (!input.Empty())
    {
        const uint8_t op = input.Byte();
        switch (op % kOpCount)
        {
        case kOpType:
        {
            // One character's bytes, typed one after the other.
            const uint8_t lead = input.Byte();
            // A character cut short by the end of the input is still typed and clears wellFormed
            // below.
            auto [bytes, count] = input.Take(UTF8GetFollowByteCount(lead));
            cJXString character;
            character.FromChar(reinterpret_cast<const char*>(&lead), 1);
            character.Append(bytes, count);
            wellFormed = wellFormed && WellFormed(character.Data(), character.Strlen());
            for (uint32 i = 0; i < character.Strlen(); ++i)
                field->HBOnCharacter(character.Data()[i]);
            break;
        }
        case kOpSetText:
        {
            // The length byte is read before Take runs, so at most 255 bytes are set, and a length
            // of 0 sets an empty text.
            auto [bytes, count] = input.Take(input.Byte());
            cJXString text;
            text.FromChar(bytes, count);
            wellFormed = wellFormed && WellFormed(bytes, count);
            field->SetText(text);
            break;
        }
        case kOpBackspace:
            Key(*field, 0x08, 0);
            break;
        case kOpDelete:
            Key(*field, 0x2E, 0);
            break;
        case kOpLeft:
        case kOpShiftLeft:
            Key(*field, 0x25, op % kOpCount == kOpShiftLeft ? kFuzzShift : 0u);
            break;
        case kOpRight:
        case kOpShiftRight:
            Key(*field, 0x27, op % kOpCount == kOpShiftRight ? kFuzzShift : 0u);
            break;
        case kOpHome:
            Key(*field, 0x24, 0);
            break;
        case kOpEnd:
            Key(*field, 0x23, 0);
            break;
        default:
            // x runs from -16 to 239 over a field 64 wide, so clicks also land on either side of
            // it: byte 100 gives 84.
            Click(*field, int32(input.Byte()) - 16, op % kOpCount == kOpShiftClick ? kFuzzShift : 0u);
            break;
        }
        // Runs once per operation, so the state between the bytes of one typed character is not
        // tested.
        Check(*field, limit, wellFormed);
    }
    field->Shutdown();
    return 0;
}
} // namespace fuzz_lineinput

QM_FUZZ_ENTRY(lineinput)
