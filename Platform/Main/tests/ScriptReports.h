#pragma once
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Region/GameDataTutorialRegion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

// The script where the game looks for test scripts, in the run folder's
// data folder.
inline bool WriteTestScript(const std::filesystem::path& runFolder, const std::string& name,
                            const std::string& text)
{
    const std::filesystem::path folder = runFolder / GameDataFolder::kFolderName / "Scripts" / "TestScripts";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::ofstream file(folder / name, std::ios::binary);
    file << text;
    return bool(file);
}

// A test script reports what it sees on the game's output, a line each:
// its word, a name and the values it saw, separated by blanks. The values
// of the first report of that name; empty when there is none.
inline std::vector<std::string> ReportedValues(const std::string& output, const std::string& word,
                                               const std::string& name)
{
    const std::string start = word + " " + name + " ";
    const size_t at = output.find(start);
    if (at == std::string::npos)
        return {};
    std::istringstream line(output.substr(at + start.size(), output.find('\n', at) - at - start.size()));
    std::vector<std::string> values;
    for (std::string value; line >> value;)
        values.push_back(value);
    return values;
}

// Each of those reports was made, and every value it gave (the statuses
// of the game's calls it reported) is 0.
inline void ExpectReportedStatusesZero(const std::string& output, const std::string& word,
                                       std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        const std::vector<std::string> values = ReportedValues(output, word, name);
        EXPECT_FALSE(values.empty()) << name << "\n" << output;
        for (const std::string& status : values)
            EXPECT_EQ(status, "0") << name << "\n" << output;
    }
}

// A test tells its script that it has what the script waits for (a
// screenshot, a saved file it has read) by a file of that name in the run
// folder; the script's signalled(name), from ScriptSignals, looks for the
// file. So a script holds its view or its step no longer than its test
// needs.
inline std::filesystem::path ScriptSignalFile(const std::filesystem::path& runFolder, const std::string& name)
{
    return runFolder / ("signal-" + name);
}

inline void SignalTheScript(const std::filesystem::path& runFolder, const std::string& name)
{
    std::ofstream(ScriptSignalFile(runFolder, name)) << name << "\n";
}

inline std::string ScriptSignals(const std::filesystem::path& runFolder)
{
    return "local signalStart = [==[" + ScriptSignalFile(runFolder, "").string() + "]==]\n" + R"(
local function signalled(name)
  local file = io.open(signalStart .. name)
  if file then file:close() end
  return file ~= nil
end
)";
}

// The cities saved under a run folder's home folder, where a city founded
// from the command line saves; the tutorial's city, which the game places in
// the tutorial's region at its first start, is none of them.
inline std::vector<std::filesystem::path> SavedCityFiles(const std::filesystem::path& runFolder)
{
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(runFolder / "home", error))
        if (entry.path().extension() == ".vqm" &&
            entry.path().parent_path().filename() != GameDataFolder::kTutorialRegionName)
            found.push_back(entry.path());
    return found;
}

// A group or kind as the occupant counts take it: hexadecimal, upper case,
// after "0x".
inline std::string OccupantKindText(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", unsigned(value));
    return text;
}

// The start of a test script: it waits for the game's script functions and
// gives report(name, ...), which prints the word, the name and the values a
// line; count(...), the game's occupant count; wait(frames); and
// centre(cell), the middle of a cell in metres.
inline std::string ScriptWithReports(const std::string& word)
{
    return R"(while not (vqmgame and vqmgame.budget) do coroutine.yield() end
local function report(name, ...)
  local words = {}
  for i = 1, select("#", ...) do words[i] = tostring(select(i, ...)) end
  print(")" +
           word + R"( " .. name .. " " .. table.concat(words, " "))
  io.stdout:flush()
end
local function count(...)
  local status, found = vqmapp.GetOccupantCount(...)
  return found
end
local function wait(frames) for i = 1, frames do coroutine.yield() end end
local function centre(cell) return cell * 16 + 8 end
)";
}

// Script functions that find aircraft through the occupant counts, after
// ScriptWithReports: inBox(group, lo, hi), how many of the group are in the
// box; all(group), how many are in and well around the city, up high; and
// locate(group), the middle of the box of the group's one aircraft, found by
// halving a box that holds it on each axis, first from above and then from
// below (nil when there is none).
inline std::string ScriptAircraftLocator()
{
    return R"(local function inBox(group, lo, hi)
  return count("Aircraft", group, string.format("BBox:%d %d %d %d %d %d", lo[1], lo[2], lo[3],
    hi[1], hi[2], hi[3])) or 0
end
local function edge(group, lo, hi, axis, low)
  local a, b = lo[axis], hi[axis]
  while b - a > 1 do
    local mid = math.floor((a + b) / 2)
    local l, h = {lo[1], lo[2], lo[3]}, {hi[1], hi[2], hi[3]}
    if low then l[axis], h[axis] = a, mid else l[axis], h[axis] = mid, b end
    if inBox(group, l, h) > 0 then
      if low then b = mid else a = mid end
    else
      if low then a = mid else b = mid end
    end
  end
  return low and a or b
end
local everywhere = {{-1500, -500, -1500}, {3500, 4000, 3500}}
local function all(group) return inBox(group, everywhere[1], everywhere[2]) end
local function locate(group)
  local lo, hi = {everywhere[1][1], everywhere[1][2], everywhere[1][3]},
    {everywhere[2][1], everywhere[2][2], everywhere[2][3]}
  if inBox(group, lo, hi) == 0 then return nil end
  for axis = 1, 3 do
    local a, b = edge(group, lo, hi, axis, true), edge(group, lo, hi, axis, false)
    lo[axis], hi[axis] = a, b
  end
  return (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2, (lo[3] + hi[3]) / 2
end
)";
}
