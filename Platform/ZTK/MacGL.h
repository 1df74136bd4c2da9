/*
 * Turns one list of OpenGL functions into a struct of function pointers, and reaches that struct
 * through a single accessor. Each list entry is handed to whatever macro the user passes as X, so
 * the member declarations here and the name lookups in Load cannot drift apart. Callers go through
 * gl(), which returns the shared table, and then call the pointer they need. Load or Use has to
 * put a table in place before the first such call, because the pointers start out null and nothing
 * on the way checks them.
 */
#pragma once
#include <GL/gl.h>
#include <GL/glext.h>

// Every OpenGL entry point the platform layer uses, as (result, name,
// parameters). One list feeds the table, its loader and the tests' recorder.
#define MAC_GL_FUNCTIONS(X)                                                                                  \
    X(void, Enable, (GLenum cap))                                                                            \
    X(void, Disable, (GLenum cap))                                                                           \
    X(GLboolean, IsEnabled, (GLenum cap))                                                                    \
    X(void, GetIntegerv, (GLenum name, GLint * values))                                                      \
    X(void, GetFloatv, (GLenum name, GLfloat * values))                                                      \
    X(void, GetBooleanv, (GLenum name, GLboolean * values))                                                  \
    X(const GLubyte*, GetString, (GLenum name))                                                              \
    X(void, Flush, ())                                                                                       \
    X(void, Finish, ())                                                                                      \
    X(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height))                                     \
    X(void, Scissor, (GLint x, GLint y, GLsizei width, GLsizei height))                                      \
    X(void, PolygonMode, (GLenum face, GLenum mode))                                                         \
    X(void, ShadeModel, (GLenum mode))                                                                       \
    X(void, DepthMask, (GLboolean flag))                                                                     \
    X(void, DepthFunc, (GLenum func))                                                                        \
    X(void, FrontFace, (GLenum mode))                                                                        \
    X(void, CullFace, (GLenum mode))                                                                         \
    X(void, Fogfv, (GLenum name, const GLfloat* values))                                                     \
    X(void, Fogi, (GLenum name, GLint value))                                                                \
    X(void, TexEnvi, (GLenum target, GLenum name, GLint value))                                              \
    X(void, TexEnvf, (GLenum target, GLenum name, GLfloat value))                                            \
    X(void, TexEnvfv, (GLenum target, GLenum name, const GLfloat* values))                                   \
    X(void, LightModelfv, (GLenum name, const GLfloat* values))                                              \
    X(void, ColorMaterial, (GLenum face, GLenum mode))                                                       \
    X(void, Materialfv, (GLenum face, GLenum name, const GLfloat* values))                                   \
    X(void, BlendFunc, (GLenum source, GLenum destination))                                                  \
    X(void, AlphaFunc, (GLenum func, GLclampf reference))                                                    \
    X(void, ActiveTexture, (GLenum unit))                                                                    \
    X(void, ClientActiveTexture, (GLenum unit))                                                              \
    X(void, MatrixMode, (GLenum mode))                                                                       \
    X(void, LoadMatrixf, (const GLfloat* matrix))                                                            \
    X(void, MultMatrixf, (const GLfloat* matrix))                                                            \
    X(void, LoadIdentity, ())                                                                                \
    X(void, PushMatrix, ())                                                                                  \
    X(void, PopMatrix, ())                                                                                   \
    X(void, Ortho, (GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f))                 \
    X(void, TexParameteri, (GLenum target, GLenum name, GLint value))                                        \
    X(void, GenTextures, (GLsizei count, GLuint * names))                                                    \
    X(void, DeleteTextures, (GLsizei count, const GLuint* names))                                            \
    X(void, BindTexture, (GLenum target, GLuint name))                                                       \
    X(void, TexImage2D,                                                                                      \
      (GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,        \
       GLenum format, GLenum type, const void* pixels))                                                      \
    X(void, TexSubImage2D,                                                                                   \
      (GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,           \
       GLenum type, const void* pixels))                                                                     \
    X(void, CompressedTexImage2D,                                                                            \
      (GLenum target, GLint level, GLenum internalFormat, GLsizei width, GLsizei height, GLint border,       \
       GLsizei size, const void* data))                                                                      \
    X(void, CompressedTexSubImage2D,                                                                         \
      (GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,           \
       GLsizei size, const void* data))                                                                      \
    X(void, PixelStorei, (GLenum name, GLint value))                                                         \
    X(void, ReadPixels,                                                                                      \
      (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels))           \
    X(void, DrawPixels, (GLsizei width, GLsizei height, GLenum format, GLenum type, const void* pixels))     \
    X(void, CopyPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum type))                      \
    X(void, ReadBuffer, (GLenum buffer))                                                                     \
    X(void, DrawBuffer, (GLenum buffer))                                                                     \
    X(void, RasterPos3f, (GLfloat x, GLfloat y, GLfloat z))                                                  \
    X(void, WindowPos2i, (GLint x, GLint y))                                                                 \
    X(void, PushAttrib, (GLbitfield mask))                                                                   \
    X(void, PopAttrib, ())                                                                                   \
    X(void, Color4f, (GLfloat r, GLfloat g, GLfloat b, GLfloat a))                                           \
    X(void, ColorMask, (GLboolean r, GLboolean g, GLboolean b, GLboolean a))                                 \
    X(void, StencilMask, (GLuint mask))                                                                      \
    X(void, ClearColor, (GLclampf r, GLclampf g, GLclampf b, GLclampf a))                                    \
    X(void, ClearDepth, (GLclampd depth))                                                                    \
    X(void, ClearStencil, (GLint value))                                                                     \
    X(void, Clear, (GLbitfield mask))                                                                        \
    X(void, EnableClientState, (GLenum array))                                                               \
    X(void, DisableClientState, (GLenum array))                                                              \
    X(void, VertexPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer))                   \
    X(void, ColorPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer))                    \
    X(void, TexCoordPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer))                 \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count))                                           \
    X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices))                    \
    X(void, GenBuffers, (GLsizei count, GLuint * names))                                                     \
    X(void, DeleteBuffers, (GLsizei count, const GLuint* names))                                             \
    X(void, BindBuffer, (GLenum target, GLuint name))                                                        \
    X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage))                    \
    X(void*, MapBuffer, (GLenum target, GLenum access))                                                      \
    X(void*, MapBufferRange, (GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access))         \
    X(void, FlushMappedBufferRange, (GLenum target, GLintptr offset, GLsizeiptr length))                     \
    X(GLboolean, UnmapBuffer, (GLenum target))                                                               \
    X(void, GenFramebuffers, (GLsizei count, GLuint * names))                                                \
    X(void, DeleteFramebuffers, (GLsizei count, const GLuint* names))                                        \
    X(void, BindFramebuffer, (GLenum target, GLuint name))                                                   \
    X(void, GenRenderbuffers, (GLsizei count, GLuint * names))                                               \
    X(void, DeleteRenderbuffers, (GLsizei count, const GLuint* names))                                       \
    X(void, BindRenderbuffer, (GLenum target, GLuint name))                                                  \
    X(void, RenderbufferStorage, (GLenum target, GLenum format, GLsizei width, GLsizei height))              \
    X(void, FramebufferRenderbuffer,                                                                         \
      (GLenum target, GLenum attachment, GLenum renderbufferTarget, GLuint renderbuffer))                    \
    X(void, FramebufferTexture2D,                                                                            \
      (GLenum target, GLenum attachment, GLenum textureTarget, GLuint texture, GLint level))                 \
    X(GLenum, CheckFramebufferStatus, (GLenum target))                                                       \
    X(void, BlitFramebuffer,                                                                                 \
      (GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0, GLint dx1, GLint dy1,               \
       GLbitfield mask, GLenum filter))

