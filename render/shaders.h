#pragma once
// GLSL programs of one vertex and one fragment shader, built lazily at first use,
// and the program-wide list of programs with the sun-shadow program.

#include "foundation/vectormath.h"
#include "render/glentrypoints.h"

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TshaderProgram {
public:
    void SetSources(std::string vertex, std::string fragment);
    void SetVertexFile(std::string file) { FVertexFile = std::move(file); }
    void SetFragmentFile(std::string file) { FFragmentFile = std::move(file); }
    const std::string& VertexFile() const { return FVertexFile; }
    const std::string& FragmentFile() const { return FFragmentFile; }

    // Builds the program when needed (a failed build is not tried again), then makes it current.
    void Use();
    void Disable();
    // Deletes the OpenGL objects and builds again.
    void Reset();

    GLuint ShaderProgram() const { return FProgramARB; }
    bool Working() const { return Fworking; }

    // Sampler units; a missing uniform or a negative unit switches the matching use flag off.
    void SetDifuseTex(int unit) { SetSampler("DifuseTex", FdifuseTex, usedDifuseTex_, unit); }
    void SetBumpTex(int unit) { SetSampler("BumpTex", FbumpTex, usedBumpTex_, unit); }
    void SetShadowTex(int unit) { SetSampler("ShadowTex", FshadowTex, usedShadowTex_, unit); }
    void SetCubeTex(int unit) { SetSampler("CubeTex", FCubeTex, usedCubeTex_, unit); }
    void SetReflectTex(int unit) { SetSampler("ReflectTex", FreflectTex, usedReflectTex_, unit); }
    void SetShadowMatrix(const Mat4f& m);
    // The use-flag uniforms are never looked up, so these reach location -1, which the driver ignores.
    void SetUseDifuseTex(bool v) { SetFlag(VusedifuseTex, v); }
    void SetUseBumpTex(bool v) { SetFlag(VUsebumpTex, v); }
    void SetUseShadowTex(bool v) { SetFlag(VUseshadowTex, v); }
    void SetUseCubeTex(bool v) { SetFlag(VUseCubeTex, v); }
    void SetUseReflectTex(bool v) { SetFlag(VUsereflectTex, v); }
    void SetUseLight(bool v) { SetFlag(VUseLight, v); }

    bool UsesDifuseTex() const { return usedDifuseTex_; }
    bool UsesBumpTex() const { return usedBumpTex_; }

private:
    void Build();
    GLuint Compile(GLenum kind, const std::string& source, const char* failText);
    void SetSampler(const char* name, int& location, bool& used, int unit);
    void SetFlag(int location, bool value);

    std::string aVertSource, aFragSource;
    bool Fworking = true;
    GLuint FVertex = 0, FFrag = 0, FProgramARB = 0;
    int FdifuseTex = -1, FbumpTex = -1, FshadowTex = -1, FCubeTex = -1, FreflectTex = -1;
    int VusedifuseTex = -1, VUsebumpTex = -1, VUseshadowTex = -1, VUseCubeTex = -1, VUsereflectTex = -1,
        VUseLight = -1;
    bool usedDifuseTex_ = false, usedBumpTex_ = false, usedShadowTex_ = false, usedCubeTex_ = false,
         usedReflectTex_ = false;
    std::string FVertexFile, FFragmentFile;
};

class Tshaders {
public:
    TshaderProgram* MakeNew(const std::string& vertexFile, const std::string& fragmentFile);
    void Activate(int index);
    TshaderProgram* Active() const { return Factive; }
    void SetActive(TshaderProgram* program);
    // The sun-shadow program from "SShadow.vert" and "SShadow.frag" of the shader
    // folder when both exist, else from the built-in texts.
    void InitSunShadow(const std::string& shaderFolder);
    TshaderProgram* SunShadow() const { return fSunShadow.get(); }
    void UseActive();
    void Disable();
    int Count() const { return int(programs_.size()); }
    TshaderProgram* Shader(int index) const { return programs_[index].get(); }
    void Clear();

private:
    std::vector<std::unique_ptr<TshaderProgram>> programs_;
    TshaderProgram* Factive = nullptr;
    std::unique_ptr<TshaderProgram> fSunShadow;
};

// The program-wide list of shader programs.
Tshaders& Shaders();

extern const char* const SunShadowVertexSource;
extern const char* const SunShadowFragmentSource;

} // namespace kastro
