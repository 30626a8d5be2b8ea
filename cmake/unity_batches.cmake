# Batches by cost. A unit that reads nlohmann/json (directly or through one of our headers) spends
# most of its time on the same JSON templates: several of them in one batch pay that once, while
# one such unit in each of many batches pays it many times over. So a library's JSON units are
# batched among themselves, and the other units in batches of their own.
#
# The batch files are written here rather than by CMake's own unity build so that their order is
# ours: Ninja starts the jobs that are ready in the order of the build file, so the costliest
# batches come first, and the JSON batches skip the precompiled headers so that they start at once.

# Follows the project's own includes of ${file}: sets ${headers_out} to the project headers it
# reads (directly or not) and ${json_out} to TRUE when one of them, or the file, includes
# nlohmann/json. Answers are kept per file for the whole configure run.
function(zel_scan_includes file headers_out json_out)
  string(MAKE_C_IDENTIFIER "${file}" key)
  get_property(known GLOBAL PROPERTY ZEL_SCAN_JSON_${key} SET)
  if(NOT known)
    # An include cycle ends here: the file is marked before its includes are followed.
    set_property(GLOBAL PROPERTY ZEL_SCAN_JSON_${key} FALSE)
    set_property(GLOBAL PROPERTY ZEL_SCAN_HEADERS_${key} "")
    set(json FALSE)
    set(headers)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    get_filename_component(dir "${file}" DIRECTORY)
    foreach(line IN LISTS lines)
      if(line MATCHES "<nlohmann/")
        set(json TRUE)
      endif()
      if(NOT line MATCHES "\"([^\"]+)\"")
        continue()
      endif()
      set(name "${CMAKE_MATCH_1}")
      foreach(base "${dir}" "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}")
        if(EXISTS "${base}/${name}")
          get_filename_component(header "${base}/${name}" REALPATH)
          zel_scan_includes("${header}" nested_headers nested_json)
          list(APPEND headers "${header}" ${nested_headers})
          if(nested_json)
            set(json TRUE)
          endif()
          break()
        endif()
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES headers)
    set_property(GLOBAL PROPERTY ZEL_SCAN_JSON_${key} ${json})
    set_property(GLOBAL PROPERTY ZEL_SCAN_HEADERS_${key} "${headers}")
  endif()
  get_property(json GLOBAL PROPERTY ZEL_SCAN_JSON_${key})
  get_property(headers GLOBAL PROPERTY ZEL_SCAN_HEADERS_${key})
  set(${headers_out} "${headers}" PARENT_SCOPE)
  set(${json_out} ${json} PARENT_SCOPE)
endfunction()

# A unit's cost in a batch, in bytes of its own code: its size plus a share for each project
# header it reads, whose inline code it compiles too. Measured on the game's units compiled one
# by one, a header costs about as much as 400 bytes of a unit's own code; within a batch the
# headers are partly shared, so a header counts for less here.
set(ZEL_HEADER_BYTES 250)
function(zel_unit_cost file out)
  file(SIZE "${file}" bytes)
  zel_scan_includes("${file}" headers json)
  list(LENGTH headers count)
  math(EXPR cost "${bytes} + ${count} * ${ZEL_HEADER_BYTES}")
  set(${out} ${cost} PARENT_SCOPE)
endfunction()

# Writes ${ARGN} into about count / ${size} batch files, named ${prefix}N.cpp in ${dir}, and
# appends their paths to ${out}, the costliest batch first. The units stay in order (neighbours
# share most headers) and each batch gets about the same share of the cost, so no batch is much
# longer than the others.
function(zel_write_batches out dir prefix size)
  set(sources ${ARGN})
  list(LENGTH sources count)
  if(count EQUAL 0)
    return()
  endif()
  math(EXPR nbatches "(${count} + ${size} - 1) / ${size}")
  math(EXPR last "${nbatches} - 1")
  set(total 0)
  foreach(src IN LISTS sources)
    zel_unit_cost("${src}" cost)
    math(EXPR total "${total} + ${cost}")
  endforeach()
  foreach(batch RANGE ${last})
    set(cost_${batch} 0)
  endforeach()
  set(before 0)
  foreach(src IN LISTS sources)
    zel_unit_cost("${src}" cost)
    math(EXPR batch "(2 * ${before} + ${cost}) * ${nbatches} / (2 * ${total})")
    math(EXPR before "${before} + ${cost}")
    string(APPEND content_${batch} "#include \"${src}\"\n")
    math(EXPR cost_${batch} "${cost_${batch}} + ${cost}")
  endforeach()
  set(written)
  foreach(batch RANGE ${last})
    if(NOT DEFINED content_${batch})
      continue()
    endif()
    set(file "${dir}/${prefix}${batch}.cpp")
    set(content "/* Written by cmake/unity_batches.cmake: units compiled as one. */\n${content_${batch}}")
    file(CONFIGURE OUTPUT "${file}" CONTENT "${content}" @ONLY)  # rewritten only when it changes
    # Zero-padded cost first, so that sorting puts the costliest batch first.
    string(LENGTH "${cost_${batch}}" digits)
    math(EXPR padding "12 - ${digits}")
    string(REPEAT "0" ${padding} pad)
    list(APPEND written "${pad}${cost_${batch}}|${file}")
  endforeach()
  list(SORT written ORDER DESCENDING)
  set(files ${${out}})
  foreach(entry IN LISTS written)
    string(REGEX REPLACE "^[0-9]+\\|" "" file "${entry}")
    list(APPEND files "${file}")
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Sets ${heavy_out} to ${target}'s units that read JSON and ${light_out} to the other units it
# can batch; a unit compiled with options of its own is in neither.
function(zel_sort_units target heavy_out light_out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(light)
  set(heavy)
  foreach(src IN LISTS sources)
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${source_dir}/${src}")
    endif()
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    get_source_file_property(options "${src}" COMPILE_OPTIONS)
    if(options)
      continue()
    endif()
    zel_scan_includes("${src}" headers json)
    if(json)
      list(APPEND heavy "${src}")
    else()
      list(APPEND light "${src}")
    endif()
  endforeach()
  set(${heavy_out} ${heavy} PARENT_SCOPE)
  set(${light_out} ${light} PARENT_SCOPE)
endfunction()

# Batches ${target}'s units: JSON readers in batches of about ${json_size}, the rest of about
# ${size}; sets ${json_out} to the JSON batches. The units stay in the target's sources, as
# headers, so they still show in an IDE.
function(zel_batch_units target size json_size json_out)
  zel_sort_units(${target} heavy light)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(alone)
  foreach(src IN LISTS sources)
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${source_dir}/${src}")
    endif()
    if(NOT src IN_LIST heavy AND NOT src IN_LIST light)
      list(APPEND alone "${src}")
    endif()
  endforeach()
  set(dir "${CMAKE_BINARY_DIR}/batches/${target}")
  set(json_batches)
  set(batches)
  zel_write_batches(json_batches "${dir}" json_ ${json_size} ${heavy})
  zel_write_batches(batches "${dir}" batch_ ${size} ${light})
  if(heavy OR light)
    set_source_files_properties(${heavy} ${light} PROPERTIES HEADER_FILE_ONLY ON)
  endif()
  if(json_batches)
    set_source_files_properties(${json_batches} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  # The other batches come first: they wait for the precompiled headers, while the JSON
  # batches start at once, and when the headers are ready the batches take the next free places
  # before the other targets' short jobs.
  set_property(TARGET ${target} PROPERTY SOURCES ${batches} ${json_batches} ${alone} ${heavy} ${light})
  set(${json_out} ${json_batches} PARENT_SCOPE)
endfunction()