// The OpenGL entry points in use; every GL call of the platform layer goes
// through the current table so that tests can record them without a context.
struct MacGLTable
{
// Turns an entry into a pointer member that starts null: X(void, Enable, (GLenum cap)) becomes
// void(*Enable)(GLenum cap) = nullptr. The parameter list keeps its own parentheses, which makes
// its commas part of one macro argument and lets it follow the pointer declarator unchanged; a
// function without parameters therefore still needs (). The name is given without its gl prefix,
// since Load puts "gl" in front of it when it asks for the address, so Enable is looked up as
// glEnable.
#define MAC_GL_MEMBER(result, name, parameters) result(*name) parameters = nullptr;
    // One member is declared per list entry, in list order. A function added to the list therefore
    // gets its member and its lookup together, but it also becomes a requirement: Load accepts a
    // table only when each entry was found, so one function the driver lacks makes the whole load
    // fail. A table built by hand for Use may fill just the entries its calls reach, as the others
    // stay null. The helper macro is dropped right after use so that it does not leak into files
    // that include this header.
    MAC_GL_FUNCTIONS(MAC_GL_MEMBER)
#undef MAC_GL_MEMBER
};

namespace MacGL
{
// The table in use (all null before Load or Use).
const MacGLTable& Get();
// Fills the table from the current context (SDL_GL_GetProcAddress); false
// when an entry point is missing, which leaves the old table in place.
bool Load();
// Puts a table of the caller's in place (tests).
void Use(const MacGLTable& table);
} // namespace MacGL

// Shorthand for the calls: gl().Enable(GL_BLEND).
inline const MacGLTable& gl()
{
    // Returns a reference to the shared table, not a copy, so a call costs one function call and
    // one jump through a pointer. Load and Use assign over that same object, which means a
    // reference kept from earlier sees the new pointers as well. In gl().Enable(GL_BLEND) the
    // table is fetched first and its Enable pointer is called next; before a successful Load or a
    // Use that pointer is null and the call must not be made.
    return MacGL::Get();
}
