# Fails when a source includes a header of a layer it may not use, or when a
# layer below the Qt side includes Qt. Run as a test:
#   cmake -DSOURCE_DIR=<repository> -P check_layers.cmake
#
# The arrows point one way: shell -> dialogs -> view -> data, document,
# raster. A layer is named by its folder below src/; src/dialogs/rules is a
# layer of its own (the dialogs' rules, free of widgets).

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(uses_raster raster)
set(uses_document document)
set(uses_data data raster)
set(uses_sample_client sample_client data raster)
set(uses_persist persist document)
set(uses_export export document)
set(uses_view view data document raster)
set(uses_dialog_rules dialog_rules data document raster)
set(uses_resources resources)
set(uses_dialogs dialogs dialog_rules resources view data document raster)
# The command-line tool: the core, and Qt only to write PNG files.
set(uses_cli cli view persist export dialog_rules data document raster)
set(uses_shell shell dialogs dialog_rules resources view persist export sample_client data document raster)
# Programs beside the product link the core only; the benchmarks measure the
# Qt side too.
set(uses_tools sample_client persist export data document raster view dialog_rules)
set(uses_fuzz ${uses_tools})
set(uses_bench ${uses_shell} cli)

set(qt_layers resources dialogs shell cli bench)

# The layer an include of "folder/..." names.
function(layer_of_include include out)
  if(include MATCHES "^dialogs/rules/")
    set(${out} dialog_rules PARENT_SCOPE)
  elseif(include MATCHES "^([a-z_]+)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(known_layers raster document export data sample_client persist view dialog_rules resources dialogs shell cli)
set(violations "")

function(check_folder folder layer)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH relative "${SOURCE_DIR}" "${file}")
    set(file_layer ${layer})
    if(layer STREQUAL "dialogs" AND relative MATCHES "^src/dialogs/rules/")
      set(file_layer dialog_rules)
    endif()
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        layer_of_include("${CMAKE_MATCH_1}" target)
        if(target AND target IN_LIST known_layers AND NOT target IN_LIST uses_${file_layer})
          list(APPEND violations "${relative}: ${file_layer} may not include ${CMAKE_MATCH_1}")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*)[/>]")
        if(NOT file_layer IN_LIST qt_layers)
          list(APPEND violations "${relative}: ${file_layer} is below the Qt side but includes <${CMAKE_MATCH_1}>")
        endif()
      endif()
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

foreach(layer IN LISTS known_layers)
  if(layer STREQUAL "dialog_rules")
    continue()  # checked with src/dialogs
  endif()
  if(IS_DIRECTORY "${SOURCE_DIR}/src/${layer}")
    check_folder("src/${layer}" ${layer})
  endif()
endforeach()
foreach(program tools bench fuzz)
  if(IS_DIRECTORY "${SOURCE_DIR}/${program}")
    check_folder("${program}" ${program})
  endif()
endforeach()

if(violations)
  list(JOIN violations "\n  " report)
  message(FATAL_ERROR "Includes against the layer arrows:\n  ${report}")
endif()
message(STATUS "Every include follows the layer arrows.")
