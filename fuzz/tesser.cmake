# The triangulator fed with faces built from arbitrary bytes, its result checked against what it says.
homara_fuzzer(tesser SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tesser_fuzz.cpp DEPS homara_geometry)
