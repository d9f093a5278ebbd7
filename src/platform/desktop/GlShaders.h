#pragma once
// The renderer's shader programs: one for primitives of each material, one for particle
// sprites. Built at start; a program that does not build
// is an error naming the stage, with the driver's log.

#include <string>

namespace platform::gl {

struct MeshProgram {
    unsigned id = 0;
    int viewProjection = -1;
    int deform = -1;
    int sunToward = -1;
    int sunColor = -1;
    int skyColor = -1;
    int groundColor = -1;
    int cameraForward = -1;
    int time = -1;
    int lava = -1;
};

struct ParticleProgram {
    unsigned id = 0;
    int viewProjection = -1;
    int cameraRight = -1;
    int cameraUp = -1;
    int additive = -1;
};

// False with the reason in `error`.
// `material` is a RenderMaterial's number.
bool BuildMeshProgram(MeshProgram& program, int material, std::string& error);
bool BuildParticleProgram(ParticleProgram& program, std::string& error);

}  // namespace platform::gl
