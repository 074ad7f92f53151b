/*
 * Compiles and links a GLSL program from one source text and sets its uniforms. The constructor
 * puts the version header and the defines before the source, compiles it once per stage and links
 * the two. Only a successful link sets program_, so after any failure the object still exists but
 * valid() is false. Uniform writes go through the cache in Location(), and they reach the intended
 * program only after Use() has made it current.
 */
#include "platform/render/Shader.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/log/Log.h"
#include "platform/render/GL.h"
#include "platform/render/Window.h"

namespace engine {
namespace {

// Returns 0 on failure, after logging the driver's message and deleting the shader object, so the
// caller has nothing to free for that stage.
GLuint CompileStage(const std::string& name, GLenum stage, const std::string& text) {
    GLuint s = glCreateShader(stage);
    const char* src = text.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("Shader \"" + name + "\" (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") failed to compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// GLSL wants #version before anything else, so this text must stay at the very front. ES fragment
// shaders have no default float precision, hence the precision lines.
std::string Shader::HeaderLine(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

// Needs a current context, whose generation is recorded here. The name parameter has been moved
// from, so the body reads name_.
Shader::Shader(std::string name, const std::string& source, bool gles, const std::string& defines)
    : name_(std::move(name)), generation_(Window::contextGeneration()) {
    std::string head = HeaderLine(gles) + defines;
    GLuint vs = CompileStage(name_, GL_VERTEX_SHADER, head + "#define VERTEX\n#line 1\n" + source);
    GLuint fs = CompileStage(name_, GL_FRAGMENT_SHADER, head + "#define FRAGMENT\n#line 1\n" + source);
    // Both stages are compiled before this test, so one run logs the errors of both; the stage
    // that did compile is freed here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Fixed attribute slots shared by every mesh.
    glBindAttribLocation(p, 0, "aPosition");
    // Attribute bindings take effect at link time, so these calls must come before glLinkProgram.
    glBindAttribLocation(p, 1, "aNormal");
    glBindAttribLocation(p, 2, "aColor");
    glBindAttribLocation(p, 3, "aUV");
    glLinkProgram(p);
    // While attached, the stages are only marked for deletion; they go when the program is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error("Shader \"" + name_ + "\" failed to link: " + log);
        glDeleteProgram(p);
        return;
    }
    program_ = p;
}

Shader::~Shader() {
    // A program of a context that is gone died with it.
    if (program_ && Window::ContextAlive(generation_)) glDeleteProgram(program_);
}

bool Shader::valid() const {
    return program_ != 0 && Window::ContextAlive(generation_);
}

void Shader::Use() const {
    glUseProgram(program_);
}

// Misses are cached as -1 too, so a uniform this variant lacks costs one driver query.
int Shader::Location(const char* uniform) {
    auto it = locations_.find(std::string_view(uniform));
    if (it != locations_.end()) return it->second;
    int loc = program_ ? glGetUniformLocation(program_, uniform) : -1;
    locations_.emplace(uniform, loc);
    return loc;
}

// A uniform the program lacks is skipped, so callers can set the same list on every variant.
// glUniform writes to the program in use, so call Use() first.
void Shader::Set(const char* u, float v) {
    if (int l = Location(u); l >= 0) glUniform1f(l, v);
}
void Shader::Set(const char* u, int v) {
    if (int l = Location(u); l >= 0) glUniform1i(l, v);
}
void Shader::Set(const char* u, const Vec2& v) {
    if (int l = Location(u); l >= 0) glUniform2fv(l, 1, glm::value_ptr(v));
}
void Shader::Set(const char* u, const Vec3& v) {
    if (int l = Location(u); l >= 0) glUniform3fv(l, 1, glm::value_ptr(v));
}
void Shader::Set(const char* u, const Vec4& v) {
    if (int l = Location(u); l >= 0) glUniform4fv(l, 1, glm::value_ptr(v));
}
// GL_FALSE means no transpose: glm stores matrices by column, as GLSL expects.
void Shader::Set(const char* u, const glm::mat3& m) {
    if (int l = Location(u); l >= 0) glUniformMatrix3fv(l, 1, GL_FALSE, glm::value_ptr(m));
}
void Shader::Set(const char* u, const Mat4& m) {
    if (int l = Location(u); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine
