# Prints the layer table of a markdown file one library a line, for scripts:
#   cmake -DNV_LAYER_TABLE=docs/architecture.md -P cmake/PrintLayerTable.cmake
# Each line (after CMake's "-- "): library kind folder uses, with uses a
# comma-separated list or "-" when the library uses none.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/LayerTable.cmake)
nv_read_layer_table("${NV_LAYER_TABLE}")
foreach(lib IN LISTS NV_LAYER_LIBRARIES)
  string(REPLACE ";" "," uses "${NV_LAYER_USES_${lib}}")
  if(uses STREQUAL "")
    set(uses "-")
  endif()
  message(STATUS "${lib} ${NV_LAYER_KIND_${lib}} ${NV_LAYER_FOLDER_${lib}} ${uses}")
endforeach()
