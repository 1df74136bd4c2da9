#include "HBFrame/HBWin/Input/JXKeyAcceleratorText.h"

#include "HBFrame/HBWin/Input/cIHBWinKeyAccelerator.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace std::string_view_literals;

constexpr uint64 kMaxKeyCode = 0xFFFF;
constexpr uint64 kMaxFunctionKey = 24;

// Key names are found anywhere in a word, the first of the list winning:
// "backspace" is "back", and "pageup" comes before "up".
struct cKeyName
{
    std::string_view name;
    uint32 code;
};
constexpr cKeyName kKeyNames[] = {
    {"numlock", 0x90},     {"capslock", 0x14}, {"scrolllock", 0x91}, {"back", 0x08},     {"tab", 0x09},
    {"return", 0x0D},      {"enter", 0x0D},    {"pause", 0x13},      {"break", 0x03},    {"cancel", 0x03},
    {"esc", 0x1B},         {"space", 0x20},    {"pageup", 0x21},     {"pagedown", 0x22}, {"end", 0x23},
    {"home", 0x24},        {"left", 0x25},     {"up", 0x26},         {"right", 0x27},    {"down", 0x28},
    {"printscreen", 0x2C}, {"insert", 0x2D},   {"delete", 0x2E},     {"help", 0x2F},
};

// Punctuation keys, by the first character of a word: either character of a
// pair names the key.
struct cPunctuation
{
    std::string_view characters;
    uint32 code;
};
constexpr cPunctuation kPunctuation[] = {
    {"`~", 0xC0}, {"-_", 0xBD},  {"=+", 0xBB}, {"[{", 0xDB}, {"]}", 0xDD}, {"\\|", 0xDC},
    {";:", 0xBA}, {"'\"", 0xDE}, {",<", 0xBC}, {".>", 0xBE}, {"/?", 0xBF},
};
constexpr uint32 kSemicolonKey = 0xBA;

// Keypad keys after "numpad" that are not digits, the first found winning.
constexpr cPunctuation kKeypadOperators[] = {
    {"*", 0x6A}, {"+", 0x6B}, {"-", 0x6D}, {".", 0x6E}, {"/", 0x6F},
};
constexpr uint32 kKeypadDigitZero = 0x60;
constexpr uint32 kFunctionKeyBase = 0x6F;

constexpr uint32 kShiftKey = 0x10;
constexpr uint32 kControlKey = 0x11;
constexpr uint32 kAltKey = 0x12;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLowerLetter(char c)
{
    return c >= 'a' && c <= 'z';
}

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower;
}

// Words between runs of blanks; tabs belong to the words.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t at = text.find_first_not_of(' ');
    while (at != std::string_view::npos)
    {
        const size_t end = std::min(text.find(' ', at), text.size());
        words.push_back(text.substr(at, end - at));
        at = text.find_first_not_of(' ', end);
    }
    return words;
}

// The value of the leading decimal digits; any value past a key code's range
// stays just past it.
uint64 LeadingDecimal(std::string_view text)
{
    uint64 value = 0;
    for (size_t at = 0; at < text.size() && IsDigit(text[at]); ++at)
        value = std::min(value * 10 + uint64(text[at] - '0'), kMaxKeyCode + 1);
    return value;
}

uint64 Hexadecimal(std::string_view text)
{
    return JXAtoUint32HexA(std::string(text).c_str());
}

// The key part of a line as its words leave it.
struct cKeyState
{
    uint64 code = 0;
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool up = false;
    bool outOfRange = false;

    void SetCode(uint64 value)
    {
        code = value;
        outOfRange = outOfRange || value > kMaxKeyCode;
    }
};

bool TakeKeyName(std::string_view word, cKeyState& state)
{
    for (const cKeyName& key : kKeyNames)
        if (word.find(key.name) != std::string_view::npos)
        {
            state.SetCode(key.code);
            return true;
        }
    return false;
}

bool TakePunctuation(std::string_view word, cKeyState& state)
{
    if (word.starts_with("semicolon"))
    {
        state.SetCode(kSemicolonKey);
        return true;
    }
    for (const cPunctuation& key : kPunctuation)
        if (!word.empty() && key.characters.find(word.front()) != std::string_view::npos)
        {
            state.SetCode(key.code);
            return true;
        }
    return false;
}

bool TakeFunctionKey(std::string_view word, cKeyState& state)
{
    if (word.size() < 2 || word[0] != 'f' || !IsDigit(word[1]))
        return false;
    const uint64 number = LeadingDecimal(word.substr(1));
    if (number > kMaxFunctionKey)
        state.outOfRange = true;
    else
        state.SetCode(kFunctionKeyBase + number);
    return true;
}

// "numpad" and what follows its first six characters: a digit or an operator.
void TakeKeypadKey(std::string_view word, cKeyState& state)
{
    const std::string_view rest = Trim(word.substr(6));
    if (rest.empty())
        return;
    if (IsDigit(rest.front()))
    {
        state.SetCode(kKeypadDigitZero + LeadingDecimal(rest));
        return;
    }
    for (const cPunctuation& key : kKeypadOperators)
        if (rest.find(key.characters) != std::string_view::npos)
        {
            state.SetCode(key.code);
            return;
        }
}

// The first rule that applies to a word decides; words no rule knows are
// ignored. "up" and "down" flag the key only after one was named; before,
// they name the arrow keys.
void TakeKeyWord(std::string_view word, cKeyState& state)
{
    const bool allDigits = std::all_of(word.begin(), word.end(), IsDigit);
    if (state.code != 0 && (word == "down" || word == "up"))
        state.up = word == "up";
    else if (word == "control")
        state.control = true;
    else if (word == "shift")
        state.shift = true;
    else if (word == "alt")
        state.alt = true;
    else if (word.size() == 1 && (IsLowerLetter(word[0]) || IsDigit(word[0])))
        state.SetCode(uint64(IsDigit(word[0]) ? word[0] : word[0] - 'a' + 'A'));
    else if (word.starts_with("0x"))
        state.SetCode(Hexadecimal(word));
    else if (allDigits)
        state.SetCode(LeadingDecimal(word));
    else if (TakeKeyName(word, state) || TakePunctuation(word, state) || TakeFunctionKey(word, state))
        return;
    else if (word.size() >= 6 && word.find("numpad") != std::string_view::npos)
        TakeKeypadKey(word, state);
}

cKeyState ParseKeyPart(std::string_view keyPart)
{
    cKeyState state;
    for (std::string_view word : Words(keyPart))
        TakeKeyWord(Lower(Trim(word)), state);
    return state;
}

// A modifier named alone is the key itself.
bool ModifierAsKey(cKeyState& state)
{
    if (state.control)
    {
        state.control = false;
        state.code = kControlKey;
    }
    else if (state.shift)
    {
        state.shift = false;
        state.code = kShiftKey;
    }
    else if (state.alt)
    {
        state.alt = false;
        state.code = kAltKey;
    }
    return state.code != 0;
}

// Up to four numbers starting "0x" (lower case only): the type, then the
// three parameters. A quoted description may follow.
cHBMessage ParseValuePart(std::string_view valuePart)
{
    uint64 numbers[4] = {};
    size_t count = 0;
    for (std::string_view word : Words(valuePart.substr(0, valuePart.find('"'))))
        if (count < 4 && word.size() >= 2 && word.starts_with("0x"))
            numbers[count++] = Hexadecimal(word);
    return {uint32(numbers[0]), numbers[1], numbers[2], numbers[3]};
}

// The key part ends at the first "=", unless a second "=" follows before the
// first "0x": then the first one names the equals key, and the key part ends
// before the character in front of the second.
void SplitParts(std::string_view line, size_t firstHex, std::string_view& keyPart,
                std::string_view& valuePart)
{
    const size_t first = line.find('=');
    const size_t second = line.find('=', first + 1);
    if (second != std::string_view::npos && second < firstHex)
    {
        keyPart = line.substr(0, second - 1);
        valuePart = line.substr(second + 1);
        return;
    }
    keyPart = line.substr(0, first);
    valuePart = line.substr(first + 1);
}
} // namespace

nJXKeyAcceleratorText::tLine nJXKeyAcceleratorText::ParseLine(std::string_view text, uint32& key,
                                                              cHBMessage& message)
{
    const std::string_view line = Trim(text);
    if (line.size() < 2 || line.front() == ';' || line.starts_with("//"))
        return tLine::Skipped;
    const size_t firstHex = line.find("0x");
    if (firstHex == std::string_view::npos || line.find('=') == std::string_view::npos)
        return tLine::Skipped;

    std::string_view keyPart;
    std::string_view valuePart;
    SplitParts(line, firstHex, keyPart, valuePart);
    cKeyState state = ParseKeyPart(keyPart);
    if (state.outOfRange)
        return tLine::KeyOutOfRange;
    if (state.code == 0 && !ModifierAsKey(state))
        return tLine::Skipped;

    uint32 flags = 0;
    flags |= state.shift ? uint32(cHBMessage::kShift) : 0;
    flags |= state.control ? uint32(cHBMessage::kControl) : 0;
    flags |= state.alt ? uint32(cHBMessage::kAlt) : 0;
    key = cIHBWinKeyAccelerator::MakeAcceleratorKey(uint32(state.code), flags, !state.up);
    message = ParseValuePart(valuePart);
    return tLine::Bound;
}
