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
