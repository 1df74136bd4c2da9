/*
 * Stands in for the OpenGL entry points so that tests can check which calls were made.
 * RecordingTable points each function in MAC_GL_FUNCTIONS at its own Recorder instantiation, and
 * these all append to the one log behind RecordedCalls, which CallsNamed filters.
 */
#pragma once
#include "Platform/ZTK/MacGL.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// A GL table that records every call by name with its arguments as
// numbers, so state mirroring can be tested without a context.
struct RecordedCall
{
    std::string name;
    std::vector<double> arguments;
};

inline std::vector<RecordedCall>& RecordedCalls()
{
    static std::vector<RecordedCall> calls;
    return calls;
}

// A string literal cannot be a template argument itself, so its characters are copied into this
// type, which can; each GL name then gets a separate Recorder.
template <size_t N> struct CallName
{
    constexpr CallName(const char (&text)[N]) { std::copy_n(text, N, value); }
    char value[N];
};

template <typename T> double AsNumber(T value)
{
    if constexpr (std::is_pointer_v<T>)
        return double(reinterpret_cast<uintptr_t>(value));
    else
        return double(value);
}

template <CallName Name, typename Function> struct Recorder;
template <CallName Name, typename Result, typename... Arguments>
struct Recorder<Name, Result (*)(Arguments...)>
{
    static Result Call(Arguments... arguments)
    {
        RecordedCalls().push_back({Name.value, {AsNumber(arguments)...}});
        // Functions with a result answer zero, so a mapped pointer, for example, comes back null.
        if constexpr (!std::is_void_v<Result>)
            return Result{};
    }
};

inline void GenerateNames(GLsizei count, GLuint* names)
{
    // Counts on across calls, so names are nonzero and a buffer and a texture get different ones.
    static GLuint next = 100;
    RecordedCalls().push_back({"GenNames", {double(count)}});
    for (GLsizei i = 0; i < count; ++i)
        names[i] = next++;
}

inline MacGLTable RecordingTable()
{
    MacGLTable table;
#define RECORD_GL(result, name, parameters) table.name = &Recorder<#name, decltype(table.name)>::Call;
    MAC_GL_FUNCTIONS(RECORD_GL)
#undef RECORD_GL
    table.GenBuffers = &GenerateNames;
    // Comes after the macro, which would otherwise overwrite it; the general recorder logs the
    // call but writes no names.
    table.GenTextures = &GenerateNames;
    return table;
}

// The recorded calls of one name.
inline std::vector<RecordedCall> CallsNamed(const std::string& name)
{
    std::vector<RecordedCall> found;
    for (const RecordedCall& call : RecordedCalls())
        if (call.name == name)
            found.push_back(call);
    return found;
}
