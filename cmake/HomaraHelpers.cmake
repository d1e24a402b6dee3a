# Shared helpers for the subsystem libraries and their tests.
include(GoogleTest)

# homara_library(NAME SOURCES... [DEPS libs...]) builds src/<NAME> as homara_<NAME>.
function(homara_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(homara_${name} STATIC ${ARG_SOURCES})
  target_include_directories(homara_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(homara_${name} PUBLIC ${ARG_DEPS})
endfunction()

# homara_test(NAME SOURCES... [DEPS libs...] [GUI]) adds one GoogleTest program.
# Each test case runs as its own process in a fresh temporary folder (see tests/support).
# GUI tests need a display and run without leak detection (Mesa and D-Bus keep allocations).
function(homara_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE homara_gui_test_main ${ARG_DEPS})
    set(env "ASAN_OPTIONS=detect_leaks=0")
    # Windows of two tests on one display steal each other's focus and pop-ups: one at a time.
    set(lock "x-display")
  else()
    target_link_libraries(${name} PRIVATE homara_test_main ${ARG_DEPS})
    set(env "")
    set(lock "")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${env}" LABELS "${name}" RESOURCE_LOCK "${lock}")
endfunction()

# homara_subsystem(NAME [DEPS libs...]): the library homara_<NAME> made of every .cpp in the folder.
function(homara_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${ex}")
  endforeach()
  if(NOT sources)
    return()  # nothing built in this subsystem yet
  endif()
  homara_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()

# homara_subsystem_tests(NAME [DEPS libs...]): *_test.cpp of the folder become homara_<NAME>_tests
# (headless), *_guitest.cpp become homara_<NAME>_guitests (need a display).
function(homara_subsystem_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;GUI_DEPS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB guitests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_guitest.cpp)
  if(tests)
    homara_test(homara_${name}_tests SOURCES ${tests} DEPS ${ARG_DEPS})
  endif()
  if(guitests AND HOMARA_GUI)
    homara_test(homara_${name}_guitests GUI SOURCES ${guitests} DEPS ${ARG_DEPS} ${ARG_GUI_DEPS})
  endif()
endfunction()
