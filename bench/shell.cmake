# Start-up to the shown main window (offscreen), and listing an element library
# folder of 5,000 files.
kastro_bench(shell kastro_shell_ui)
target_compile_definitions(bench_shell PRIVATE KASTRO_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
