#pragma once
// GLSL for the renderer's programs. Each program is one source holding both stages (VERTEX and
// FRAGMENT are defined by Shader); the header line added in front picks GL 3.3 core or GLES 3.0.

namespace engine::shaders {

inline constexpr const char* kStandard = R"(
#ifdef VERTEX
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
in vec2 aUV;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vUV = aUV;
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProj * world;
}
#endif

#ifdef FRAGMENT
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
in vec4 vShadow;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uGloss;
uniform int uUnlit;
uniform int uFog;
uniform int uAdditive;
uniform int uRound;
uniform int uUseTexture;
uniform sampler2D uTexture;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPos;
uniform int uShadowOn;
uniform int uShadowKernel;
uniform float uShadowTexel;
uniform float uShadowBias;
uniform highp sampler2DShadow uShadowMap;

float SunVisibility(vec3 n) {
    if (uShadowOn == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Slope-scaled bias keeps lit faces free of acne.
    float bias = uShadowBias * (1.0 + 3.0 * (1.0 - abs(dot(n, -uSunDir))));
    float sum = 0.0;
    float count = 0.0;
    for (int x = -uShadowKernel; x <= uShadowKernel; ++x) {
        for (int y = -uShadowKernel; y <= uShadowKernel; ++y) {
            vec2 o = vec2(float(x), float(y)) * uShadowTexel;
            sum += texture(uShadowMap, vec3(p.xy + o, p.z - bias));
            count += 1.0;
        }
    }
    return sum / count;
}

void main() {
    vec4 base = uColor * vColor;
    if (uUseTexture == 1) base *= texture(uTexture, vUV);
    if (uRound == 1) {
        float d = length(vUV * 2.0 - 1.0);
        base.a *= clamp((1.0 - d) * 2.5, 0.0, 1.0);
    }
    vec3 c = base.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float lit = max(dot(n, -uSunDir), 0.0);
        float sun = lit > 0.0 ? SunVisibility(n) : 0.0;
        c = base.rgb * (uAmbient + uSunColor * lit * sun);
        if (uGloss > 0.0) {
            vec3 h = normalize(-uSunDir + normalize(uCameraPos - vWorld));
            c += uSunColor * pow(max(dot(n, h), 0.0), 8.0 + 56.0 * uGloss) * uGloss * sun;
        }
    }
    c += uEmission;
    if (uFog == 1) {
        float dist = length(vWorld - uCameraPos);
        float f = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        c = uAdditive == 1 ? c * (1.0 - f) : mix(c, uFogColor, f);
    }
    fragColor = vec4(c, base.a);
}
#endif
)";

inline constexpr const char* kSky = R"(
#ifdef VERTEX
out vec2 vNdc;
void main() {
    // One triangle covering the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(dir.y, 0.55)) : mix(uHorizon, uGround, min(-dir.y * 6.0, 1.0));
    fragColor = vec4(c, 1.0);
}
#endif
)";

inline constexpr const char* kDepth = R"(
#ifdef VERTEX
in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * uModel * vec4(aPosition, 1.0);
}
#endif

#ifdef FRAGMENT
void main() {}
#endif
)";

}  // namespace engine::shaders
