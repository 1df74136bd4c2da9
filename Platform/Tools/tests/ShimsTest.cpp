#include "Platform/Tools/MacGlobals.h"
#include "Platform/Tools/MacTools.h"
#include "Platform/Tools/WindowsShims.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

TEST(KeyState, ModifiersAndButtonsFollowEachFunctionsMapping)
{
    // This is -32768: the top bit of a 16-bit key state, sign-extended to 32 bits.
    constexpr int32 kDown = static_cast<int32>(0xFFFF8000);
    constexpr uint32 kLeft = SDL_BUTTON_LMASK, kMiddle = SDL_BUTTON_MMASK, kRight = SDL_BUTTON_RMASK;
    struct Case
    {
        uint32 code;
        uint32 buttons;
        uint32 modifiers;
        int32 keyState;
        int32 asyncKeyState;
    };
    // The last argument of KeyStateFrom selects the asynchronous mapping, which differs for two
    // codes. kVKAlt follows Command without it and Option with it; kVKMiddleButton needs the right
    // button held too without it. Lock keys give the toggle value 1 instead of kDown, and code 65
    // has no mapping, so it stays 0.
    const Case cases[] = {
        {kVKLeftButton, kLeft, 0, kDown, kDown},
        {kVKLeftButton, kRight, 0, 0, 0},
        {kVKRightButton, kRight, 0, kDown, kDown},
        {kVKMiddleButton, kMiddle, 0, 0, kDown},
        {kVKMiddleButton, kMiddle | kRight, 0, kDown, kDown},
        {kVKShift, 0, KMOD_RSHIFT, kDown, kDown},
        {kVKControl, 0, KMOD_LCTRL, kDown, kDown},
        {kVKControl, 0, KMOD_SHIFT, 0, 0},
        {kVKAlt, 0, KMOD_LGUI, kDown, 0}, // Command
        {kVKAlt, 0, KMOD_RALT, 0, kDown}, // Option
        {kVKCapsLock, 0, KMOD_CAPS, 1, 1},
        {kVKCapsLock, 0, 0, 0, 0},
        {kVKNumLock, 0, KMOD_NUM, 1, 1},
        {65, kLeft, KMOD_SHIFT, 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(KeyStateFrom(c.code, c.buttons, c.modifiers, false), c.keyState)
            << c.code << " " << c.modifiers;
        EXPECT_EQ(KeyStateFrom(c.code, c.buttons, c.modifiers, true), c.asyncKeyState)
            << c.code << " " << c.modifiers;
    }
    EXPECT_EQ(GetKeyState(kVKShift), 0); // nothing pressed without a window
}

TEST(WindowsShims, SocketErrorsUseTheWinsockNumbering)
{
    // Winsock numbers are 10000 plus the BSD errno, which often differs from Linux's. EAGAIN is 11
    // on Linux but 35 on BSD, giving 10035, while EDEADLK is 35 on Linux and 11 on BSD, giving
    // 10011. Adding 10000 to the Linux value would swap the two.
    const std::pair<int, int> cases[] = {
        {0, 0},
        {EINTR, 10004},
        {EAGAIN, 10035},
        {EWOULDBLOCK, 10035},
        {EDEADLK, 10011},
        {EINPROGRESS, 10036},
        {EALREADY, 10037},
        {ENOTSOCK, 10038},
        {EADDRINUSE, 10048},
        {ECONNRESET, 10054},
        {ENOTCONN, 10057},
        {ETIMEDOUT, 10060},
        {ECONNREFUSED, 10061},
        {EHOSTUNREACH, 10065},
        {ENOMEDIUM, ENOMEDIUM}, // nothing like it on BSD
    };
    for (auto [linuxErrno, expected] : cases)
    {
        // Set directly before the call, since other library calls in between could change errno.
        errno = linuxErrno;
        EXPECT_EQ(WSAGetLastError(), expected) << linuxErrno;
    }
}

TEST(WindowsShims, StricmpComparesWithoutCase)
{
    struct Case
    {
        const char* a;
        const char* b;
        int expected;
    };
    // Results are exactly -1, 0 or 1, and a longer text follows its own prefix. The byte E9 sorts
    // before "a" because it compares as a signed value, -23 against 97.
    for (Case c : {Case{"Show-FPS", "show-fps", 0}, Case{"abc", "ABD", -1}, Case{"abcd", "ABC", 1},
                   Case{"", "", 0}, Case{"\xE9", "a", -1}})
        EXPECT_EQ(stricmp(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(WindowsShims, InterlockedCountersAreAtomic)
{
    volatile int32 counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                // Each round adds 2 and takes 1 away, so four threads of 10000 rounds leave 40000.
                // A lost update would change the total.
                for (int i = 0; i < 10000; ++i)
                {
                    InterlockedIncrement(&counter);
                    InterlockedIncrement(&counter);
                    InterlockedDecrement(&counter);
                }
            });
    for (auto& thread : threads)
        thread.join();
    // Both functions return the new value, not the old one. The threads are joined first, as they
    // hold a reference to the counter.
    EXPECT_EQ(InterlockedIncrement(&counter), 40001);
    EXPECT_EQ(InterlockedDecrement(&counter), 40000);
}

TEST(MacTools, FcvtGivesExactDigitsAndThePointsPosition)
{
    struct Case
    {
        double value;
        int digits;
        const char* expected;
        int decimalPoint;
        int sign;
    };
    // The result has no point, sign or leading zeros; the position and sign come back separately.
    // 0.00123 gives "123" at -2, since two zeros follow the point before the first digit. 1.999
    // rounds to 2.00, so "200" at 1. 0.001 rounds to 0.00 at two digits and leaves an empty text.
    const Case cases[] = {
        {0.5, 3, "500", 0, 0},
        {0.1, 24, "100000000000000005551115", 0, 0},
        {0.00123, 5, "123", -2, 0},
        {-3.0, 2, "300", 1, 1},
        {1.999, 2, "200", 1, 0},
        {12345.0, 0, "12345", 5, 0},
        {1e20, 1, "1000000000000000000000", 21, 0},
        {0.0, 3, "", 0, 0},
        {0.001, 2, "", 0, 0},
    };
    for (const Case& c : cases)
    {
        // No case expects 99, so an output that was not written would show.
        int decimalPoint = 99, sign = 99;
        EXPECT_STREQ(MacTools::fcvt(c.value, c.digits, &decimalPoint, &sign), c.expected) << c.value;
        EXPECT_EQ(decimalPoint, c.decimalPoint) << c.value;
        EXPECT_EQ(sign, c.sign) << c.value;
    }
    int decimalPoint, sign;
    // The double nearest 0.1 has exactly 55 decimals; nine zeros fill up the 64 asked for.
    std::string tenth = MacTools::fcvt(0.1, 64, &decimalPoint, &sign);
    EXPECT_EQ(tenth, "1000000000000000055511151231257827021181583404541015625000000000");
    // The largest double has 309 digits before the point, so the result needs 373 characters plus
    // the terminator.
    EXPECT_EQ(std::string(MacTools::fcvt(1.7976931348623157e308, 64, &decimalPoint, &sign)).size(),
              309u + 64u);
}

TEST(MacTools, SleepAlwaysYieldsAndKeepsItsMilliseconds)
{
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    MacTools::Sleep(0);
    // The upper bound is loose because the scheduler may delay the thread; the lower bound for 25
    // ms below is strict.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100));
    start = Clock::now();
    MacTools::Sleep(25);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(25));
}

TEST(MacTools, WindowsMessagesBecomePrivateEventsUnlessSDLHasThem)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    for (uint32 dropped : {0x200u, 0x201u, 0x202u, 0x204u, 0x205u, 0x20Au, 0x100u, 0x101u, 0x1Cu})
        EXPECT_EQ(MacTools::PostWindowsEvent(dropped, 1, 2), 0) << dropped;
    // The event type stays 0 until a message is accepted, so this check has to come before the
    // first successful post.
    EXPECT_EQ(MacTools::PrivateEventType(), 0u); // nothing posted yet

    EXPECT_EQ(MacTools::PostWindowsEvent(0x10, 7, -8), 1);
    uint32 type = MacTools::PrivateEventType();
    ASSERT_NE(type, 0u);
    SDL_Event event;
    ASSERT_EQ(SDL_PeepEvents(&event, 1, SDL_GETEVENT, type, type), 1);
    // The message number travels in code and its two parameters in the data pointers; -8 must keep
    // its sign on the way.
    EXPECT_EQ(event.user.code, 0x10);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(event.user.data1), 7u);
    EXPECT_EQ(reinterpret_cast<intptr_t>(event.user.data2), -8);
    // Looking through the whole event range shows that the dropped messages left nothing in the
    // queue either.
    EXPECT_EQ(SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
    SDL_Quit();
}

