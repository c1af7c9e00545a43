# Build cost: every ui/ library and every test program precompiles the heavy
# headers of its kind (one header per kind, built once by the kind's first target
# and reused by the others), and libraries and test programs build in unity batches.
# The helpers below apply this, so new folders and programs get it without asking.
# Headless libraries compile plainly: one batch holds a whole folder, so the
# standard headers are parsed once per library anyway.
set(KASTRO_PCH_STD <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream> <functional>
    <map> <memory> <optional> <set> <sstream> <stdexcept> <string> <string_view> <variant> <vector>)
set(KASTRO_PCH_WIDGETS <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDir>
    <QHBoxLayout> <QImage> <QLabel> <QLineEdit> <QListWidget> <QMenu> <QPainter> <QPointer>
    <QPushButton> <QTimer> <QToolBar> <QTreeWidget> <QVBoxLayout> <QWidget>)
set(KASTRO_PCH_ui ${KASTRO_PCH_STD} ${KASTRO_PCH_WIDGETS})
set(KASTRO_PCH_program ${KASTRO_PCH_STD} <gtest/gtest.h> <gmock/gmock.h> <support/testpaths.h>)
# Not <QTest>: it reads macros Qt Test defines per program (QT_TESTCASE_BUILDDIR).
set(KASTRO_PCH_gui_program ${KASTRO_PCH_program} ${KASTRO_PCH_WIDGETS})

# kastro_precompile(<target> <kind>): the first target of a kind builds the kind's
# precompiled header, later ones reuse it (and so wait for the first one: keep it
# small). GCC takes a precompiled header only where the PIC setting agrees: Qt
# asks for -fPIC, so programs get it whether they use Qt or not. Macros the
# headers never look at may differ. Fuzz builds (clang) compile plainly.
function(kastro_precompile target kind)
  if(KASTRO_FUZZ)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_compile_options(${target} PRIVATE -fPIC)
    # Programs keep their QObject classes in .cpp files, which include their own
    # .moc, so the target's moc collection is empty: loading the header for it
    # would cost seconds for nothing.
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
      TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  get_property(holder GLOBAL PROPERTY KASTRO_PCH_HOLDER_${kind})
  if(holder)
    target_precompile_headers(${target} REUSE_FROM ${holder})
  else()
    target_precompile_headers(${target} PRIVATE ${KASTRO_PCH_${kind}})
    set_property(GLOBAL PROPERTY KASTRO_PCH_HOLDER_${kind} ${target})
  endif()
endfunction()

# kastro_unity(<target>): compiles the target's sources in batches of 128 files (a
# whole folder, as folders stand), so the headers every file of a folder shares are
# parsed, and their inline functions compiled, once per batch (each batch costs about
# eight seconds of its own). Helpers that files of one folder keep in anonymous
# namespaces must therefore have names of their own within the folder.
# GCC's check that a class with linkage holds no type of an anonymous namespace
# assumes the class's file is compiled on its own; in a batch it warns about
# classes that are private to their file all the same.
function(kastro_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 128)
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# kastro_library(<folder> [DEPS <targets>...] [UI_DEPS <targets>...])
#
# Builds the static library kastro_<name> from the .cpp files directly in the
# folder, and, when the folder has a ui/ subfolder, kastro_<name>_ui from those,
# linked against Qt Widgets (and DEPS directly when the folder has no headless
# code of its own). Headless code never sees Qt Widgets, and QObject classes live
# in ui/ folders: Qt's moc runs over the ui/ libraries only.
function(kastro_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;UI_DEPS" ${ARGN})
  string(REPLACE "/" "_" name "${folder}")
  set(dir ${CMAKE_SOURCE_DIR}/${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  # A folder may hold only windows (its model lives in subfolders).
  if(sources)
    add_library(kastro_${name} STATIC ${sources})
    set_target_properties(kastro_${name} PROPERTIES AUTOMOC OFF)
    kastro_unity(kastro_${name})
    target_include_directories(kastro_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(kastro_${name} PUBLIC ${ARG_DEPS})
    set(headless kastro_${name})
  else()
    set(headless ${ARG_DEPS})
  endif()
  if(EXISTS ${dir}/ui)
    file(GLOB ui_sources CONFIGURE_DEPENDS ${dir}/ui/*.cpp ${dir}/ui/*.h)
    if(ui_sources)
      add_library(kastro_${name}_ui STATIC ${ui_sources})
      kastro_unity(kastro_${name}_ui)
      target_include_directories(kastro_${name}_ui PUBLIC ${CMAKE_SOURCE_DIR})
      target_link_libraries(kastro_${name}_ui PUBLIC ${headless} Qt6::Widgets ${ARG_UI_DEPS})
      kastro_precompile(kastro_${name}_ui ui)
    endif()
  endif()
endfunction()

# kastro_test(<folder> [LIBS <targets>...] [GUI] [MOC] [OWN_DISPLAY] [PROPERTIES <ctest properties>...])
#
# One GoogleTest program per folder from tests/<folder>/*.cpp, labelled with the
# folder's name. GUI tests get a main() that makes a QApplication first. Qt's moc
# runs only for programs that ask for it (MOC): those with QObject classes of their
# own, which include their file's .moc. OWN_DISPLAY runs each test on an X display
# of its own, for tests that read their windows off the screen.
function(kastro_test folder)
  cmake_parse_arguments(ARG "GUI;MOC;OWN_DISPLAY" "" "LIBS;PROPERTIES" ${ARGN})
  string(REPLACE "/" "_" name "${folder}")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  set_target_properties(test_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  kastro_unity(test_${name})
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # Paths are joined at run time (tests/support/testpaths.h): a path compiled into
  # the test files would keep a checkout in another folder from hitting the cache.
  target_compile_definitions(test_${name} PRIVATE
    "KASTRO_TEST_DATA=TestSourcePath(\"tests/data/${folder}\")"
    "KASTRO_DATA_DIR=TestSourcePath(\"data\")"
    "KASTRO_SCREENSHOT_DIR=TestBuildPath(\"screenshots/${name}\")")
  if(ARG_GUI)
    target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} kastro_test_gui_main GTest::gmock)
    kastro_precompile(test_${name} gui_program)
  else()
    target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} GTest::gmock_main)
    kastro_precompile(test_${name} program)
  endif()
  set_target_properties(test_${name} PROPERTIES AUTOMOC ${ARG_MOC})
  target_link_libraries(test_${name} PRIVATE kastro_test_paths)
  if(KASTRO_FUZZ)
    # No precompiled header there to declare the path functions.
    target_compile_options(test_${name} PRIVATE -include support/testpaths.h)
  endif()
  if(ARG_OWN_DISPLAY)
    # gtest_discover_tests runs the program, and each test it finds, through this.
    set_target_properties(test_${name} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/scripts/own-display.sh")
  endif()
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${name} ${ARG_PROPERTIES})
endfunction()

# kastro_test_locate(<test target> <macro> <target>): <macro> in the test's files is
# the path of the file <target> builds, joined at run time like the folders above.
function(kastro_test_locate test macro target)
  target_compile_definitions(${test} PRIVATE
    "${macro}=TestBuildPath(\"$<PATH:RELATIVE_PATH,$<TARGET_FILE:${target}>,${CMAKE_BINARY_DIR}>\")")
endfunction()
