# Configures and builds runner/windows/cross with the mingw-w64 toolchain; fails on any error
# or warning of the Windows layer.
set(args -S ${SOURCE}/runner/windows/cross -B ${BINARY} -G Ninja -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_TOOLCHAIN_FILE=${SOURCE}/cmake/mingw-w64-x86_64.cmake)
if(CCACHE)
  list(APPEND args -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE})
  # A test writes only below the build folder: the cross objects' cache lives beside them, not
  # in the user's home, and the configure and build steps below (and every compiler call of
  # theirs) inherit it.
  set(ENV{CCACHE_DIR} ${BINARY}-ccache)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} ${args} RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the Windows layer's cross build could not be configured")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the Windows layer does not build with mingw-w64")
endif()
foreach(program kavri_windows_layer.exe runner_helper_tests.exe native_process_tests.exe)
  if(NOT EXISTS ${BINARY}/${program})
    message(FATAL_ERROR "${program} was not made")
  endif()
endforeach()
