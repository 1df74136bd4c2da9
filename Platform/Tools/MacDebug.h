#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Console lines and alert boxes.
namespace MacDebug
{
constexpr uint32 kMessageSize = 1024;
constexpr int16 kAlertContinue = 0;
constexpr int16 kAlertIgnore = 2;

// Formats into 1024 bytes and writes the text to the console log.
void MessageToConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes the text to the console and, on the main thread with a display,
// asks Quit, Ignore or Continue. Quit ends the process; Ignore answers 2;
// anything else (and no display) answers 0. Off the main thread it only
// writes a line and answers 2.
int16 MessageToAlert(const char* format, ...) __attribute__((format(printf, 1, 2)));
} // namespace MacDebug

// Writes the UTF-8 text to the system log (standard error here).
void MacLogToConsole(const char* text);
