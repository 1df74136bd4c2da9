#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

#include <set>
#include <string>

class cIHBOStream;

namespace nHBLog
{
class cIOutputBackEnd;

// The log service: lines by group and level, handed to every named output
// back end, which decides by its own thresholds whether to write them.
class cIService : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x09B69C46;
    static constexpr uint32 kServiceID = 0x09B69C4E;

    // Ordered with case; looked up by C text without a copy.
    using NameSet = std::set<std::string, std::less<>>;

    virtual bool AddOutputBackEnd(const char* name, cIOutputBackEnd* backEnd) = 0;
    virtual bool RemoveOutputBackEnd(const char* name) = 0;
    virtual void RemoveAllOutputBackEnds() = 0;
    virtual NameSet OutputBackEndList() const = 0;
    virtual bool AddOutputStream(const char* name, cIHBOStream* stream, bool timestamps,
                                 cIOutputBackEnd** out) = 0;
    virtual bool GetOutputBackEnd(const char* name, cIOutputBackEnd** out) const = 0;
    // Without a back-end name the threshold applies to every back end and
    // to those added later.
    virtual void SetOutputLevel(const char* backEndName, const char* group, int threshold) = 0;
    virtual int FilterLevelFromString(const char* text) const = 0;
    virtual const char* StringFromFilterLevel(int threshold) const = 0;
    virtual int LogLevelFromString(const char* text) const = 0;
    virtual const char* StringFromLogLevel(int threshold) const = 0;
    virtual void DumpOutputLevels(cIHBOStream& stream) const = 0;
    virtual NameSet GroupList() const = 0;
    virtual void Output(const char* group, const char* format, ...) __attribute__((format(printf, 3, 4))) = 0;
    virtual void OutputLevel(const char* group, int level, const char* format, ...)
        __attribute__((format(printf, 4, 5))) = 0;

    ~cIService() override = default;
};
} // namespace nHBLog
