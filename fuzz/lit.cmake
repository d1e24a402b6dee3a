# The project-file reader fed with arbitrary bytes: opened and merged into a document with objects.
if(TARGET homara_files)
  homara_fuzzer(lit SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lit_fuzz.cpp DEPS homara_files)
endif()
