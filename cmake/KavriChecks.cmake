# Source checks that run with the tests: known misspellings in our names and comments, Latin-1
# views of non-ASCII text, controllers' public state, POSIX-only calls outside a platform guard,
# server amounts shown without the money helper, co_await inside a condition, file-local copies
# of the shared small helpers, elided emoji texts drawn by the painter itself, includes against the
# layers or into another page feature, labels that are not the program's own, text editors that are
# Qt's own, and the committed .clang-format.
# `cmake --build build --target format` applies the format.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(KAVRI_CLANG_FORMAT NAMES clang-format-14 clang-format)

# A check over the tree, source.NAME, and its self-test, source.NAME_finds_faults, which feeds it
# the faults it must find.
function(kavri_source_check name script)
  add_test(NAME source.${name}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/${script}.py ${PROJECT_SOURCE_DIR})
  add_test(NAME source.${name}_finds_faults
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/${script}.py --self-test)
endfunction()

kavri_source_check(spelling check_spelling)
# A Latin-1 view of non-ASCII text compiles and never equals the words it spells.
kavri_source_check(latin1 check_latin1)
# A controller's state is its own: a public data member lets a page write what the controller decides.
kavri_source_check(controller_state check_controller_state)
# A server amount on show is read by the money helper: pasted after "¥" it would show "¥abc".
kavri_source_check(money check_money)
# What builds here must build on Windows: POSIX-only headers and calls only inside a platform guard.
kavri_source_check(portable check_portable)
# A co_await inside an if, while, switch or for condition: g++ 12 may resume the coroutine through a
# garbage handle; and a coroutine lambda, whose by-value parameter g++ 12 may destroy twice.
kavri_source_check(coroutines check_coroutines)
# A tap handler runs its stored callback through a copy: what it runs may delete the widget.
kavri_source_check(taps check_taps)
# The small helpers that have one home (optional text to text, emptying a layout) are not copied.
kavri_source_check(helpers check_helpers)
# A text elided with its emoji as stand-ins is drawn by the emoji module: the painter's own
# drawText would have the font engine lay out (and decode) every colour emoji it holds at each paint.
kavri_source_check(emoji_draws check_emoji_draws)
# Includes run down the layers only (component/ never includes pages/), and a page reaches another
# feature only through its launcher or rules header; what crossed before is a printed list.
kavri_source_check(layers check_layers)
# Every text field of the records is bounded by its kind, every price an amount, every count a page
# shows a count: what an answer brings is bounded and typed where it is read.
kavri_source_check(records check_records)
# Every label is the program's own, which measures a record's long text once per width.
kavri_source_check(labels check_labels)
# Every plain text field is the program's own, which holds emoji as pictures of their advance.
kavri_source_check(editors check_editors)
# A colour made from a packed ARGB value keeps its alpha: QColor(QRgb) reads red, green and blue only.
kavri_source_check(colour_alpha check_colour_alpha)
# The record generator refuses a schema that does not hold together (an enum's word listed twice,
# enum= on a field that is no text, ...) instead of generating code that means something else.
add_test(NAME source.record_schema_finds_faults
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/record_gen.py --self-test)

# The first screens' pictures show without the font database: their text is outlines
# (tools/svg_outlines), and the tool that makes them draws them as the text was.
add_test(NAME tools.svg_outlines_self_test COMMAND make_svg_outlines --self-test)
set(first_screen_pictures
  ${PROJECT_SOURCE_DIR}/kavri_app/pages/assets/lanch.svg
  ${PROJECT_SOURCE_DIR}/kavri_app/pages/assets/big-logo.svg
  ${PROJECT_SOURCE_DIR}/kavri_app/pages/assets/images/icon_splash_01.svg
  ${PROJECT_SOURCE_DIR}/kavri_app/pages/assets/images/icon_splash_02.svg
  ${PROJECT_SOURCE_DIR}/kavri_app/pages/assets/images/icon_splash_03.svg
  ${PROJECT_SOURCE_DIR}/kavri_app/pages/assets/images/icon_splash_04.svg
  ${PROJECT_SOURCE_DIR}/kavri_app/pages/assets/images/icon_splash_05.svg
  ${PROJECT_SOURCE_DIR}/kavri_app/pages/assets/images/icon_splash_055.svg)
add_test(NAME tools.first_screen_pictures_outlined COMMAND make_svg_outlines --check ${first_screen_pictures})
# A runtime folder of the build's own: without one Qt makes a shared "runtime-<user>" in the
# system's temporary folder, which nobody removes.
set_tests_properties(tools.svg_outlines_self_test tools.first_screen_pictures_outlined
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/tools_runtime")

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

# The Windows layer and its helper tests, cross-compiled with mingw-w64 on every test run.
find_program(KAVRI_MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(KAVRI_MINGW_CXX)
  add_test(NAME runner.windows_cross_build
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DBINARY=${CMAKE_BINARY_DIR}/windows-cross
            -DCCACHE=${CCACHE_PROGRAM} -P ${PROJECT_SOURCE_DIR}/cmake/windows_cross_check.cmake)
  set_tests_properties(runner.windows_cross_build PROPERTIES TIMEOUT 600)
else()
  message(WARNING "mingw-w64 not found: the Windows layer's cross build is left out of the tests")
endif()
