#pragma once
// The one application object of the benchmark program, made by the first benchmark
// that needs windows, fonts or an OpenGL context (scripts/bench.sh gives it a display).
// It is never destroyed: at exit, Qt's own globals may already be gone, and tearing
// the application down after them crashed the program once its results were out.

#include <QApplication>

#include <sys/resource.h>

namespace kastro::bench {

inline QApplication& BenchApp()
{
    static int argc = 1;
    static char name[] = "kastro_benchmarks";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Processor time of the whole process so far, in all of its threads: on a busy
// machine a frame rate says how much of the cores the renderer got, this what it asked.
inline double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace kastro::bench
