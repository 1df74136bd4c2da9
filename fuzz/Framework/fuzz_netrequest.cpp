// The debug listener's request reader on arbitrary bytes sent by a client.
// The first byte sets how many bytes each read delivers (its low 7 bits
// plus 1) and whether the client then closes or stays silent (its top
// bit); the rest is what the client sends. Whatever it sends, the reading
// ends, meets the end of the input at most once, and gives a command no
// longer than the input; the form decoder does the same for the bytes as a
// body.
#include "HBFrame/Net/JXNetwork/cJXNetCommandGenerator.h"
#include "HBFrame/Net/JXNetwork/tests/cMemoryConnection.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <string_view>

namespace fuzz_netrequest
{
int TestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t chunk = (data[0] & 0x7F) + 1;
    const bool staysOpen = (data[0] & 0x80) != 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    cMemoryConnection connection(bytes, chunk, staysOpen);
    cJXString command;
    auto protocol = cJXNetCommandGenerator::kProtocolUnknown;
    const bool read =
        cJXNetCommandGenerator::ReadCommandInput(connection, cJXNetDeadline(60000), command, protocol);
    FuzzRequire(!read || protocol != cJXNetCommandGenerator::kProtocolUnknown);
    FuzzRequire(command.Strlen() <= bytes.size());
    FuzzRequire(connection.mEndChecks <= 1);

    cJXString body;
    body.FromChar(bytes.data(), static_cast<uint32>(bytes.size()));
    cJXString decoded;
    cJXNetCommandGenerator::DecodeHTTPCommandLine(body, decoded);
    FuzzRequire(decoded.Strlen() <= body.Strlen());
    return 0;
}
} // namespace fuzz_netrequest

QM_FUZZ_ENTRY(netrequest)
