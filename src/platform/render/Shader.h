#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/math/Math.h"

namespace engine {

// A GL program built from one GLSL source holding both stages: the vertex stage is compiled with
// VERTEX defined, the fragment stage with FRAGMENT. The header line picks OpenGL 3.3 core or
// OpenGL ES 3.0, so the same source serves desktop and phone.
class Shader {
  public:
    // `defines` are extra lines such as "#define SHADOWS\n" put after the header.
    Shader(std::string name, const std::string& source, bool gles, const std::string& defines = "");
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // The program belongs to the context current when it was built; once that context is gone
    // the shader is no longer valid (build a new one).
    bool valid() const;
    const std::string& name() const { return name_; }
    void Use() const;
    int Location(const char* uniform);  // cached; -1 when the program has no such uniform

    void Set(const char* uniform, float v);
    void Set(const char* uniform, int v);
    void Set(const char* uniform, const Vec2& v);
    void Set(const char* uniform, const Vec3& v);
    void Set(const char* uniform, const Vec4& v);
    void Set(const char* uniform, const glm::mat3& m);
    void Set(const char* uniform, const Mat4& m);

    // The first lines of a stage for the context kind.
    static std::string HeaderLine(bool gles);

  private:
    std::string name_;
    unsigned program_ = 0;
    unsigned generation_ = 0;                            // context the program belongs to
    std::map<std::string, int, std::less<>> locations_;  // found without building a string
};

}  // namespace engine
