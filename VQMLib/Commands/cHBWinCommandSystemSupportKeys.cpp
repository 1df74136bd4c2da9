#include "VQMLib/Commands/cHBWinCommandSystemSupport.h"

#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{
struct cKeyName
{
    const char* mText;
    uint32 mKey;
};

// Contained names, in the order they are looked for: a longer name that
// holds a shorter one comes first ("pageup" before "up").
constexpr cKeyName kContainedNames[] = {
    {"numlock", 144}, {"capslock", 20}, {"scrolllock", 145}, {"back", 8},    {"tab", 9},     {"return", 13},
    {"enter", 13},    {"pause", 19},    {"break", 3},        {"cancel", 3},  {"esc", 27},    {"space", 32},
    {"pageup", 33},   {"pagedown", 34}, {"end", 35},         {"home", 36},   {"left", 37},   {"up", 38},
    {"right", 39},    {"down", 40},     {"printscreen", 44}, {"insert", 45}, {"delete", 46}, {"help", 47}};

// The punctuation keys by either character they type.
constexpr cKeyName kPunctuation[] = {{"`~", 192}, {"-_", 189},  {"=+", 187}, {"[{", 219},
                                     {"]}", 221}, {"\\|", 220}, {";:", 186}, {"'\"", 222},
                                     {",<", 188}, {".>", 190},  {"/?", 191}};

// The numeric keypad's operators.
constexpr cKeyName kKeypadOperators[] = {{"*", 106}, {"+", 107}, {"-", 109}, {".", 110}, {"/", 111}};

constexpr uint32 kKeypadDigitZero = 96;
constexpr uint32 kFunctionKeyBase = 111;
constexpr std::string_view kKeypad = "numpad";

// The character as the character-class functions take it.
int Byte(char c)
{
    return static_cast<unsigned char>(c);
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool IsDigits(const std::string& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(Byte(c)); });
}

uint32 Decimal(const std::string& text)
{
    return uint32(std::strtoul(text.c_str(), nullptr, 10));
}

uint32 KeypadKey(const std::string& rest)
{
    if (rest.empty())
        return 0;
    // Keypad digits take the keypad's own numbers, as the other rules do.
    if (std::isdigit(Byte(rest[0])))
    {
        const uint32 digit = Decimal(rest);
        return digit <= 9 ? kKeypadDigitZero + digit : 0;
    }
    for (const cKeyName& key : kKeypadOperators)
        if (rest.find(key.mText) != std::string::npos)
            return key.mKey;
    return 0;
}
} // namespace

uint32 cHBWinCommandSystemSupport::ConvertKeyStringToValue(const cIHBString& text)
{
    std::string name = Trimmed(std::string(text.Data(), text.Strlen()));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return char(std::tolower(Byte(c))); });
    if (name.empty())
        return 0;
    // A lone digit is read as a number below, so that "0" stays "no key".
    if (name.size() == 1 && std::isalpha(Byte(name[0])))
        return uint32(std::toupper(Byte(name[0])));
    if (name.starts_with("0x"))
        return JXAtoUint32HexA(name.c_str() + 2);
    if (IsDigits(name))
        return Decimal(name);
    for (const cKeyName& key : kContainedNames)
        if (name.find(key.mText) != std::string::npos)
            return key.mKey;
    for (const cKeyName& key : kPunctuation)
        if (std::string(key.mText).find(name[0]) != std::string::npos)
            return key.mKey;
    if (name[0] == 'f' && name.size() > 1 && std::isdigit(Byte(name[1])))
        return Decimal(name.substr(1)) + kFunctionKeyBase;
    if (name.find(kKeypad) != std::string::npos)
        return KeypadKey(Trimmed(name.substr(std::min(name.size(), kKeypad.size()))));
    return 0;
}