TEST(MacTools, ActiveLanguageIsTheFirstPreferredOneTheGameHas)
{
    struct Case
    {
        const char* language;
        const char* lang;
        const char* expected;
    };
    // LANGUAGE is a colon-separated list in order of preference and goes before LANG. With
    // "pt_BR:fr:de" the first entry has no match, so French wins although LANG says English.
    // English also serves when no entry matches.
    const Case cases[] = {
        {"", "de_DE.UTF-8", "German"}, {"pt_BR:fr:de", "en_US.UTF-8", "French"},
        {"ja", "", "Japanese"},        {"", "C", "English"},
        {"nl:sv", "", "English"},
    };
    ScopedEnvironment environment;
    // Both variables outrank LANG, so values from the machine running the test would spoil the
    // table.
    environment.Set("LC_ALL", nullptr);
    environment.Set("LC_MESSAGES", nullptr);
    for (const Case& c : cases)
    {
        environment.Set("LANGUAGE", c.language);
        environment.Set("LANG", c.lang);
        EXPECT_STREQ(QRT_GetActiveLanguage(), c.expected) << c.language << " " << c.lang;
    }
}

TEST(MacGlobals, TheSystemLockNeverGoesBelowFree)
{
    // One unlock too many must not count. If it took the count to -1, two locks and one unlock
    // would end at 0 and the check for a held lock would fail.
    MacGlobals::UnlockSystem();
    EXPECT_FALSE(MacGlobals::IsSystemLocked());
    MacGlobals::LockSystem();
    MacGlobals::LockSystem();
    MacGlobals::UnlockSystem();
    EXPECT_TRUE(MacGlobals::IsSystemLocked());
    MacGlobals::UnlockSystem();
    EXPECT_FALSE(MacGlobals::IsSystemLocked());
}
