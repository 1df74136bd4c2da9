// Arbitrary text parsed as a command file with the built-in commands. The
// process works inside a temporary folder and inputs holding a path separator
// are passed over, so includes reach only the input itself (included again
// and again) or files that are missing. A parse that succeeds says so.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMRes/Parser/cCommandParser.h"
#include "VQMRes/Parser/cFileParser.h"
#include "VQMRes/Parser/cParseError.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzInsideFolder.h"
#include "fuzz/cFuzzTempFolder.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace fuzz_cmdfiles
{
namespace
{
// The built-in commands under tighter bounds: a file that reaches them only
// makes an input slow, never reaches new code.
class cFuzzCommandParser : public nKZRes::cCommandParser
{
public:
    cFuzzCommandParser() { SetParseLimits({20000, 4 * 1024 * 1024}); }
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    if (std::memchr(data, '/', size) || std::memchr(data, '\\', size))
        return 0;
    static const cFuzzTempFolder sFolder;
    sFolder.Write("in.txt", data, size);
    const cFuzzInsideFolder inside(sFolder.Path());
    cJXAutoRefCount<nKZRes::cFileParser> files(new nKZRes::cFileParser);
    files->SetParser(cJXAutoRefCount<cFuzzCommandParser>(new cFuzzCommandParser));
    files->AddInputFilePath("in.txt", nKZRes::cIFileParser::kRequired);
    const bool parsed = files->ParseFiles();
    const std::string result = files->ErrorString().ToChar();
    FuzzRequire(!result.empty() && parsed == (result.rfind("Successfully parsed ", 0) == 0));
    return 0;
}
} // namespace fuzz_cmdfiles

QM_FUZZ_ENTRY(cmdfiles)
