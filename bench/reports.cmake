# Report tables: all project tables of a kitchen, and sorting a large table.
kastro_bench(reports kastro_reports)
target_include_directories(bench_reports PRIVATE ${CMAKE_SOURCE_DIR})
