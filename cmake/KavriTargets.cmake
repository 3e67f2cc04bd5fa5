# Shared compile settings for every target of ours.
add_library(kavri_settings INTERFACE)
target_compile_features(kavri_settings INTERFACE cxx_std_20)
target_compile_options(kavri_settings INTERFACE
  -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers -fcoroutines
  # A test's own code is a small part of what a test runs, and without optimisation it compiles
  # a quarter faster: the test programs were a third of a cold build (kavri_test_code below).
  $<$<CONFIG:Debug>:$<IF:$<BOOL:$<TARGET_PROPERTY:KAVRI_TEST_CODE>>,-O0,-Og>>
  $<$<CONFIG:Debug>:-g1>)
target_compile_definitions(kavri_settings INTERFACE
  QT_NO_URL_CAST_FROM_STRING
  # Signals are raised with Q_EMIT, which frees the word "emit" for the event bus.
  QT_NO_EMIT
  $<$<CONFIG:Release>:KAVRI_RELEASE_BUILD>)
target_include_directories(kavri_settings INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated_include)

# -DKAVRI_SANITIZE=address (or address,undefined) builds every target of ours with those
# sanitizers, in a build folder of its own (scripts/test_sanitized.sh). The ordinary build keeps
# one program of them: the column lifetime cases (tests/CMakeLists.txt).
set(KAVRI_SANITIZE "" CACHE STRING "Sanitizers every target of ours is built with, e.g. address")
if(KAVRI_SANITIZE)
  target_compile_options(kavri_settings INTERFACE -fsanitize=${KAVRI_SANITIZE} -fno-omit-frame-pointer)
  target_link_options(kavri_settings INTERFACE -fsanitize=${KAVRI_SANITIZE})
endif()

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

# ---- Start-up: binding the layers ------------------------------------------------------
# The program loads one library of its own: the layers, the core among them, are static
# libraries linked whole into `app`, whose symbols stay inside it except the few the runner and
# the media plugin take (cmake/app_exports.map.in). Each layer a shared library of default
# visibility cost the dynamic linker about 128,000 relocations at every start, most of them
# symbol lookups of the program's own classes and functions, and the core's 12,000 exported
# symbols alone were a megabyte of symbol tables read at every start; inside one library they
# are resolved when it is linked. A test program or benchmark links the layers it needs whole,
# as `app` does, so each process holds exactly one copy of each layer and of its singletons:
# inside `app` for the program, inside the test program for a test. The media plugin subclasses
# the core's players and takes them from whichever of the two loaded it.
# -DKAVRI_LAYERS_IN_APP=OFF builds every layer as a shared library of its own, as before.
option(KAVRI_LAYERS_IN_APP "The layers are linked whole into app" ON)

# What app shows its loader: the runner's entry points and the core's players, which the media
# plugin subclasses. A test program or benchmark holds the core itself and shows the plugin the
# same players (kavri_shows_plugin_symbols).
file(READ ${PROJECT_SOURCE_DIR}/cmake/plugin_symbols.txt KAVRI_PLUGIN_SYMBOLS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/plugin_symbols.txt)
set(KAVRI_APP_EXPORTS ${PROJECT_BINARY_DIR}/app_exports.map)
set(KAVRI_PLUGIN_SYMBOLS_LIST ${PROJECT_BINARY_DIR}/plugin_symbols.list)
configure_file(${PROJECT_SOURCE_DIR}/cmake/app_exports.map.in ${KAVRI_APP_EXPORTS} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/plugin_symbols.list.in ${KAVRI_PLUGIN_SYMBOLS_LIST} @ONLY)

# kavri_shows_plugin_symbols(target): a program that links the core whole exports the players
# to the media plugin it may load.
function(kavri_shows_plugin_symbols target)
  if(KAVRI_LAYERS_IN_APP AND NOT WIN32 AND NOT APPLE)
    target_link_options(${target} PRIVATE -Wl,--dynamic-list=${KAVRI_PLUGIN_SYMBOLS_LIST})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${KAVRI_PLUGIN_SYMBOLS_LIST})
  endif()
endfunction()
# A shared layer binds calls to its own functions when linked (ELF); what another layer, a
# test or a plugin calls is still exported. Data symbols stay interposable (tests and the
# runner may hold copies of them). Windows DLLs bind their own calls already.
option(KAVRI_BIND_OWN_FUNCTIONS "Layers bind calls to their own functions when linked (ELF)" ON)

