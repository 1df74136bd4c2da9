/*
 * Loads Lua chunks from memory, files and script functions, and accepts source text only. Each
 * source has a small reader that hands out blocks, and all of them go through LoadReader, which
 * wraps the reader in one that looks at the first byte. A load leaves one value on the stack, the
 * compiled function or an error message, next to its status. The script functions at the end of
 * the chain turn that into Lua results and replace those of the base library.
 */
#include "HBFrame/Script/HBLua5/HBLua5Loading.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <lua.hpp>

namespace nHBLua5Loading
{
namespace
{
// Passes the blocks of another reader on, unless the first byte announces a
// precompiled chunk: then it ends the chunk at once and notes the refusal.
struct cTextOnlyReader
{
    tHBLua5Reader mReader;
    void* mData;
    // Stays true until a block with content has come. Lua itself tells the two kinds of chunk
    // apart by the first byte, so later blocks need no check.
    bool mFirstBlock = true;
    bool mRefused = false;
};

const char* ReadTextOnly(lua_State* L, void* data, size_t* size)
{
    auto* guard = static_cast<cTextOnlyReader*>(data);
    const char* block = guard->mReader(L, guard->mData, size);
    if (guard->mFirstBlock && block && *size > 0)
    {
        guard->mFirstBlock = false;
        if (block[0] == LUA_SIGNATURE[0])
        {
            guard->mRefused = true;
            *size = 0;
            return nullptr;
        }
    }
    return block;
}

// A text in memory that is given out as one block.
struct cBufferReader
{
    const char* mText;
    size_t mLength;
};

const char* ReadBuffer(lua_State*, void* data, size_t* size)
{
    auto* buffer = static_cast<cBufferReader*>(data);
    *size = buffer->mLength;
    // The length doubles as the "already read" mark: the next call finds 0 and ends the chunk.
    buffer->mLength = 0;
    return *size > 0 ? buffer->mText : nullptr;
}

struct cFileReader
{
    FILE* mFile;
    // The skipped '#' line still counts, so that line numbers stay right.
    bool mExtraLine;
    char mBuffer[BUFSIZ];
};

const char* ReadFile(lua_State*, void* data, size_t* size)
{
    auto* file = static_cast<cFileReader*>(data);
    // Sent as a block of its own before any file content, in place of the newline that was skipped
    // with the comment.
    if (file->mExtraLine)
    {
        file->mExtraLine = false;
        *size = 1;
        return "\n";
    }
    *size = feof(file->mFile) ? 0 : fread(file->mBuffer, 1, sizeof file->mBuffer, file->mFile);
    return *size > 0 ? file->mBuffer : nullptr;
}

// The chunk name at nameIndex without its leading '@' or '='.
int FileError(lua_State* L, const char* what, int nameIndex, int error)
{
    const char* name = lua_tostring(L, nameIndex) + 1;
    lua_pushfstring(L, "cannot %s %s: %s", what, name, std::strerror(error));
    // The name is removed only after the message has been built from it. The message ends up in
    // its place.
    lua_remove(L, nameIndex);
    return LUA_ERRFILE;
}

void SkipCommentLine(cFileReader& reader)
{
    const int first = getc(reader.mFile);
    if (first == '#')
    {
        reader.mExtraLine = true;
        int c = 0;
        while ((c = getc(reader.mFile)) != EOF && c != '\n')
        {
        }
    }
    else if (first != EOF)
        ungetc(first, reader.mFile);
}

// The base library's functions, over the loaders above.
int LoadResult(lua_State* L, int status)
{
    if (status == 0)
        return 1;
    lua_pushnil(L);
    // Moves nil below the message, giving scripts the usual pair of nil and message.
    lua_insert(L, -2);
    return 2;
}

int LoadStringFunction(lua_State* L)
{
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    // Without a name the text itself names the chunk. The length is passed along, so zero bytes
    // inside the text do not cut it short.
    const char* chunkName = luaL_optstring(L, 2, text);
    return LoadResult(L, LoadBuffer(L, text, length, chunkName));
}

int LoadFileFunction(lua_State* L)
{
    const char* path = luaL_optstring(L, 1, nullptr);
    return LoadResult(L, LoadFile(L, path));
}

int DoFileFunction(lua_State* L)
{
    const char* path = luaL_optstring(L, 1, nullptr);
    // Counted before loading, so everything above it after the call is a result: with one argument
    // and two results the top is 3 and 2 is returned.
    const int base = lua_gettop(L);
    if (LoadFile(L, path) != 0)
        return lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - base;
}

// The reader of "load": calls the function at index 1 for each block and
// keeps the block alive in the reserved slot 3.
const char* ReadFromFunction(lua_State* L, void*, size_t* size)
{
    luaL_checkstack(L, 2, "too many nested functions");
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    // Either nil or an empty string from the function ends the chunk.
    if (lua_isnil(L, -1))
    {
        lua_pop(L, 1);
        *size = 0;
        return nullptr;
    }
    if (!lua_isstring(L, -1))
        luaL_error(L, "reader function must return a string");
    // The previous block is let go only now, when Lua has finished with it and asks for more.
    lua_replace(L, 3);
    return lua_tolstring(L, 3, size);
}

int LoadFunction(lua_State* L)
{
    const char* chunkName = luaL_optstring(L, 2, "=(load)");
    luaL_checktype(L, 1, LUA_TFUNCTION);
    // Drops extra arguments and pads with nil, so that slot 3 exists for the reader.
    lua_settop(L, 3);
    return LoadResult(L, LoadReader(L, &ReadFromFunction, nullptr, chunkName));
}

void SetGlobalFunction(lua_State* L, const char* name, lua_CFunction function)
{
    lua_pushstring(L, name);
    lua_pushcfunction(L, function);
    lua_rawset(L, LUA_GLOBALSINDEX);
}
} // namespace

int LoadReader(lua_State* L, tHBLua5Reader reader, void* data, const char* chunkName)
{
    cTextOnlyReader guard{reader, data};
    const int status = lua_load(L, &ReadTextOnly, &guard, chunkName);
    if (!guard.mRefused)
        return status;
    // Ending the chunk early still made lua_load push one value, a function or a message. It gives
    // way to the refusal.
    lua_pop(L, 1);
    lua_pushfstring(L, "%s: precompiled chunks are not accepted", chunkName ? chunkName : "?");
    return LUA_ERRSYNTAX;
}

int LoadBuffer(lua_State* L, const char* text, size_t length, const char* chunkName)
{
    // A null text counts as empty, and an empty chunk compiles to a function that does nothing.
    cBufferReader buffer{text, text ? length : 0};
    return LoadReader(L, &ReadBuffer, &buffer, chunkName);
}

int LoadFile(lua_State* L, const char* path)
{
    // The chunk name stays at this index while loading, below whatever the load pushes. Every way
    // out replaces or removes it.
    const int nameIndex = lua_gettop(L) + 1;
    cFileReader reader{};
    if (path)
    {
        lua_pushfstring(L, "@%s", path);
        reader.mFile = std::fopen(path, "r");
        if (!reader.mFile)
            return FileError(L, "open", nameIndex, errno);
    }
    else
    {
        lua_pushliteral(L, "=stdin");
        reader.mFile = stdin;
    }
    SkipCommentLine(reader);
    const int status = LoadReader(L, &ReadFile, &reader, lua_tostring(L, nameIndex));
    // Taken before fclose, which may change errno.
    const int readError = std::ferror(reader.mFile) ? errno : 0;
    if (path)
        std::fclose(reader.mFile);
    if (readError)
    {
        // A read error outranks the load status, since a cut-off file may still have compiled.
        // Whatever was loaded is dropped.
        lua_settop(L, nameIndex);
        return FileError(L, "read", nameIndex, readError);
    }
    lua_remove(L, nameIndex);
    return status;
}

// Has to run after the base library is opened, which would otherwise put its own functions back
// under these names.
void ReplaceBaseLoaders(lua_State* L)
{
    SetGlobalFunction(L, "loadstring", &LoadStringFunction);
    SetGlobalFunction(L, "loadfile", &LoadFileFunction);
    SetGlobalFunction(L, "dofile", &DoFileFunction);
    SetGlobalFunction(L, "load", &LoadFunction);
}
} // namespace nHBLua5Loading
