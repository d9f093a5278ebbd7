/*
 * Holds the GLSL text for meshes and particle sprites and turns it into linked programs. A build
 * function chooses the prelude, Link sends both stages through Compile, and the uniform locations
 * are then read from the finished program. Failure travels back the same way: the step that failed
 * writes the driver's log into the caller's error string and returns 0, which the build functions
 * turn into false. A GL context must be current before either build function runs.
 */
#include "platform/desktop/GlShaders.h"

#include <epoxy/gl.h>

#include <vector>

namespace platform::gl {
namespace {

// One mesh program per material: each is built with its MATERIAL defined (0 lit, 1 unlit,
// 2 glow, 3 lava, 4 shadow) and interpolates only what it uses, which the software rasteriser
// pays for at every pixel. Attribute slots are shared with the renderer's vertex layout.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aAux;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iSize;
layout(location = 8) in vec4 iColor;

uniform mat4 uViewProjection;
uniform int uDeform;
uniform vec3 uSunToward;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;

out vec4 vColor;
#if MATERIAL == 2
out vec3 vNormal;
#endif
#if MATERIAL == 3
out vec2 vGround;
#endif
#if MATERIAL == 4
out vec2 vLocal;
#endif

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 s = max(iSize.xyz, vec3(1e-4));
    vec3 p;
    vec3 n;
    if (uDeform == 1) {
        // Capsule: round ends of the smaller diameter, a straight side between them.
        float ry = min(min(s.x, s.z), s.y) * 0.5;
        vec3 r = vec3(s.x * 0.5, ry, s.z * 0.5);
        p = vec3(aNormal.x * r.x, aAux.y * (s.y * 0.5 - ry) + aNormal.y * ry, aNormal.z * r.z);
        n = aNormal / r;
    } else if (uDeform == 2) {
        // Torus: the tube keeps its thickness however wide the ring.
        float tube = s.y * 0.5;
        vec2 ring = max(s.xz * 0.5 - tube, vec2(0.0));
        float outward = dot(aNormal.xz, aAux.xy);
        p = vec3(aAux.x * (ring.x + tube * outward), aNormal.y * tube,
                 aAux.y * (ring.y + tube * outward));
        n = aNormal;
    } else {
        p = aPosition * s;
        n = aNormal / s;
    }
    vec4 world = model * vec4(p, 1.0);
    vColor = iColor;
#if MATERIAL == 0 || MATERIAL == 2
    mat3 m = mat3(model);
    // The cofactor matrix turns normals like the inverse transpose, without dividing.
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 normal = normalize(cofactor * n);
#endif
#if MATERIAL == 0
    // Lit per vertex: the shapes are low-poly with flat faces, so it looks the same as per pixel
    // and leaves the software rasteriser almost nothing to do per pixel. Soft lambert: the sun
    // wraps a little past the terminator; a sky and ground ambient.
    float sun = clamp((dot(normal, uSunToward) + 0.25) * 0.8, 0.0, 1.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, normal.y * 0.5 + 0.5);
    vColor.rgb *= ambient + uSunColor * sun;
#elif MATERIAL == 2
    vNormal = normal;
#endif
#if MATERIAL == 3
    vGround = world.xz;
#endif
#if MATERIAL == 4
    vLocal = aPosition.xz;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Compiled with the same prelude as the vertex stage, so the inputs under each MATERIAL match the
// outputs declared there. Glow folds alpha and the squared facing term into the colour and writes
// alpha 1: a surface with facing 0.5 keeps a quarter of its brightness. For the shadow, r reaches
// 1 at a distance of 0.5 from the local origin, and the blob stays at full strength up to 0.125.
constexpr const char* kMeshFragment = R"(
in vec4 vColor;
#if MATERIAL == 2
in vec3 vNormal;
#endif
#if MATERIAL == 3
in vec2 vGround;
#endif
#if MATERIAL == 4
in vec2 vLocal;
#endif

uniform vec3 uCameraForward;
uniform float uTime;
uniform sampler2D uLava;

out vec4 fragColor;

void main() {
#if MATERIAL == 0 || MATERIAL == 1
    fragColor = vColor;
#elif MATERIAL == 2
    float facing = abs(dot(normalize(vNormal), uCameraForward));
    fragColor = vec4(vColor.rgb * (vColor.a * facing * facing), 1.0);
#elif MATERIAL == 3
    // A crack network and a slow churn from one small texture, scrolled at two scales.
    vec2 p = vGround * 0.06;
    float t = uTime * 0.012;
    float crack = texture(uLava, p + vec2(t, t * 0.4)).r;
    float churn = texture(uLava, p * 0.55 - vec2(t * 0.7, -t * 0.5)).g;
    float pulse = 0.5 + 0.5 * sin(uTime * 1.1 + churn * 6.0);
    float heat = clamp(crack * (0.75 + 0.35 * pulse) + churn * 0.35 - 0.05, 0.0, 1.0);
    vec3 hot = mix(vColor.rgb, vec3(1.0, 0.92, 0.6), 0.45) * 1.2;
    // The cooled crust: dark and reddish whatever the lava, so the glowing cracks carry its hue.
    vec3 crust = vColor.rgb * vec3(0.34, 0.15, 0.12);
    fragColor = vec4(mix(crust, hot, heat), 1.0);
#else
    // A soft blob: full strength in the middle, nothing at the rim.
    float r = length(vLocal) * 2.0;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.25, 1.0, r)));