# kavri_layer_ref(OUT lib): how a target links LIB: whole when it is a static layer.
function(kavri_layer_ref out lib)
  set(ref ${lib})
  if(TARGET ${lib})
    get_target_property(whole ${lib} KAVRI_WHOLE_LAYER)
    if(whole)
      set(ref "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    endif()
  endif()
  set(${out} ${ref} PARENT_SCOPE)
endfunction()

# kavri_link_layers(target PUBLIC|PRIVATE lib...): links each LIB, a static layer whole.
function(kavri_link_layers target scope)
  set(refs)
  foreach(lib IN LISTS ARGN)
    kavri_layer_ref(ref ${lib})
    list(APPEND refs ${ref})
  endforeach()
  target_link_libraries(${target} ${scope} ${refs})
endfunction()

# kavri_layer(NAME DIRS dir... [EXCLUDE regex...] LINKS lib... [WIDGETS] [IN_APP] [OBJECT])
# A layer is a library made of every source file below its folders: shared, or with IN_APP
# (and KAVRI_LAYERS_IN_APP) a static library linked whole into app and into the tests;
# OBJECT makes its objects part of each target that links it directly (the app's own code).
function(kavri_layer name)
  cmake_parse_arguments(L "WIDGETS;IN_APP;OBJECT" "" "DIRS;EXCLUDE;LINKS" ${ARGN})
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
  if(L_OBJECT AND KAVRI_LAYERS_IN_APP)
    add_library(${name} OBJECT ${srcs})
    target_compile_definitions(${name} PRIVATE app_EXPORTS)
  elseif(L_IN_APP AND KAVRI_LAYERS_IN_APP)
    add_library(${name} STATIC ${srcs})
    set_target_properties(${name} PROPERTIES KAVRI_WHOLE_LAYER ON)
    # The define a shared layer is built with, so its objects are the same in either form
    # (and a compiler cache serves both).
    target_compile_definitions(${name} PRIVATE ${name}_EXPORTS)
  else()
    add_library(${name} SHARED ${srcs})
    if(KAVRI_BIND_OWN_FUNCTIONS AND NOT WIN32 AND NOT APPLE)
      target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
    endif()
  endif()
  target_link_libraries(${name} PUBLIC kavri_settings)
  kavri_link_layers(${name} PUBLIC ${L_LINKS})
  kavri_autogen_follows_sources(${name} "${srcs}")
  kavri_unity(${name} ${srcs})
  if(L_WIDGETS)
    kavri_shared_pch(${name} widgets ${KAVRI_PCH_WIDGETS})
  else()
    kavri_shared_pch(${name} core ${KAVRI_PCH_CORE})
  endif()
endfunction()

# kavri_shared_pch(target kind header...): TARGET uses the precompiled header of KIND, made once
# by a target of its own with the shared settings and nothing else defined. g++ takes a header
# only where every name defined when it was made is defined alike, so a layer's own export macro
# would keep it to that layer; a name defined only where it is used is fine if the headers never
# read it. Each layer's header of its own cost about ten seconds of a two-core cold build.
function(kavri_shared_pch target kind)
  set(donor kavri_pch_${kind})
  if(NOT TARGET ${donor})
    set(src ${CMAKE_BINARY_DIR}/${donor}.cpp)
    if(NOT EXISTS ${src})
      file(WRITE ${src} "// The precompiled header's own translation unit.\n")
    endif()
    add_library(${donor} OBJECT ${src})
    set_target_properties(${donor} PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    if(kind STREQUAL "widgets")
      target_link_libraries(${donor} PRIVATE kavri_settings Qt6::Widgets)
    else()
      target_link_libraries(${donor} PRIVATE kavri_settings Qt6::Core)
    endif()
    target_precompile_headers(${donor} PRIVATE ${ARGN})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

# ---- Build speed: unity batches ---------------------------------------------------------
# Every target of ours compiles its .cpp files in batches of KAVRI_UNITY_BATCH, in path
# order (so a batch holds neighbouring files and an edit rebuilds its neighbours only): the
# Qt and standard headers are then read once per batch instead of once per file. Within a
# target, file-local names (anonymous namespaces, statics, macros) must therefore be unique:
# name a helper after what it does, and move one that several files need into a shared
# header. Batches of 32 took the page layer 16 % less processor time than batches of 16 (872 s
# against 1,034 s), and use the target's precompiled header as well: a cold build took 5 %
# less processor time with it (1,923 s against 2,019 s). A file that cannot share a batch
# gets SKIP_UNITY_BUILD_INCLUSION and builds on its own. CI builds with the same setting, so
# a new clash fails there at once.
# -DKAVRI_UNITY=OFF builds every file on its own, with the precompiled header.
option(KAVRI_UNITY "Build sources in unity batches" ON)
set(KAVRI_UNITY_BATCH 32 CACHE STRING "Hand-written source files per unity batch")
option(KAVRI_UNITY_PCH "Batches use the target's precompiled header too" ON)
set(KAVRI_RECORD_BATCH 32 CACHE STRING "Generated record sources per unity batch")

# kavri_unity_groups(target prefix size file...): puts the .cpp files among FILE... into
# batches of SIZE named PREFIX_0, PREFIX_1, ...
function(kavri_unity_groups target prefix size)
  if(NOT KAVRI_UNITY)
    return()
  endif()
  set(n 0)
  foreach(src IN LISTS ARGN)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
    if(skip)
      continue()
    endif()
    math(EXPR batch "${n} / ${size}")
    set_source_files_properties(${src} PROPERTIES UNITY_GROUP "${prefix}_${batch}")
    math(EXPR n "${n} + 1")
  endforeach()
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ON UNITY_BUILD_MODE GROUP UNITY_BUILD_UNIQUE_ID KAVRI_UNITY_ID)
  if(NOT KAVRI_UNITY_PCH)
    set_target_properties(${target} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
  endif()
  # g++ takes every file of a batch for a header and warns of each coroutine frame that holds
  # a type of the file's own anonymous namespace; that holds nothing a header would share.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# kavri_unity(target file...): the hand-written files of TARGET build in batches.
function(kavri_unity target)
  kavri_unity_groups(${target} ${target} ${KAVRI_UNITY_BATCH} ${ARGN})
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
# A warning fails the build of every target of ours, the tests and benchmarks as much as the
# product: one warning let stand is soon one of many that nobody reads. A compiler newer than the
# one the code is kept clean with may be given -DKAVRI_WARNINGS_AS_ERRORS=OFF.
option(KAVRI_WARNINGS_AS_ERRORS "Warnings fail the build of our own code" ON)
if(KAVRI_WARNINGS_AS_ERRORS)
  target_compile_options(kavri_settings INTERFACE -Werror)
endif()

# ---- Build speed: moc -------------------------------------------------------------------
# moc preprocesses every header a header includes, to learn the macros its classes use, and
# through ours it read the whole of Qt's and the standard library's headers again for each
# of about 500 headers: 0.22 s a header against 0.007 s, about two minutes of processor time
# in a cold build. Our classes use no macro of those folders that moc does not know itself,
# so moc is first given only this project's folders, and a file it cannot read so (one that
# names an interface a Qt header declares) is read again with the whole path. The output
# differs only where a Qt header asks moc to include a header of its own, which the files
# concerned include already. -DKAVRI_MOC_OWN_INCLUDES=OFF gives moc the whole path again.
option(KAVRI_MOC_OWN_INCLUDES "moc reads only this project's headers" ON)

# kavri_moc_own_includes(dir): every target below DIR that runs moc runs it so.
function(kavri_moc_own_includes dir)
  if(NOT KAVRI_MOC_OWN_INCLUDES OR WIN32 OR NOT TARGET Qt6::moc)
    return()
  endif()
  get_target_property(KAVRI_QT_MOC Qt6::moc IMPORTED_LOCATION)
  if(NOT KAVRI_QT_MOC)
    get_target_property(KAVRI_QT_MOC Qt6::moc LOCATION)
  endif()
  set(wrapper ${PROJECT_BINARY_DIR}/moc_own_includes.sh)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/moc_own_includes.sh.in ${wrapper} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(dirs ${dir})
  while(dirs)
    list(POP_FRONT dirs d)
    get_property(subdirs DIRECTORY ${d} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${d} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(type ${t} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY")
        continue()
      endif()
      get_target_property(automoc ${t} AUTOMOC)
      if(automoc)
        set_target_properties(${t} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
      endif()
    endforeach()
  endwhile()
endfunction()
