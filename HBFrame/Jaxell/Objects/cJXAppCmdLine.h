#pragma once

class cIHBCmdLine;
class cIHBString;

// The application's chance to adjust the command line before the framework
// reads it. This platform's command line needs no adjusting.
class cJXAppCmdLine
{
public:
    static void FixCommandLine(cIHBCmdLine&, const cIHBString*) {}
};
