# Script engine: workloads beside their reference-compiler builds, a bound host
# call, and compiling an event script against a large registry.
kastro_bench(scripting kastro_scripting_engine)
target_compile_definitions(bench_scripting PRIVATE SCRIPT_BENCH_DIR="${CMAKE_SOURCE_DIR}/bench/scripting")
