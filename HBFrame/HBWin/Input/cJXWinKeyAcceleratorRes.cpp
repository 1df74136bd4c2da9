/*
 * Turns a text record of key bindings into a map from key code to message, then copies that map
 * into an accelerator table. SerialRead cuts the record into lines a byte at a time and hands each
 * to ReadLine, which stores the parsed binding, drops the line or has it logged. RegisterResources
 * passes on what the map holds at that moment, so the record has to be read first.
 */
#include "HBFrame/HBWin/Input/cJXWinKeyAcceleratorRes.h"

#include "HBFrame/HBWin/Input/JXKeyAcceleratorText.h"
#include "HBFrame/HBWin/Input/cIHBWinKeyAccelerator.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "HBFrame/Tools/HBLog/HBLogLevels.h"
#include "HBFrame/Tools/HBLog/cIService.h"

#include <string>

namespace
{
using LogServicePtr =
    cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

// Enough of a line to find it again, however long it is.
constexpr int kLoggedLineLength = 80;
} // namespace

bool cJXWinKeyAcceleratorRes::RegisterResources(cIHBWinKeyAccelerator* table)
{
    if (!table)
        return false;
    // With no bindings read, nothing is registered and the call still succeeds.
    for (const auto& [key, message] : mBindings)
        table->RegisterAccelerator(key, message);
    return true;
}

bool cJXWinKeyAcceleratorRes::SerialRead(cIHBPersistDBSerialRecord& record)
{
    // A carriage return or line feed ends a line that has something in it,
    // so empty lines and CR LF pairs make no lines.
    std::string line;
    uint8 byte = 0;
    // GetFieldVoid returning false ends the loop, whatever the cause.
    while (record.GetFieldVoid(&byte, 1))
    {
        if (byte != '\r' && byte != '\n')
            line.push_back(char(byte));
        else if (!line.empty())
        {
            ReadLine(line);
            line.clear();
        }
    }
    // The last line may end with the data instead of a line break, so the rest is parsed too.
    if (!line.empty())
        ReadLine(line);
    return true;
}

void cJXWinKeyAcceleratorRes::ReadLine(std::string_view line)
{
    uint32 key = 0;
    cHBMessage message;
    switch (nJXKeyAcceleratorText::ParseLine(line, key, message))
    {
    case nJXKeyAcceleratorText::tLine::Bound:
        // try_emplace leaves an entry that is already there unchanged.
        mBindings.try_emplace(key, message);
        break;
    case nJXKeyAcceleratorText::tLine::KeyOutOfRange:
        LogKeyOutOfRange(line);
        break;
    case nJXKeyAcceleratorText::tLine::Skipped:
        break;
    }
}

void cJXWinKeyAcceleratorRes::LogKeyOutOfRange(std::string_view line)
{
    LogServicePtr log;
    if (!log)
        return;
    const cHBPersistResourceKey key = GetKey();
    log->OutputLevel(kLogGroup, nHBLog::kLevelWarnings,
                     "Key accelerators %08X-%08X-%08X: line skipped, its key code is out of range: %.*s\n",
                     key.type, key.group, key.instance, int(std::min<size_t>(line.size(), kLoggedLineLength)),
                     line.data());
}

bool cJXWinKeyAcceleratorRes::SerialWrite(cIHBPersistDBSerialRecord&)
{
    return false;
}

bool cJXWinKeyAcceleratorRes::DebugClassTag(cIHBString& tag)
{
    tag.FromChar("cJXWinKeyAcceleratorRes");
    return true;
}
