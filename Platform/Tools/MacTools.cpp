/*
 * Supplies small platform services on top of SDL and the C library: posted messages, a message
 * box, number formatting, sleeping and the choice of language. Messages travel through SDL's queue
 * as user events of a single type, which the first post registers and which all threads share
 * through an atomic. PostWindowsEvent filters its messages and hands the rest to PostPrivateEvent,
 * which filters nothing.
 */
#include "Platform/Tools/MacTools.h"

#include "HBFrame/Jaxell/JaxellUnix/JXSleep.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXThread.h"
#include "Platform/Tools/MacDebug.h"
#include "Platform/Tools/MacDisplay.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Windows messages that SDL already delivers as its own events.
constexpr uint32 kDroppedMessages[] = {0x200, 0x201, 0x202, 0x204, 0x205, 0x20A, 0x100, 0x101, 0x1C};

// Enough for 309 integer digits and the largest fraction asked for.
constexpr int kMaxFractionDigits = 128;
char sDigits[512];

std::atomic<uint32> sEventType{0};

// Registers the type on first use. When two threads race, compare_exchange_strong fails for the
// later one and loads the winner's value into type, so both return the same number. A failed
// registration gives 0 and stores nothing, so the next post tries again.
uint32 RegisteredEventType()
{
    uint32 type = sEventType.load();
    if (type != 0)
        return type;
    uint32 registered = SDL_RegisterEvents(1);
    if (registered == static_cast<uint32>(-1))
        return 0;
    // Another thread may have registered first; its type wins.
    return sEventType.compare_exchange_strong(type, registered) ? registered : type;
}

size_t CutAtCharacter(const char* text, size_t limit)
{
    size_t length = std::strlen(text);
    if (length <= limit)
        return length;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to the byte
    // that starts it. With "aé" (3 bytes) and limit 2, text[2] is such a byte and the result is 1.
    while (limit > 0 && (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80)
        --limit;
    return limit;
}

struct Language
{
    const char* code;
    const char* name;
};
constexpr Language kLanguages[] = {{"en", "English"}, {"de", "German"},  {"fr", "French"},
                                   {"es", "Spanish"}, {"it", "Italian"}, {"ja", "Japanese"}};

// The languages the user prefers, most preferred first (LANGUAGE is a
// colon-separated list; the locale variables name one each).
std::string PreferredLanguages()
{
    std::string list;
    // The colon added after each value gives every entry an end that QRT_GetActiveLanguage can
    // find.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value && *value)
            list += std::string(value) + ":";
    }
    return list;
}

const char* EnglishNameOf(const std::string& tag)
{
    // "de_DE.UTF-8" and "de-AT" both give "de". A tag without a separator is taken whole, because
    // find_first_of then returns npos.
    std::string code = tag.substr(0, tag.find_first_of("-_.@"));
    for (const Language& language : kLanguages)
        if (code == language.code)
            return language.name;
    return nullptr;
}
} // namespace

int MacTools::FindCDROM(const char*)
{
    return 0;
}

void MacTools::Sleep(unsigned int milliseconds)
{
    JXSleepMilliseconds(milliseconds);
}

int MacTools::PostWindowsEvent(uint32 message, uint64 wparam, int64 lparam)
{
    // A dropped message returns 0, the value SDL_PushEvent also gives for an event that a filter
    // removed; a queued one gives 1 and an error a negative number.
    if (std::find(std::begin(kDroppedMessages), std::end(kDroppedMessages), message) !=
        std::end(kDroppedMessages))
        return 0;
    return PostPrivateEvent(message, wparam, lparam);
}

int MacTools::PostPrivateEvent(uint32 message, uint64 wparam, int64 lparam)
{
    SDL_Event event{};
    event.type = RegisteredEventType();
    if (event.type == 0)
        return -1;
    event.user.code = static_cast<Sint32>(message);
    // The pointer fields carry plain integers. They point to nothing, so a receiver must cast them
    // back and never dereference or free them.
    event.user.data1 = reinterpret_cast<void*>(static_cast<uintptr_t>(wparam));
    event.user.data2 = reinterpret_cast<void*>(static_cast<intptr_t>(lparam));
    return SDL_PushEvent(&event);
}

uint32 MacTools::PrivateEventType()
{
    return sEventType.load();
}

void MacTools::MessageBoxA(const char* text, bool error)
{
    unsigned int thread = 0;
    cJXThread::GetCurrentThreadId(thread);
    if (thread != 1)
        return;
    std::string shown(text, CutAtCharacter(text, kMessageBoxTextSize - 1));
    Uint32 icon = error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    if (!SDL_WasInit(SDL_INIT_VIDEO) ||
        SDL_ShowSimpleMessageBox(icon, "", shown.c_str(), MacDisplay::GetMainWindow()) != 0)
        MacLogToConsole(shown.c_str());
}

char* MacTools::fcvt(double value, int digits, int* decimalPoint, int* sign)
{
    *sign = value < 0.0 ? 1 : 0;
    // The clamp limits the result to 309 + 128 = 437 digits, which fits sDigits with its
    // terminator, so the copying loop needs no bounds check.
    digits = std::clamp(digits, 0, kMaxFractionDigits);
    if (!std::isfinite(value))
    {
        std::snprintf(sDigits, sizeof sDigits, "%s", std::isnan(value) ? "nan" : "inf");
        *decimalPoint = 0;
        return sDigits;
    }
    // printf's conversion is exact, however many digits are asked for.
    char fixed[sizeof sDigits + 2];
    int length = std::snprintf(fixed, sizeof fixed, "%.*f", digits, std::fabs(value));
    const char* point = std::strchr(fixed, '.');
    // With digits at 0 printf writes no point, and the whole length is integer digits.
    int integerDigits = point ? static_cast<int>(point - fixed) : length;
    int leadingZeros = 0;
    char* out = sDigits;
    for (const char* c = fixed; *c; ++c)
    {
        if (*c == '.')
            continue;
        // Zeros are dropped only until the first other digit. 0.05 with 3 digits prints as
        // "0.050", which leaves "50" and a decimal point of 1 - 2 = -1; 12.5 with 2 digits gives
        // "1250" and 2.
        if (out == sDigits && *c == '0')
            ++leadingZeros;
        else
            *out++ = *c;
    }
    *out = '\0';
    // A value that rounds to zero has no digits.
    *decimalPoint = out == sDigits ? 0 : integerDigits - leadingZeros;
    return sDigits;
}

const char* QRT_GetActiveLanguage()
{
    std::string list = PreferredLanguages();
    for (size_t start = 0; start < list.size();)
    {
        // Each entry ends in a colon, so this search succeeds and start moves past every entry.
        // Empty entries and unknown ones such as "C" match no language and are stepped over.
        size_t end = list.find(':', start);
        if (const char* name = EnglishNameOf(list.substr(start, end - start)))
            return name;
        start = end + 1;
    }
    return "English";
}

void CenterWindow(SDL_Window* window)
{
    if (window)
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SetMenuBarVisible(bool) {}