#endif
}
)";

// Spreads each corner along the camera's right and up vectors, so the sprite always faces the
// viewer. The centre is in iPositionSize.xyz and the scale in w: corner (0.5, 0.5) with w = 2
// lands one right vector and one up vector from the centre. The source carries its own #version
// line because it is linked with an empty prelude.
constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;

out vec2 vCorner;
out vec4 vColor;

void main() {
    vec3 world = iPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iPositionSize.w;
    vCorner = aCorner;
    vColor = iColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Full strength within 0.2 of the sprite's centre, half at 0.35 and nothing from 0.5 on, which
// rounds off the square. Pixels with almost no alpha are discarded and write nothing. In additive
// mode the fade is multiplied into the colour and alpha is 1; otherwise the colour stays whole and
// the fade goes out as alpha.
constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
uniform int uAdditive;
out vec4 fragColor;

void main() {
    float a = vColor.a * (1.0 - smoothstep(0.2, 0.5, length(vCorner)));
    if (a <= 0.002) {
        discard;
    }
    fragColor = uAdditive == 1 ? vec4(vColor.rgb * a, 1.0) : vec4(vColor.rgb, a);
}
)";

// The driver's log of a shader or a program that failed.
template <class GetLength, class GetLog>
std::string InfoLog(GLuint object, GetLength getLength, GetLog getLog) {
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero byte and is 0 when there is no log. Keeping at
    // least one zeroed byte makes the buffer a terminated string in both cases.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
    getLog(object, length, nullptr, log.data());
    return log.data();
}

// Returns a shader that the caller must delete, or 0 with the reason in `error`; a shader that
// failed is deleted here.
unsigned Compile(GLenum stage, const std::string& prelude, const char* source, const char* name,
                 std::string& error) {
    const GLuint shader = glCreateShader(stage);
    // GL joins the parts into one source, prelude first, because #version has to come before any
    // other code. An empty prelude adds nothing, which suits a source that starts with its own
    // #version.
    const char* parts[] = {prelude.c_str(), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log belongs to the shader, so it is read before the shader is deleted.
        error = std::string("the ") + name +
                " shader does not compile: " + InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Returns a program that the caller owns, or 0 with the reason in `error`. Neither shader name
// outlives the call, whichever way it ends.
unsigned Link(const std::string& prelude, const char* vertex, const char* fragment,
              const char* name, std::string& error) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, prelude, vertex, name, error);
    // A failed vertex stage skips the fragment stage, so `error` keeps the first log and a zero
    // `fs` stands for a failure of either one.
    const unsigned fs = vs != 0 ? Compile(GL_FRAGMENT_SHADER, prelude, fragment, name, error) : 0;
    if (fs == 0) {
        // `vs` may be 0 here, which glDeleteShader ignores.
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes away with the program, so deleting
    // both right after the link leaves nothing to track.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string("the ") + name +
                " program does not link: " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace

// The number is pasted into the prelude as text, so 2 gives "#define MATERIAL 2". It must be 0 to
// 4: any other value takes the fragment shader's last branch, which reads vLocal, and that is
// declared for 4 alone. On failure `id` is 0 and the locations keep their former values.
bool BuildMeshProgram(MeshProgram& program, int material, std::string& error) {
    const std::string prelude =
        "#version 330 core\n#define MATERIAL " + std::to_string(material) + "\n";
    program.id = Link(prelude, kMeshVertex, kMeshFragment, "mesh", error);
    if (program.id == 0) {
        return false;
    }
    // A uniform that this material does not use, such as uLava in the lit one, has no active
    // location and gives -1. GL ignores a glUniform call on -1, so that is not treated as an
    // error.
    program.viewProjection = glGetUniformLocation(program.id, "uViewProjection");
    program.deform = glGetUniformLocation(program.id, "uDeform");
    program.sunToward = glGetUniformLocation(program.id, "uSunToward");
    program.sunColor = glGetUniformLocation(program.id, "uSunColor");
    program.skyColor = glGetUniformLocation(program.id, "uSkyColor");
    program.groundColor = glGetUniformLocation(program.id, "uGroundColor");
    program.cameraForward = glGetUniformLocation(program.id, "uCameraForward");
    program.time = glGetUniformLocation(program.id, "uTime");
    program.lava = glGetUniformLocation(program.id, "uLava");
    return true;
}

// One program serves both ways of blending: uAdditive picks between them at draw time, so no
// MATERIAL define is needed. On failure `id` is 0 and the locations are left as they were.
bool BuildParticleProgram(ParticleProgram& program, std::string& error) {
    program.id = Link("", kParticleVertex, kParticleFragment, "particle", error);
    if (program.id == 0) {
        return false;
    }
    program.viewProjection = glGetUniformLocation(program.id, "uViewProjection");
    program.cameraRight = glGetUniformLocation(program.id, "uCameraRight");
    program.cameraUp = glGetUniformLocation(program.id, "uCameraUp");
    program.additive = glGetUniformLocation(program.id, "uAdditive");
    return true;
}

}  // namespace platform::gl
