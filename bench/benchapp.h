#pragma once
// The one application object of the benchmark program, made by the first benchmark
// that needs windows, fonts or an OpenGL context (scripts/bench.sh gives it a display).
// It is never destroyed: at exit, Qt's own globals may already be gone, and tearing
// the application down after them crashed the program once its results were out.

#include <QApplication>

namespace kastro::bench {

inline QApplication& BenchApp()
{
    static int argc = 1;
    static char name[] = "kastro_benchmarks";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

} // namespace kastro::bench
