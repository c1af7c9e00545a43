# The command-line driver of the cutting optimiser for outside checks of its layouts;
# built with the benchmarks, not shipped.
add_executable(cutopt cutopt.cpp)
set_target_properties(cutopt PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
target_link_libraries(cutopt PRIVATE kastro_costing)
