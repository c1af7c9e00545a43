# Formula engine: compiled and one-off evaluation of cabinet formulas, beside muparser.
find_path(MUPARSER_INCLUDE_DIR muParser.h)
find_library(MUPARSER_LIBRARY muparser)
if(MUPARSER_INCLUDE_DIR AND MUPARSER_LIBRARY)
  kastro_bench(formula kastro_foundation ${MUPARSER_LIBRARY})
  target_include_directories(kastro_benchmarks PRIVATE ${MUPARSER_INCLUDE_DIR})
else()
  message(STATUS "muparser not found: the formula benchmark is left out")
endif()
