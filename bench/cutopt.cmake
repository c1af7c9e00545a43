# The command-line driver of the cutting optimiser for outside checks of its layouts;
# built with the benchmarks, not shipped. It runs the tests' layout checker on request.
add_executable(cutopt cutopt.cpp ${CMAKE_SOURCE_DIR}/tests/costing/layoutcheck.cpp)
set_target_properties(cutopt PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
target_include_directories(cutopt PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(cutopt PRIVATE kastro_costing)
