/*
 * Turns pairs of vertex and fragment text into OpenGL programs and keeps the shared list of them.
 * Making a program only stores its sources; the first Use compiles and links it, so a context has
 * to be current by then. A failed compile is shown to the user and remembered in Fworking, after
 * which Use falls back to the fixed pipeline until Reset. The list owns its programs and keeps a
 * plain pointer to the active one.
 */
#include "render/shaders.h"

#include "render/glcontext.h"
#include "render/usermessage.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kastro {

// The products apply from right to left: model view, then ShadowMat, then texture matrix 2, so
// both matrices must be set before drawing. After the divide ShadowCoord.w is 1, which lets the
// fragment shader add its offsets directly in texture coordinates.
const char* const SunShadowVertexSource = R"(#version 120
varying vec4 ShadowCoord;
uniform mat4 ShadowMat;
varying vec3 lightVec;
varying vec3 normalVec;
void main()
{
    vec4 texCoord = gl_TextureMatrix[2] * ShadowMat * gl_ModelViewMatrix * gl_Vertex;
    normalVec = normalize(gl_NormalMatrix * gl_Normal);
    vec4 eyeVertex = gl_ModelViewMatrix * gl_Vertex;
    lightVec = normalize(gl_LightSource[0].position.xyz - eyeVertex.xyz);
    ShadowCoord = texCoord / texCoord.w;
    gl_Position = ftransform();
}
)";

// Averages 24 depth comparisons, the second twelve spread twice as wide as the first. The output
// is black with the shadow in alpha, so it needs blending to darken anything: with 6 of 24
// comparisons failing, visibility is 0.75 and alpha 0.05; full shadow gives 0.2. Reading .w works
// only when the texture's depth mode is GL_INTENSITY or GL_ALPHA, as GL_LUMINANCE puts 1 there.
const char* const SunShadowFragmentSource = R"(#version 120
uniform sampler2DShadow ShadowTex;
varying vec4 ShadowCoord;
varying vec3 lightVec;
varying vec3 normalVec;
vec2 poissonDisk[12] = vec2[](
    vec2(-0.4603522, 0.05781902), vec2(0.1833183, 0.4220227), vec2(-0.2228013, -0.6742270),
    vec2(-0.8902604, -0.342863), vec2(0.1578987, -0.4475621), vec2(-0.2421872, 0.7753323),
    vec2(-0.9265680, 0.1625161), vec2(-0.6603307, -0.6752099), vec2(-0.6548247, 0.4931313),
    vec2(-0.0618420, 0.0944228), vec2(0.6546733, 0.2202921), vec2(0.3896068, 0.9182476));
float Poison(sampler2DShadow map, vec4 loc)
{
    float sum = 0.0;
    for (int i = 0; i < 12; i++)
        sum += shadow2DProj(map, loc + vec4(poissonDisk[i] / 700.0, 0.0, 0.0)).w;
    for (int i = 0; i < 12; i++)
        sum += shadow2DProj(map, loc + vec4(poissonDisk[i] / 350.0, 0.0, 0.0)).w;
    return sum / 24.0;
}
void main()
{
    float visibility = Poison(ShadowTex, ShadowCoord);
    vec3 n = normalize(normalVec);
    vec3 l = normalize(lightVec);
    float diffuse = clamp(dot(n, l), 0.0, 1.0);
    gl_FragColor = vec4(0.0, 0.0, 0.0, (1.0 - visibility) * 0.2);
}
)";

namespace {

// Reads a text file with its lines joined by line breaks; a missing file raises.
std::string ReadText(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot open file \"" + file + "\"");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A type of its own, so that Build catches compile errors alone; the error of a missing file
// passes through to the caller of Use or Reset.
class ShaderBuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace

// A program already built keeps running the old text until Reset. Build overwrites both texts when
// both file names are set.
void TshaderProgram::SetSources(std::string vertex, std::string fragment)
{
    aVertSource = std::move(vertex);
    aFragSource = std::move(fragment);
}

void TshaderProgram::Use()
{
    // Empty sources leave both conditions true, so a later Use tries again once texts are set.
    if (FProgramARB == 0 && Fworking)
        Build();
    if (FProgramARB != 0)
        CurrentGL().UseProgram(FProgramARB);
    else
        Disable();
}

void TshaderProgram::Disable()
{
    // The entry point is null where the context offers no shaders; program 0 is the fixed
    // pipeline.
    if (CurrentGL().UseProgram)
        CurrentGL().UseProgram(0);
}

void TshaderProgram::Reset()
{
    auto& gl = CurrentGL();
    // An attached shader would only be marked for deletion, so the shaders are detached first.
    if (FProgramARB) {
        if (FVertex)
            gl.DetachShader(FProgramARB, FVertex);
        if (FFrag)
            gl.DetachShader(FProgramARB, FFrag);
    }
    if (FVertex)
        gl.DeleteShader(FVertex);
    if (FFrag)
        gl.DeleteShader(FFrag);
    if (FProgramARB)
        gl.DeleteProgram(FProgramARB);
    // Cleared before building: if Build stops half way, stale names would otherwise be deleted a
    // second time by the next Reset.
    FVertex = FFrag = FProgramARB = 0;
    Fworking = true;
    Build();
}

// Returns a shader name the caller owns, or deletes the shader and throws with the driver's log.
GLuint TshaderProgram::Compile(GLenum kind, const std::string& source, const char* failText)
{
    auto& gl = CurrentGL();
    const GLuint shader = gl.CreateShader(kind);
    const char* text = source.c_str();
    const GLint length = GLint(source.size());
    gl.ShaderSource(shader, 1, &text, &length);
    gl.CompileShader(shader);
    GLint status = 0, logLength = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &status);
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    std::string log;
    // The reported length counts the closing null, so a length of 1 is an empty log.
    if (logLength >= 2) {
        log.resize(size_t(logLength));
        gl.GetShaderInfoLog(shader, logLength, nullptr, log.data());
        // Cuts at the first null: 12 bytes holding 11 characters become a string of 11.
        log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
    }
    if (status != GL_TRUE) {
        gl.DeleteShader(shader);
        throw ShaderBuildError(std::string(failText) + "\n" + log);
    }
    return shader;
}

