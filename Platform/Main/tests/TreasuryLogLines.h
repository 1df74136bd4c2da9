#pragma once
#include "Platform/Main/tests/GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The months the game's treasury logs as it books them, one line each:
// "Treasury 2001-03: residents 40, residential tax 27, commercial tax 45,
// industrial tax 15, other income 0, expenses 100, funds 99740".
namespace TreasuryLogLines
{
struct tMonth
{
    std::string date;
    long long residents = 0, residential = 0, commercial = 0, industrial = 0, other = 0, expenses = 0,
              funds = 0;
    long long Taxes() const { return residential + commercial + industrial; }
};

inline std::vector<tMonth> Months(const std::string& output)
{
    std::vector<tMonth> months;
    constexpr const char* kWord = "Treasury ";
    for (size_t at = output.find(kWord); at != std::string::npos; at = output.find(kWord, at + 1))
    {
        tMonth month;
        char date[16] = {};
        if (std::sscanf(output.c_str() + at,
                        "Treasury %15[0-9-]: residents %lld, residential tax %lld, commercial tax %lld, "
                        "industrial tax %lld, other income %lld, expenses %lld, funds %lld",
                        date, &month.residents, &month.residential, &month.commercial, &month.industrial,
                        &month.other, &month.expenses, &month.funds) == 8)
        {
            month.date = date;
            months.push_back(month);
        }
    }
    return months;
}

// Reads the game's output until it has logged that many months or the
// time is up; true when it has.
inline bool ReadMonths(cGameProcess& game, size_t count, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (Months(game.Output()).size() < count)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Text the game never writes: the call reads a second's output.
        game.ReadUntil("\x01", std::chrono::seconds(1));
    }
    return true;
}

// The town's money over its logged months, printed for whoever tunes the
// economy: at the last month it earns between a twentieth of a Crendal and
// two Crendals a resident, and its funds never reach four times the start.
inline void ExpectATownsScale(const std::vector<tMonth>& months, long long startingFunds)
{
    ASSERT_FALSE(months.empty());
    for (const tMonth& month : months)
    {
        std::printf(
            "%s: residents %lld, taxes residential %lld commercial %lld industrial %lld, other income "
            "%lld, expenses %lld, funds %lld\n",
            month.date.c_str(), month.residents, month.residential, month.commercial, month.industrial,
            month.other, month.expenses, month.funds);
        EXPECT_LT(month.funds, 4 * startingFunds) << month.date;
    }
    const tMonth& last = months.back();
    ASSERT_GT(last.residents, 0) << "nobody lives in the town";
    const double perResident = double(last.Taxes() + last.other) / double(last.residents);
    EXPECT_GE(perResident, 0.05) << last.date;
    EXPECT_LE(perResident, 2.0) << last.date;
}
} // namespace TreasuryLogLines
