/*
 * Loads the built library and checks its exports in two ways: dlsym shows that both entry points
 * can be found by name, and the dynamic symbol table printed by nm shows that no defined name
 * contains "kastro".
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace kastro::testing {
namespace {

TEST(NimbexLibrary, ExportsOnlyItsTwoEntryPoints)
{
    // RTLD_NOW resolves every function at load time, so a missing dependency fails here and not at
    // a later call.
    void* library = dlopen(NIMBEX_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using DeInit = void (*)();
    using Init = void (*)(void*, const char16_t*, const char16_t*, const char16_t*);
    auto deInit = reinterpret_cast<DeInit>(dlsym(library, "NimbexDeInit"));
    EXPECT_NE(reinterpret_cast<Init>(dlsym(library, "NimbexInit")), nullptr);
    ASSERT_NE(deInit, nullptr);
    deInit(); // nothing to free yet, and no harm
    EXPECT_EQ(dlsym(library, "_ZN6kastro6ShowMessageERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"), nullptr)
        << "the library's own copy of the program code stays inside it";
    EXPECT_EQ(dlclose(library), 0);

    std::string symbols;
    FILE* pipe = popen((std::string("nm -D --defined-only '") + NIMBEX_LIBRARY + "'").c_str(), "r");
    char line[512];
    while (pipe && fgets(line, sizeof line, pipe))
        symbols += line;
    if (pipe)
        pclose(pipe);
    // nm prints a type letter before each name, T for global code. The newline pins the end, so a
    // longer name that merely starts alike doesn't match.
    EXPECT_NE(symbols.find(" T NimbexInit\n"), std::string::npos);
    EXPECT_NE(symbols.find(" T NimbexDeInit\n"), std::string::npos);
    EXPECT_EQ(symbols.find("kastro"), std::string::npos) << symbols;
}

} // namespace
} // namespace kastro::testing
