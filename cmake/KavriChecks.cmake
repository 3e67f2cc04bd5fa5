# Source checks that run with the tests: known misspellings in our names and comments, and
# the committed .clang-format. `cmake --build build --target format` applies the format.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(KAVRI_CLANG_FORMAT NAMES clang-format-14 clang-format)

add_test(NAME source.spelling
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_spelling.py ${PROJECT_SOURCE_DIR})
add_test(NAME source.spelling_finds_faults
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_spelling.py --self-test)

if(KAVRI_CLANG_FORMAT)
  add_test(NAME source.format
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_format.py ${PROJECT_SOURCE_DIR}
            --clang-format ${KAVRI_CLANG_FORMAT})
  add_custom_target(format
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_format.py ${PROJECT_SOURCE_DIR}
            --fix --clang-format ${KAVRI_CLANG_FORMAT}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Applying .clang-format to every tracked C++ file"
    VERBATIM)
else()
  message(WARNING "clang-format not found: the format check and the format target are left out")
endif()
