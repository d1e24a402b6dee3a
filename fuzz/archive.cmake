# The list-archive reader fed with arbitrary bytes.
homara_fuzzer(archive SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/archive_fuzz.cpp DEPS homara_foundation)
