/*
 * Holds GLSL for lit surfaces, a sky gradient and a depth-only pass. Defines given to Shader
 * choose the surface program's features, and its opening block derives internal switches from
 * them, so FOG or GLOSS alone makes the vertex stage pass on the world position. SHADOWS also
 * needs SHADOW_KERNEL: 0 takes one shadow tap, 1 averages 3x3 = 9. Emission is added after
 * lighting, so shadows leave it alone, and fog is applied last; with ADDITIVE it fades towards
 * black, because blending in the fog colour would brighten what lies behind. Attribute names must
 * match those the Shader constructor binds.
 */
#pragma once
// GLSL for the renderer's programs. Each program is one source holding both stages (VERTEX and
// FRAGMENT are defined by Shader); the header line added in front picks GL 3.3 core or GLES 3.0.

namespace engine::shaders {

// The lit surface program. It is built once per combination of the features a draw needs
// (StandardFeatures names the defines), so a software rasteriser never runs the code of an
// unused feature: it shades each branch of a uniform `if` for every pixel.
inline constexpr const char* kStandard = R"(
#if defined(FOG) || defined(GLOSS)
#define WORLD_POSITION
#endif
#if defined(TEXTURE) || defined(ROUND)
#define UV
#endif
// Without shadows or a highlight, the light on a flat-shaded face is the same at every pixel, so
// the vertex stage works it out once and the fragment stage only interpolates the lit colour.
// A face seen from both sides carries its back side's colour too.
#if defined(LIT) && !defined(SHADOWS) && !defined(GLOSS)
#define VERTEX_LIGHT
#endif
#if defined(LIT) && !defined(VERTEX_LIGHT)
#define PIXEL_LIGHT
#endif

#ifdef VERTEX
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
in vec2 aUV;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
#ifdef WORLD_POSITION
out vec3 vWorld;
#endif
#ifdef PIXEL_LIGHT
out vec3 vNormal;
#endif
#ifdef VERTEX_LIGHT
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
#ifdef TWO_SIDED
out vec3 vBackColor;
#endif
#endif
out vec4 vColor;
#ifdef UV
out vec2 vUV;
#endif
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
out vec4 vShadow;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
#ifdef WORLD_POSITION
    vWorld = world.xyz;
#endif
#ifdef PIXEL_LIGHT
    vNormal = uNormalMatrix * aNormal;
#endif
    vColor = aColor;
#ifdef VERTEX_LIGHT
    vec3 n = normalize(uNormalMatrix * aNormal);
    vColor.rgb = aColor.rgb * (uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0));
#ifdef TWO_SIDED
    vBackColor = aColor.rgb * (uAmbient + uSunColor * max(dot(-n, -uSunDir), 0.0));
#endif
#endif
#ifdef UV
    vUV = aUV;
#endif
#ifdef SHADOWS
    vShadow = uShadowMatrix * world;
#endif
    gl_Position = uViewProj * world;
}
#endif

#ifdef FRAGMENT
#ifdef WORLD_POSITION
in vec3 vWorld;
uniform vec3 uCameraPos;
#endif
#ifdef PIXEL_LIGHT
in vec3 vNormal;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
#endif
in vec4 vColor;
#if defined(VERTEX_LIGHT) && defined(TWO_SIDED)
in vec3 vBackColor;
#endif
#ifdef UV
in vec2 vUV;
#endif
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
#ifdef GLOSS
uniform float uGloss;
#endif
#ifdef TEXTURE
uniform sampler2D uTexture;
#endif
#ifdef FOG
uniform vec3 uFogColor;
uniform vec2 uFogRange;
#endif
#ifdef SHADOWS
in vec4 vShadow;
uniform float uShadowTexel;
uniform float uShadowBias;
uniform highp sampler2DShadow uShadowMap;

float SunVisibility(vec3 n) {
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Slope-scaled bias keeps lit faces free of acne.
    float bias = uShadowBias * (1.0 + 3.0 * (1.0 - abs(dot(n, -uSunDir))));
    float sum = 0.0;
    float count = 0.0;
    for (int x = -SHADOW_KERNEL; x <= SHADOW_KERNEL; ++x) {
        for (int y = -SHADOW_KERNEL; y <= SHADOW_KERNEL; ++y) {
            vec2 o = vec2(float(x), float(y)) * uShadowTexel;
            sum += texture(uShadowMap, vec3(p.xy + o, p.z - bias));
            count += 1.0;
        }
    }
    return sum / count;
}
#endif

void main() {
#if defined(VERTEX_LIGHT) && defined(TWO_SIDED)
    vec4 base = uColor * (gl_FrontFacing ? vColor : vec4(vBackColor, vColor.a));
#else
    vec4 base = uColor * vColor;
#endif
#ifdef TEXTURE
    base *= texture(uTexture, vUV);
#endif
#ifdef ROUND
    float d = length(vUV * 2.0 - 1.0);
    base.a *= clamp((1.0 - d) * 2.5, 0.0, 1.0);
#endif
    vec3 c = base.rgb;
#ifdef PIXEL_LIGHT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float lit = max(dot(n, -uSunDir), 0.0);
#ifdef SHADOWS
    float sun = lit > 0.0 ? SunVisibility(n) : 0.0;
#else
    float sun = lit > 0.0 ? 1.0 : 0.0;
#endif
    c = base.rgb * (uAmbient + uSunColor * lit * sun);
#ifdef GLOSS
    vec3 h = normalize(-uSunDir + normalize(uCameraPos - vWorld));
    c += uSunColor * pow(max(dot(n, h), 0.0), 8.0 + 56.0 * uGloss) * uGloss * sun;
#endif
#endif
    c += uEmission;
#ifdef FOG
    float dist = length(vWorld - uCameraPos);
    float f = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
#ifdef ADDITIVE
    c = c * (1.0 - f);
#else
    c = mix(c, uFogColor, f);
#endif
#endif
    fragColor = vec4(c, base.a);
}
#endif
)";

// The sky needs no vertex attributes, just a draw of three vertices: IDs 0, 1 and 2 give the
// corners (-1,-1), (3,-1) and (-1,3), a triangle that covers the whole screen. Its z equals its w,
// which puts it at depth 1.0, the far plane; over a depth buffer cleared to 1.0 it passes a
// less-or-equal test but not a strict less. Above the horizon the 0.55 power makes the colour
// change fastest near the horizon: at dir.y = 0.25 it is already about 47% zenith. Below it the
// ground colour is reached in full at dir.y = -1/6, and at -0.1 the mix is 60% ground.
inline constexpr const char* kSky = R"(
#ifdef VERTEX
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
    // One triangle covering the screen. The view ray from the near to the far plane changes
    // linearly across the screen, so it is found at the corners and interpolated, not per pixel.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec3 vDir;
out vec4 fragColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
void main() {
    vec3 dir = normalize(vDir);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(dir.y, 0.55)) : mix(uHorizon, uGround, min(-dir.y * 6.0, 1.0));
    fragColor = vec4(c, 1.0);
}
#endif
)";

// Writes depth and no colour: the empty fragment stage leaves the rasteriser's depth as the only
// result. Nothing is discarded and no texture is read, so a surface leaves the depth of its whole
// geometry, even where the surface program would draw it transparent through a texture or ROUND.
// The matrices are multiplied here before the position is, while the surface program transforms
// the position step by step, so depths from the two may differ by rounding and should not be
// compared for equality.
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
