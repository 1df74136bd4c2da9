#include "HBFrame/Script/HBLua5/HBLua5CompatWithLua4.h"

// The Lua 4 global names. Each library is indexed directly, so the script
// stops with an error when one it needs was not opened. Names whose
// function the interpreter does not offer (running programs, exiting, and
// file removal outside developer sessions) stay nil.
const char* const nsHBLua5CompatWithLua4::kHBLua5CompatWithLua4ScriptString = R"LUA(
local table, debug, math, string, io, os = table, debug, math, string, io, os

-- Running text and files: a compile error is printed and gives nothing, a
-- run error is printed and gives nil, success gives the first result or true.
function do_(chunk, message)
  if not chunk then
    print(message)
    return
  end
  local ok, result = pcall(chunk)
  if not ok then
    print(result)
    return nil
  end
  return result or true
end

function dostring(text) return do_(loadstring(text)) end
function dofile(path) return do_(loadfile(path)) end

-- Tables.
foreach = table.foreach
foreachi = table.foreachi
getn = table.getn
tinsert = table.insert
tremove = table.remove
sort = table.sort

-- Debugging.
getinfo = debug.getinfo
getlocal = debug.getlocal
setlocal = debug.setlocal
function setcallhook() error("`setcallhook' is deprecated") end
function setlinehook() error("`setlinehook' is deprecated") end

-- Mathematics; the trigonometric functions work in degrees.
abs = math.abs
ceil = math.ceil
deg = math.deg
exp = math.exp
floor = math.floor
frexp = math.frexp
ldexp = math.ldexp
log = math.log
log10 = math.log10
max = math.max
min = math.min
mod = math.mod or math.fmod
rad = math.rad
random = math.random
randomseed = math.randomseed
sqrt = math.sqrt
PI = math.pi

local radians_per_degree = math.pi / 180
function sin(degrees) return math.sin(degrees * radians_per_degree) end
function cos(degrees) return math.cos(degrees * radians_per_degree) end
function tan(degrees) return math.tan(degrees * radians_per_degree) end
function asin(x) return math.asin(x) / radians_per_degree end
function acos(x) return math.acos(x) / radians_per_degree end
function atan(x) return math.atan(x) / radians_per_degree end
function atan2(y, x) return math.atan2(y, x) / radians_per_degree end

-- Strings.
strbyte = string.byte
strchar = string.char
strfind = string.find
format = string.format
gsub = string.gsub
strlen = string.len
strlower = string.lower
strrep = string.rep
strsub = string.sub
strupper = string.upper

-- The operating system.
clock = os.clock
date = os.date
difftime = os.difftime
execute = os.execute
exit = os.exit
getenv = os.getenv
remove = os.remove
rename = os.rename
setlocale = os.setlocale
time = os.time
tmpname = os.tmpname

-- Globals by name.
function getglobal(name) return _G[name] end
function setglobal(name, value) _G[name] = value end

-- Files: the current input and output files and the functions on them.
_STDIN = io.stdin
_STDERR = io.stderr
_STDOUT = io.stdout
_INPUT = io.stdin
_OUTPUT = io.stdout
seek = io.stdin.seek
tmpfile = io.tmpfile
closefile = io.close
openfile = io.open

function flush(file)
  if file then return file:flush() end
  return _OUTPUT:flush()
end

function readfrom(name)
  if name == nil then
    local ok, message = io.close(_INPUT)
    _INPUT = io.stdin
    return ok, message
  end
  local file, message = io.open(name, "r")
  _INPUT = file or _INPUT
  return file, message
end

local function set_output(name, mode)
  local file, message = io.open(name, mode)
  _OUTPUT = file or _OUTPUT
  return file, message
end

function writeto(name)
  if name == nil then
    local ok, message = io.close(_OUTPUT)
    _OUTPUT = io.stdout
    return ok, message
  end
  return set_output(name, "w")
end

function appendto(name) return set_output(name, "a") end

function read(...)
  local first = ...
  if io.type(first) == "file" then return first:read(select(2, ...)) end
  return _INPUT:read(...)
end

function write(...)
  local first = ...
  if io.type(first) == "file" then return first:write(select(2, ...)) end
  return _OUTPUT:write(...)
end
)LUA";
