# kastro_library(<folder> [DEPS <targets>...] [UI_DEPS <targets>...])
#
# Builds the static library kastro_<name> from the .cpp files directly in the
# folder, and, when the folder has a ui/ subfolder, kastro_<name>_ui from those,
# linked against Qt Widgets. Headless code never sees Qt Widgets.
function(kastro_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;UI_DEPS" ${ARGN})
  string(REPLACE "/" "_" name "${folder}")
  set(dir ${CMAKE_SOURCE_DIR}/${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT sources)
    return()
  endif()
  add_library(kastro_${name} STATIC ${sources})
  target_include_directories(kastro_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(kastro_${name} PUBLIC ${ARG_DEPS})
  if(EXISTS ${dir}/ui)
    file(GLOB ui_sources CONFIGURE_DEPENDS ${dir}/ui/*.cpp ${dir}/ui/*.h)
    if(ui_sources)
      add_library(kastro_${name}_ui STATIC ${ui_sources})
      target_link_libraries(kastro_${name}_ui PUBLIC kastro_${name} Qt6::Widgets ${ARG_UI_DEPS})
    endif()
  endif()
endfunction()

# kastro_test(<folder> [LIBS <targets>...] [GUI] [PROPERTIES <ctest properties>...])
#
# One GoogleTest program per folder from tests/<folder>/*.cpp, labelled with the
# folder's name. GUI tests get a main() that makes a QApplication first.
function(kastro_test folder)
  cmake_parse_arguments(ARG "GUI" "" "LIBS;PROPERTIES" ${ARGN})
  string(REPLACE "/" "_" name "${folder}")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  set_target_properties(test_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(test_${name} PRIVATE
    KASTRO_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data/${folder}"
    KASTRO_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
  if(ARG_GUI)
    target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} kastro_test_gui_main GTest::gmock)
  else()
    target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} GTest::gmock_main)
  endif()
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${name} ${ARG_PROPERTIES})
endfunction()
