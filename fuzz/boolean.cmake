# The polygon booleans fed with two outlines and an operation built from arbitrary bytes.
homara_fuzzer(boolean SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/boolean_fuzz.cpp DEPS homara_geometry)
