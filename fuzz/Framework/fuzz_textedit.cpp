// Arbitrary bytes typed into the text editor, set as its text and inserted,
// mixed with editing keys, clicks, drags, wheel turns, undo and redo, flag
// changes and maximum lengths, in one-line, multi-line and password modes;
// then arbitrary ticker messages queued and stepped. The insertion point and
// the selection never leave the text, the text never passes its maximum, and
// while every input was well-formed UTF-8 the text stays well-formed.
#include "HBFrame/HBWin/Controls/cHBWinTextTicker.h"
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"

#include <cstddef>
#include <cstdint>

namespace fuzz_textedit
{
namespace
{
using tEdit = cIHBWinTextEdit;

// The loop reduces a byte by kOpCount, which is 12 here, so 14 becomes 2 and runs kOpInsert. A new
// operation belongs before kOpCount, and adding one changes what existing inputs do. kOpTicker has
// no case of its own and is reached through the default branch.
enum : uint8_t
{
    kOpType,
    kOpSetText,
    kOpInsert,
    kOpKey,
    kOpClick,
    kOpDrag,
    kOpWheel,
    kOpUndo,
    kOpRedo,
    kOpFlags,
    kOpMaximum,
    kOpTicker,
    kOpCount,
};

constexpr uint32 kKeyRedo = 0x59;
constexpr uint32 kKeyUndo = 0x5A;

// The keys the editor handles, picked by a byte.
constexpr uint32 kFuzzKeys[] = {0x08, 0x0D, 0x1B, 0x21, 0x22, 0x23, 0x24, 0x25,     0x26,
                                0x27, 0x28, 0x2D, 0x2E, 0x43, 0x56, 0x58, kKeyRedo, kKeyUndo};

bool WellFormed(const char* text, uint32 length)
{
    return UTF8IsStringValid(reinterpret_cast<const uint8*>(text), length);
}

// Runs after every operation. The maximum is the bound the loop keeps beside the editor, and
// wellFormed says whether all text given so far was valid. Once it is false only the UTF-8 test is
// dropped; the length and position bounds still hold.
void Check(cHBWinTextEdit& edit, uint32 maximum, bool wellFormed)
{
    const uint32 length = edit.GetTextLength();
    FuzzRequire(length <= maximum);
    const auto& at = edit.GetInsertionPosition();
    FuzzRequire(at.mnIndex <= length && at.mnSelectionStart <= length && at.mnSelectionEnd <= length);
    if (wellFormed)
        FuzzRequire(WellFormed(edit.GetText().Data(), length));
    for (uint32 line = 0; line < edit.GetLineCount(); ++line)
        FuzzRequire(edit.GetCharacterCountOfLine(line) <= length);
}

// Undo and redo, called or through Control+Z and Control+Y, put back what
// was there, past a maximum lowered since.
uint32 MaximumAfterHistory(cHBWinTextEdit& edit, uint32 maximum)
{
    // The bound can only rise here: with a maximum of 5 and an undo that brings back 9 bytes it
    // becomes 9, and with 3 bytes back it stays 5.
    return std::max(maximum, edit.GetTextLength());
}

void Mouse(cHBWinTextEdit& edit, uint32 type, cFuzzByteReader& input)
{
    // A byte less 32 gives -32 to 223, so points also fall left of and above the editor, and below
    // its 40 pixels.
    cHBMessage message =
        cHBMessage::Mouse(type, int32(input.Next<uint8_t>()) - 32, int32(input.Next<uint8_t>()) - 32, 0);
    edit.DoMessage(message);
}

void Tick(cFuzzByteReader& input)
{
    // The ticker is made anew for each operation, so no message or scroll state carries over to
    // the next one.
    cJXAutoRefCount<cHBWinTextTicker> ticker(new cHBWinTextTicker);
    ticker->SetFont(cJXAutoRefCount<cFixedAdvanceFont>(new cFixedAdvanceFont(8, 10)));
    ticker->SetArea(0, 0, 40, 10);
    ticker->Init();
    ticker->SetSpeed(input.Next<uint8_t>() % 50u);
    // Counts down through zero, so at least one message is queued and at most four: a byte of 6
    // gives 2, which makes three messages.
    for (int message = input.Next<uint8_t>() % 4; message >= 0; --message)
    {
        auto [bytes, count] = input.Take(input.Next<uint8_t>() % 16u);
        cJXAutoRefCount<cJXString> text(new cJXString);
        text->FromChar(bytes, count);
        ticker->AddMessage(text, 0xFFFFFFFF, input.Next<uint8_t>(), input.Next<uint8_t>(), nullptr);
    }
    for (int step = input.Next<uint8_t>(); step > 0; --step)
        ticker->Step();
    ticker->HBOnMouseDownL(int32(input.Next<uint8_t>()), 0, 0);
    ticker->Shutdown();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cFuzzByteReader input(data, size);
    // The low two bits pick the creation flags and the other six the width: 13 gives mode 1,
    // one-line, and a width of 20 + 3 * 4 = 32.
    const uint8_t mode = input.Next<uint8_t>();
    const int modes[] = {tEdit::kCreationFlags, tEdit::kCreationFlags | tEdit::kFlagSingleLine,
                         tEdit::kCreationFlags | tEdit::kFlagPasswordMode,
                         tEdit::kCreationFlags & ~tEdit::kFlagWrapped};
    cJXAutoRefCount<cHBWinTextEdit> edit(new cHBWinTextEdit(modes[mode % 4]));
    edit->SetFont(cJXAutoRefCount<cFixedAdvanceFont>(new cFixedAdvanceFont(8, 10)));
    edit->SetArea(0, 0, 20 + (mode >> 2) * 4, 40);
    edit->Init();
    // Stands for no limit until kOpMaximum sets one.
    uint32 maximum = 0xFFFFFFFF;
    bool wellFormed = true;
    // Each pass takes at least the operation byte, so the loop ends with the input.
    while (input.Left() > 0)
    {
        const uint8_t op = input.Next<uint8_t>();
        switch (op % kOpCount)
        {
        case kOpType:
        {
            const uint8_t lead = input.Next<uint8_t>();
            // Takes as many bytes as the lead announces, whatever they are, so both whole
            // characters and broken sequences get typed.
            auto [bytes, count] = input.Take(UTF8GetFollowByteCount(lead));
            cJXString character;
            character.FromChar(reinterpret_cast<const char*>(&lead), 1);
            character.Append(bytes, count);
            // Once false this stays false, since later valid input does not repair text that
            // already holds bad bytes.
            wellFormed = wellFormed && WellFormed(character.Data(), character.Strlen());
            // The editor gets one byte per call. Check runs only after the last of them, so a
            // character is never judged half typed.
            for (uint32 i = 0; i < character.Strlen(); ++i)
                edit->HBOnCharacter(character.Data()[i]);
            break;
        }
        case kOpSetText:
        case kOpInsert:
        {
            auto [bytes, count] = input.Take(input.Next<uint8_t>());
            wellFormed = wellFormed && WellFormed(bytes, count);
            // An empty take passes a literal, so SetText gets a real pointer even when there are
            // no bytes.
            if (op % kOpCount == kOpSetText)
                edit->SetText(count ? bytes : "", count, false);
            else
                edit->InsertText(bytes, count, edit->GetInsertionPosition().mnIndex);
            break;
        }
        case kOpKey:
        {
            const uint8_t pick = input.Next<uint8_t>();
            // One byte gives both the key and the message's third field: 71 picks entry 71 % 18 =
            // 17, which is kKeyUndo, with 71 >> 5 = 2.
            cHBMessage message{cHBMessage::KeyDown, kFuzzKeys[pick % std::size(kFuzzKeys)], uint32(pick >> 5),
                               0};
            edit->DoMessage(message);
            // The bound is adjusted for both history keys whatever the third field held, as the
            // text may have come back longer than the present maximum.
            if (message.KeyCode() == kKeyRedo || message.KeyCode() == kKeyUndo)
                maximum = MaximumAfterHistory(*edit, maximum);
            break;
        }
        case kOpClick:
            Mouse(*edit, cHBMessage::MouseDownL, input);
            Mouse(*edit, cHBMessage::MouseUpL, input);
            break;
        case kOpDrag:
            Mouse(*edit, cHBMessage::MouseMove, input);
            break;
        case kOpWheel:
            // The byte is read as signed, so both directions occur: 0xFF turns by -10, and the
            // range is -1280 to 1270.
            edit->HBOnMouseWheel(0, 0, 0, int32(int8_t(input.Next<uint8_t>())) * 10);
            break;
        case kOpUndo:
        case kOpRedo:
            op % kOpCount == kOpUndo ? edit->Undo() : edit->Redo();
            maximum = MaximumAfterHistory(*edit, maximum);
            break;
        case kOpFlags:
            // Three bytes make an 18-bit mask, the last giving only bits 16 and 17.
            edit->SetFlags(int(input.Next<uint8_t>()) | (int(input.Next<uint8_t>()) << 8) |
                           (int(input.Next<uint8_t>() & 3) << 16));
            break;
        case kOpMaximum:
            // Lowering the maximum keeps the present text: the bound is only
            // checked from the text's length now.
            maximum = std::max<uint32>(input.Next<uint8_t>(), edit->GetTextLength());
            // The editor gets the same raised figure that Check uses. With 40 bytes of text and an
            // input byte of 10, both take 40.
            edit->SetMaximumTextToAllow(maximum);
            break;
        default:
            Tick(input);
            break;
        }
        Check(*edit, maximum, wellFormed);
    }
    edit->Shutdown();
    return 0;
}
} // namespace fuzz_textedit

QM_FUZZ_ENTRY(textedit)
