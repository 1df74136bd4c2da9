// A key table read from arbitrary bytes: the table grows only with keys that
// arrived in full, and one read without error writes back the bytes it took.
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMRes/Exemplars/cKZResKeyTable.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <cstring>

namespace fuzz_keytable
{
int TestOneInput(const uint8_t* data, size_t size)
{
    cJXAutoRefCount<cKZResKeyTable> table(new cKZResKeyTable);
    cJXMemIStream in(data, size);
    const bool read = table->Read(in);
    FuzzRequire(size < 4 || uint64(table->Size()) * 12 <= size - 4);
    if (!read)
        return 0;
    cJXMemOStream out;
    FuzzRequire(table->Write(out));
    const auto& written = out.GetBytes();
    FuzzRequire(written.size() == in.GetPosition() && std::memcmp(written.data(), data, written.size()) == 0);
    return 0;
}
} // namespace fuzz_keytable

QM_FUZZ_ENTRY(keytable)
