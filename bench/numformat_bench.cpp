// A million machine-program coordinates in general 6 and "%5.3f", against the C
// library's snprintf (which rounds halves to even and follows the locale); the
// program's formats should stay at least half as fast.
#include "foundation/numformat.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

namespace {

const std::vector<double>& Coordinates()
{
    static const std::vector<double> values = [] {
        std::mt19937 random(69);
        std::uniform_real_distribution<float> mm(-3000.0f, 3000.0f);
        std::vector<double> v(1000000);
        for (double& x : v)
            x = mm(random); // Singles widened, as the writers hold them
        return v;
    }();
    return values;
}

void BM_General6(benchmark::State& state)
{
    for (auto _ : state)
        for (double x : Coordinates())
            benchmark::DoNotOptimize(kastro::FloatGeneral(x, 6));
}
BENCHMARK(BM_General6)->Unit(benchmark::kMillisecond);

void BM_SnprintfG6(benchmark::State& state)
{
    char buf[32];
    for (auto _ : state)
        for (double x : Coordinates()) {
            std::snprintf(buf, sizeof buf, "%.6g", x);
            benchmark::DoNotOptimize(std::string(buf));
        }
}
BENCHMARK(BM_SnprintfG6)->Unit(benchmark::kMillisecond);

void BM_Pattern5_3f(benchmark::State& state)
{
    const std::string pattern = "%5.3f";
    std::vector<kastro::FormatArg> args(1);
    args[0] = kastro::FormatArg::Of(0.0);
    for (auto _ : state)
        for (double x : Coordinates()) {
            args[0].x = x;
            benchmark::DoNotOptimize(kastro::FormatText(pattern, args));
        }
}
BENCHMARK(BM_Pattern5_3f)->Unit(benchmark::kMillisecond);

void BM_Snprintf5_3f(benchmark::State& state)
{
    char buf[32];
    for (auto _ : state)
        for (double x : Coordinates()) {
            std::snprintf(buf, sizeof buf, "%5.3f", x);
            benchmark::DoNotOptimize(std::string(buf));
        }
}
BENCHMARK(BM_Snprintf5_3f)->Unit(benchmark::kMillisecond);

} // namespace
