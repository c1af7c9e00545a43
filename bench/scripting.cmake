# Script engine: workloads beside their reference-compiler builds, a bound host
# call, and compiling an event script against a large registry.
kastro_bench(scripting kastro_scripting_engine)