void TshaderProgram::Build()
{
    // Files win over texts set directly and are read anew at each build, so Reset picks up an
    // edited file.
    if (!FVertexFile.empty() && !FFragmentFile.empty()) {
        aVertSource = ReadText(FVertexFile);
        aFragSource = ReadText(FFragmentFile);
    }
    if (aVertSource.empty() || aFragSource.empty())
        return;
    try {
        // Stored at once in the member: if the fragment shader then fails, Reset still finds the
        // vertex shader to delete.
        FVertex = Compile(GL_VERTEX_SHADER, aVertSource, "Vert contains errors!");
        FFrag = Compile(GL_FRAGMENT_SHADER, aFragSource, "Frag contains errors!");
        auto& gl = CurrentGL();
        FProgramARB = gl.CreateProgram();
        gl.AttachShader(FProgramARB, FVertex);
        gl.AttachShader(FProgramARB, FFrag);
        gl.LinkProgram(FProgramARB); // link errors are not reported; the name is kept
    } catch (const ShaderBuildError& e) {
        Fworking = false;
        ShowErrorMessage(e.what());
    }
}

// Uniform1i writes to the program in use, so Use must come before this. The location is looked up
// at each call, hence a rebuilt program needs no extra step here.
void TshaderProgram::SetSampler(const char* name, int& location, bool& used, int unit)
{
    location = FProgramARB ? CurrentGL().GetUniformLocation(FProgramARB, name) : -1;
    if (location < 0 || unit < 0) {
        used = false;
        return;
    }
    CurrentGL().Uniform1i(location, unit);
    used = true;
}

void TshaderProgram::SetShadowMatrix(const Mat4f& m)
{
    const int location = FProgramARB ? CurrentGL().GetUniformLocation(FProgramARB, "ShadowMat") : -1;
    // Sent untransposed: GLSL takes the 16 floats column by column. This too needs the program to
    // be in use.
    if (location >= 0)
        CurrentGL().UniformMatrix4fv(location, 1, GL_FALSE, m.data());
}

void TshaderProgram::SetFlag(int location, bool value)
{
    if (location >= 0)
        CurrentGL().Uniform1i(location, value ? 1 : 0);
}

// ------------------------------------------------------------------ Tshaders

Tshaders& Shaders()
{
    static Tshaders shaders;
    return shaders;
}

TshaderProgram* Tshaders::MakeNew(const std::string& vertexFile, const std::string& fragmentFile)
{
    auto program = std::make_unique<TshaderProgram>();
    program->SetVertexFile(vertexFile);
    program->SetFragmentFile(fragmentFile);
    programs_.push_back(std::move(program));
    // The pointer stays valid while the list grows, since the vector moves the owners and not the
    // programs; Clear ends it.
    return programs_.back().get();
}

void Tshaders::Activate(int index)
{
    if (index >= 0 && index < Count())
        SetActive(programs_[index].get());
}

void Tshaders::SetActive(TshaderProgram* program)
{
    // Null only forgets the program and leaves it current in OpenGL. Call Disable first, because
    // Disable does nothing once no program is active.
    Factive = program;
    if (program)
        program->Use();
}

void Tshaders::InitSunShadow(const std::string& shaderFolder)
{
    // Replaces an earlier program, so pointers taken from SunShadow before this call no longer
    // hold.
    fSunShadow = std::make_unique<TshaderProgram>();
    const auto vert = std::filesystem::path(shaderFolder) / "SShadow.vert";
    const auto frag = std::filesystem::path(shaderFolder) / "SShadow.frag";
    if (std::filesystem::exists(vert) && std::filesystem::exists(frag)) {
        fSunShadow->SetVertexFile(vert.string());
        fSunShadow->SetFragmentFile(frag.string());
    } else {
        fSunShadow->SetSources(SunShadowVertexSource, SunShadowFragmentSource);
    }
}

void Tshaders::UseActive()
{
    if (Factive)
        Factive->Use();
}

void Tshaders::Disable()
{
    if (Factive)
        Factive->Disable();
}

void Tshaders::Clear()
{
    programs_.clear();
    // Factive may point into the list just emptied, so it has to go with it.
    Factive = nullptr;
    fSunShadow.reset();
}

} // namespace kastro
