# Shared compile settings for every target of ours.
add_library(kavri_settings INTERFACE)
target_compile_features(kavri_settings INTERFACE cxx_std_20)
target_compile_options(kavri_settings INTERFACE
  -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers -fcoroutines
  $<$<CONFIG:Debug>:-Og -g1>)
target_compile_definitions(kavri_settings INTERFACE
  QT_NO_URL_CAST_FROM_STRING
  # Signals are raised with Q_EMIT, which frees the word "emit" for the event bus.
  QT_NO_EMIT
  $<$<CONFIG:Release>:KAVRI_RELEASE_BUILD>)
target_include_directories(kavri_settings INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated_include)

set(KAVRI_PCH_CORE <QtCore/QObject> <QtCore/QString> <QtCore/QVariant> <QtCore/QVariantMap>
  <QtCore/QList> <QtCore/QHash> <QtCore/QDebug> <QtCore/QPointer> <QtCore/QTimer> <functional> <memory> <optional>)
set(KAVRI_PCH_WIDGETS ${KAVRI_PCH_CORE} <QtWidgets/QWidget> <QtWidgets/QLabel> <QtWidgets/QBoxLayout>)

# Automoc must see a new Q_OBJECT header on an incremental build, but its step does not
# re-run when only a glob changed; forget its stamp whenever the target's source list changes.
function(kavri_autogen_follows_sources target srcs)
  set(listing_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(previous "")
  if(EXISTS ${listing_file})
    file(READ ${listing_file} previous)
  endif()
  if(NOT previous STREQUAL "${srcs}")
    file(WRITE ${listing_file} "${srcs}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# kavri_layer(NAME DIRS dir... [EXCLUDE regex...] LINKS lib... [WIDGETS])
# A layer is a shared library made of every source file below its folders.
function(kavri_layer name)
  cmake_parse_arguments(L "WIDGETS" "" "DIRS;EXCLUDE;LINKS" ${ARGN})
  set(srcs)
  foreach(d IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h
      ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.qrc)
    list(APPEND srcs ${found})
  endforeach()
  foreach(rx IN LISTS L_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${rx}")
  endforeach()
  add_library(${name} SHARED ${srcs})
  target_link_libraries(${name} PUBLIC kavri_settings ${L_LINKS})
  kavri_autogen_follows_sources(${name} "${srcs}")
  if(L_WIDGETS)
    target_precompile_headers(${name} PRIVATE ${KAVRI_PCH_WIDGETS})
  else()
    target_precompile_headers(${name} PRIVATE ${KAVRI_PCH_CORE})
  endif()
endfunction()

# ---- Build speed: unity batches ---------------------------------------------------------
# Generated records build in batches of KAVRI_UNITY_BATCH files (cmake/KavriRecords.cmake),
# so the Qt headers they share are read once per batch instead of once per file.
# kavri_unity(target) batches a whole target the same way; within it, file-local names
# (anonymous namespaces, statics) must then be unique: name a helper after what it does, not
# "make", "steps" or "kFrameMs". The hand-written layers do not use it yet: their files still
# share such names. A batch already reads its headers once, so the precompiled header would
# cost more to build than it saves and is left out. -DKAVRI_UNITY=OFF builds every file on
# its own.
option(KAVRI_UNITY "Build sources in unity batches" ON)
set(KAVRI_UNITY_BATCH 16 CACHE STRING "Source files per unity batch")

# kavri_file_by_file(target): a target whose files still share file-local names (the page
# files' registration objects, the test files' helpers, the core layer's small helpers such
# as textOrNull or replaceFile) builds file by file until they differ.
function(kavri_file_by_file target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF DISABLE_PRECOMPILE_HEADERS OFF)
endfunction()

function(kavri_unity target)
  if(KAVRI_UNITY)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${KAVRI_UNITY_BATCH}
      UNITY_BUILD_UNIQUE_ID KAVRI_UNITY_ID
      DISABLE_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# Stricter settings for our own code: no C casts, and a virtual destructor wherever a class
# has virtual functions. Product code also makes text from byte strings only where a call
# says how (QStringLiteral, QLatin1String, fromUtf8) and joins strings through
# QStringBuilder; tests and benchmarks, whose assertions compare with plain literals, keep
# Qt's default string conversions.
set(kavri_product_code "$<NOT:$<OR:$<PATH:IS_PREFIX,${PROJECT_SOURCE_DIR}/tests,$<TARGET_PROPERTY:SOURCE_DIR>>,$<PATH:IS_PREFIX,${PROJECT_SOURCE_DIR}/bench,$<TARGET_PROPERTY:SOURCE_DIR>>>>")
target_compile_definitions(kavri_settings INTERFACE
  $<${kavri_product_code}:QT_NO_CAST_FROM_ASCII> $<${kavri_product_code}:QT_USE_QSTRINGBUILDER>)
target_compile_options(kavri_settings INTERFACE -Wnon-virtual-dtor -Wold-style-cast)
