#pragma once
#include <chrono>
#include <exception>
#include <functional>
#include <string>
#include <thread>

// Numbers the game's debug listener answers, asked once or until they meet a
// condition.
namespace ListenerCounts
{
using tAsk = std::function<std::string(const std::string&)>;

// The listener's number for the line; -1 when it answers none.
inline long Answer(const tAsk& ask, const std::string& line)
{
    try
    {
        return std::stol(ask(line));
    }
    catch (const std::exception&)
    {
        return -1;
    }
}

// The number once the condition holds of it, or after the timeout.
template <class tCondition>
long CountUntil(const tAsk& ask, const std::string& line, tCondition condition,
                std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    long count = Answer(ask, line);
    while (!condition(count) && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        count = Answer(ask, line);
    }
    return count;
}

inline constexpr const char* kSimulationDay = "GetSimulationDate number";

// Whether a later day comes within the timeout.
inline bool DaysGoOn(const tAsk& ask, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    const long day = Answer(ask, kSimulationDay);
    return CountUntil(
               ask, kSimulationDay, [day](long now) { return now != day; }, timeout) > day;
}

inline constexpr const char* kFramesDrawn = "GetFrameCount";

// Waits until the game has drawn this many frames more than it had, or the
// timeout passed: what was pressed before then has been handled and drawn.
inline void WaitForFrames(const tAsk& ask, long frames,
                          std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    const long drawn = Answer(ask, kFramesDrawn);
    CountUntil(
        ask, kFramesDrawn, [&](long now) { return now >= drawn + frames; }, timeout);
}

// Whether the day stays the same over the time given.
inline bool DaysStandStill(const tAsk& ask, std::chrono::milliseconds over = std::chrono::milliseconds(1500))
{
    const long day = Answer(ask, kSimulationDay);
    std::this_thread::sleep_for(over);
    return Answer(ask, kSimulationDay) == day;
}
} // namespace ListenerCounts
