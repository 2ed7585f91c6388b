#pragma once

// Shader bodies written in the common subset of GLSL 3.30 core and GLSL ES 3.00; the backend
// puts the right #version line in front, and for the mesh shaders the variant's defines
// (TEXTURED, LOCAL_LIGHTS): a variant interpolates only what it reads, which matters when
// every pixel is shaded in software.
namespace engine::shaders {

// Ambient, directional light and fog are worked out per vertex, which keeps the per-pixel work
// (the cost that decides the frame rate on software rasterisers) to a texture read and a mix.
// Spot and point lights stay per pixel, since their pools of light are smaller than a face.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
// Per instance: the model matrix by columns, with 1 / (column length)^2 in the w of the first
// three (their w is 0 in any placement), which turns normals as the inverse transpose would;
// then the material colour.
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProjection;
uniform int uUnlit;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uDirectionalCount;
uniform vec3 uDirectionalDirection[4];
uniform vec3 uDirectionalColor[4];
uniform vec4 uFog;
#ifdef LOCAL_LIGHTS
out vec3 vWorld;
out vec3 vNormal;
out vec3 vTint;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;
out float vFog;
void main() {
    mat3 turn = mat3(aModel0.xyz, aModel1.xyz, aModel2.xyz);
    vec3 world = turn * aPosition + aModel3.xyz;
    vec3 n = normalize(turn * (aNormal * vec3(aModel0.w, aModel1.w, aModel2.w)));
    vec3 light = vec3(1.0);
    float fog = 1.0;
    if (uUnlit == 0) {
        light = uAmbient;
        for (int i = 0; i < uDirectionalCount; ++i)
            light += uDirectionalColor[i] * max(dot(n, -uDirectionalDirection[i]), 0.0);
        if (uFog.x > 0.5) {
            float dist = length(world - uCameraPosition);
            if (uFog.x < 1.5) fog = clamp((uFog.w - dist) / (uFog.w - uFog.z), 0.0, 1.0);
            else if (uFog.x < 2.5) fog = exp(-uFog.y * dist);
            else { float k = uFog.y * dist; fog = exp(-k * k); }
        }
    }
#ifdef LOCAL_LIGHTS
    vWorld = world;
    vNormal = n;
    vTint = aTint.rgb;
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
    vColor = aTint * aColor * vec4(light, 1.0);
    vFog = fog;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kMeshFragment = R"(
precision highp float;
#ifdef LOCAL_LIGHTS
in vec3 vWorld;
in vec3 vNormal;
in vec3 vTint;
uniform int uLocalCount;
uniform vec4 uLocalPosition[8];
uniform vec4 uLocalDirection[8];
uniform vec4 uLocalColor[8];
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
in vec4 vColor;
in float vFog;
uniform vec4 uFogColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 base = vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
#ifdef LOCAL_LIGHTS
    {
        vec3 n = normalize(vNormal);
        vec3 light = vec3(0.0);
        for (int i = 0; i < uLocalCount; ++i) {
            vec3 toLight = uLocalPosition[i].xyz - vWorld;
            float d = length(toLight);
            vec3 l = toLight / max(d, 0.0001);
            float fall = clamp(1.0 - d / uLocalPosition[i].w, 0.0, 1.0);
            float cone = 1.0;
            if (uLocalDirection[i].w > -1.5)
                cone = smoothstep(uLocalDirection[i].w, uLocalColor[i].w, dot(-l, uLocalDirection[i].xyz));
            light += uLocalColor[i].rgb * max(dot(n, l), 0.0) * fall * fall * cone;
        }
        base.rgb += vTint * light;
    }
#endif
    fragColor = vec4(mix(uFogColor.rgb, base.rgb, vFog), base.a);
}
)";

inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
precision highp float;
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
layout(location = 0) out vec4 fragColor;
void main() {
    float up = clamp(normalize(vDirection).y, 0.0, 1.0);
    fragColor = vec4(mix(uHorizon, uTop, sqrt(up)), 1.0);
}
)";

inline constexpr const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kOverlayFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

} // namespace engine::shaders
