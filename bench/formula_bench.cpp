// Evaluations per second of typical cabinet formulas (positions and sizes over the
// height, width, depth, board thickness and user variables), compiled once and
// one-off, with the same formulas through muparser beside them.
#include "foundation/expressionparser.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <memory>
#include <vector>

namespace {

// Each row holds one formula in two spellings, one per parser, and the four benchmarks walk the
// same table with the same variable values, so their item rates can be compared. The compiled pair
// sets its parsers up before the timed loop; the one-off pair builds a parser, defines the
// variables and parses inside it.
struct Formula {
    const char* kastro;
    const char* muparser;
};

// The two spellings of a row must give the same value: the right one takes commas and ?: where the
// left takes semicolons and if(). With the defaults below, the round row gives 684/32 = 21.375,
// then 21*32 = 672 in both. A new variable name needs defining in both DefineAll overloads.
const Formula kFormulas[] = {
    {"w-2*d", "w-2*d"},
    {"h-d-80", "h-d-80"},
    {"(w-2*d)/2-1.5", "(w-2*d)/2-1.5"},
    {"if(w>600;2;1)", "w>600 ? 2 : 1"},
    {"dub-20-d", "dub-20-d"},
    {"h/2+d", "h/2+d"},
    {"max(w-2*d;0)/n", "max(w-2*d,0)/n"},
    {"(h-100-2*d)/(n+1)*k+d", "(h-100-2*d)/(n+1)*k+d"},
    {"round((h-2*d)/32)*32", "rint((h-2*d)/32)*32"},
    {"w*0.5+if(h>=720;16;0)", "w*0.5+(h>=720 ? 16 : 0)"},
    {"sqrt(w^2+dub^2)-2*d", "sqrt(w^2+dub^2)-2*d"},
    {"(w-4)/2-razmak/2", "(w-4)/2-razmak/2"},
};
constexpr int kCount = sizeof kFormulas / sizeof kFormulas[0];

struct Values {
    double h = 720, w = 600, dub = 560, d = 18, n = 2, k = 1, razmak = 3;
};

void DefineAll(kastro::TExpressionParser& p, const Values& v)
{
    p.DefineVariable("h", v.h);
    p.DefineVariable("w", v.w);
    p.DefineVariable("dub", v.dub);
    p.DefineVariable("d", v.d);
    p.DefineVariable("n", v.n);
    p.DefineVariable("k", v.k);
    p.DefineVariable("razmak", v.razmak);
}

// muParser keeps the addresses, not the numbers, so the Values must outlive the parser and stay
// where it is.
void DefineAll(mu::Parser& p, Values& v)
{
    p.DefineVar("h", &v.h);
    p.DefineVar("w", &v.w);
    p.DefineVar("dub", &v.dub);
    p.DefineVar("d", &v.d);
    p.DefineVar("n", &v.n);
    p.DefineVar("k", &v.k);
    p.DefineVar("razmak", &v.razmak);
}

void KastroCompiled(benchmark::State& state)
{
    kastro::TExpressionParser parser;
    DefineAll(parser, Values{});
    // AddExpression's indices are kept in table order, and the timed loop asks for results by
    // index alone.
    std::vector<int> indices;
    for (const auto& f : kFormulas)
        indices.push_back(parser.AddExpression(f.kastro));
    for (auto _ : state)
        for (int index : indices)
            benchmark::DoNotOptimize(parser.GetResults(index));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(KastroCompiled);

void MuParserCompiled(benchmark::State& state)
{
    Values values;
    std::vector<std::unique_ptr<mu::Parser>> parsers;
    for (const auto& f : kFormulas) {
        auto p = std::make_unique<mu::Parser>();
        DefineAll(*p, values);
        p->SetExpr(f.muparser);
        // muParser parses on the first Eval, so this untimed call keeps that work out of the loop.
        p->Eval();
        parsers.push_back(std::move(p));
    }
    for (auto _ : state)
        for (auto& p : parsers)
            benchmark::DoNotOptimize(p->Eval());
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(MuParserCompiled);

void KastroOneOff(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& f : kFormulas) {
            kastro::TExpressionParser parser;
            DefineAll(parser, Values{});
            benchmark::DoNotOptimize(parser.Evaluate(f.kastro));
        }
    }
    // One item is one formula, so an iteration counts 12.
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(KastroOneOff);

void MuParserOneOff(benchmark::State& state)
{
    Values values;
    for (auto _ : state) {
        for (const auto& f : kFormulas) {
            mu::Parser parser;
            DefineAll(parser, values);
            parser.SetExpr(f.muparser);
            benchmark::DoNotOptimize(parser.Eval());
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(MuParserOneOff);

} // namespace
