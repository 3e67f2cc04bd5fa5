# Records from the schema: tools/record_gen.py turns every *.records file of a schema folder
# into record headers (on the include path as kavri_app/models/<stem>.h) and reader/writer
# sources (kavri_app/generated/json/<stem>.g.cpp), and the build runs it again whenever a
# schema file or the generator changes. See docs/records.md.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Cached, because the function below is also called from other directories (the tests).
set(KAVRI_PYTHON ${Python3_EXECUTABLE} CACHE INTERNAL "")
set(KAVRI_RECORD_GEN ${PROJECT_SOURCE_DIR}/tools/record_gen.py CACHE INTERNAL "")

# kavri_add_records(TARGET SCHEMA_DIR OUT_DIR [NO_TABLE])
# Generates the records of SCHEMA_DIR into OUT_DIR and compiles them into TARGET.
function(kavri_add_records target schema_dir out_dir)
  cmake_parse_arguments(R "NO_TABLE" "" "" ${ARGN})
  file(GLOB schema_files CONFIGURE_DEPENDS ${schema_dir}/*.records)
  set(inc_dir ${out_dir}/include)
  set(src_dir ${out_dir}/src)
  set(args --schema ${schema_dir} --include-out ${inc_dir} --source-out ${src_dir})
  if(R_NO_TABLE)
    list(APPEND args --no-table)
  endif()
  # Which files a schema makes is known only by reading it, so a schema edit re-runs this
  # configure step as well as the generator.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${schema_files} ${KAVRI_RECORD_GEN})
  execute_process(COMMAND ${KAVRI_PYTHON} ${KAVRI_RECORD_GEN} ${args} --list
    OUTPUT_VARIABLE outputs ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "record generator failed (${rc}): ${err}")
  endif()
  set(stamp ${out_dir}/records.stamp)
  add_custom_command(OUTPUT ${stamp}
    BYPRODUCTS ${outputs}
    COMMAND ${KAVRI_PYTHON} ${KAVRI_RECORD_GEN} ${args} --stamp ${stamp}
    DEPENDS ${schema_files} ${KAVRI_RECORD_GEN}
    COMMENT "Generating records from ${schema_dir}"
    VERBATIM)
  # Plain data, no Q_OBJECT: keep moc away from them (it would also wait on them in a cycle).
  set_source_files_properties(${stamp} ${outputs} PROPERTIES GENERATED ON SKIP_AUTOGEN ON)
  target_sources(${target} PRIVATE ${stamp} ${outputs})
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${inc_dir}>)
  kavri_record_batches(${target} "${outputs}")
endfunction()

# Generated records build in unity batches of KAVRI_RECORD_BATCH files (the generator makes
# their file-local names unique): one record file alone took 0.56 s, 0.2 s each in a batch.
function(kavri_record_batches target outputs)
  kavri_unity_groups(${target} ${target}_records ${KAVRI_RECORD_BATCH} ${outputs})
endfunction()
kavri_add_records(kavri_core ${CMAKE_CURRENT_SOURCE_DIR}/models/schema ${PROJECT_BINARY_DIR}/records)
