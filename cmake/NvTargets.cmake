include(${CMAKE_CURRENT_LIST_DIR}/LayerTable.cmake)

# The layer table decides which library may use which; editing it re-runs CMake.
set(NV_LAYER_TABLE_FILE ${CMAKE_SOURCE_DIR}/docs/architecture.md)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${NV_LAYER_TABLE_FILE})
nv_read_layer_table(${NV_LAYER_TABLE_FILE})

# A library's public include folder holds links to its own headers only, under
# their usual paths (build/include/nv_core/core/AppContext.h), so a library sees
# the headers of the libraries it links and no others. Links of headers that
# left the folder are removed.
function(_nv_export_own_headers name)
  set(folder ${NV_LAYER_FOLDER_${name}})
  string(REGEX MATCH "^[^/]+/" top ${folder})
  set(root ${CMAKE_SOURCE_DIR}/${top})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}*.h)
  nv_layer_own_paths(${name} "${headers}" headers)

  set(include_dir ${CMAKE_BINARY_DIR}/include/${name})
  set(wanted "")
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH path ${root} ${CMAKE_SOURCE_DIR}/${header})
    list(APPEND wanted ${path})
    set(link ${include_dir}/${path})
    set(current "")
    if(IS_SYMLINK ${link})
      file(READ_SYMLINK ${link} current)
    endif()
    if(NOT current STREQUAL "${CMAKE_SOURCE_DIR}/${header}")
      get_filename_component(link_dir ${link} DIRECTORY)
      file(MAKE_DIRECTORY ${link_dir})
      file(REMOVE ${link})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${link} SYMBOLIC)
    endif()
  endforeach()
  file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE ${include_dir} ${include_dir}/*)
  foreach(path IN LISTS present)
    if(NOT path IN_LIST wanted)
      file(REMOVE ${include_dir}/${path})
    endif()
  endforeach()
  target_include_directories(${name} PUBLIC ${include_dir})
endfunction()

function(_nv_layer_library name kind)
  if(NOT name IN_LIST NV_LAYER_LIBRARIES)
    nv_layer_fail("${CMAKE_CURRENT_LIST_FILE}: ${name} has no row in the layer table of ${NV_LAYER_TABLE_FILE}")
  endif()
  if(NOT NV_LAYER_KIND_${name} STREQUAL kind)
    nv_layer_fail("${CMAKE_CURRENT_LIST_FILE}: ${name} is made as a ${kind} library, \
but its row in the layer table of ${NV_LAYER_TABLE_FILE} says ${NV_LAYER_KIND_${name}}")
  endif()
  _nv_export_own_headers(${name})
endfunction()

# Logic libraries link Qt Core (and Gui where images are needed), never Widgets.
function(nv_logic_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  _nv_layer_library(${name} logic)
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

# Widget libraries hold windows, dialogs, frames and pages.
function(nv_ui_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  _nv_layer_library(${name} widgets)
  target_link_libraries(${name} PUBLIC Qt6::Widgets ${A_LIBS})
endfunction()

# The link edges of every library of the table, once all targets exist: each
# linked library of the table is one the row may use, a logic library links no
# Qt Widgets, and every source lies in the library's folder.
function(nv_check_layer_links)
  set(problems "")
  foreach(lib IN LISTS NV_LAYER_LIBRARIES)
    if(NOT TARGET ${lib})
      list(APPEND problems "the layer table names ${lib}, which the build does not define")
      continue()
    endif()
    get_target_property(dir ${lib} SOURCE_DIR)
    set(where "${dir}/CMakeLists.txt: ${lib}")
    string(REPLACE ";" ", " uses "${NV_LAYER_USES_${lib}}")
    if(uses STREQUAL "")
      set(uses nothing)
    endif()
    get_target_property(links ${lib} LINK_LIBRARIES)
    get_target_property(interface_links ${lib} INTERFACE_LINK_LIBRARIES)
    foreach(linked IN LISTS links interface_links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" linked "${linked}")
      if(linked IN_LIST NV_LAYER_LIBRARIES AND NOT linked IN_LIST NV_LAYER_USES_${lib})
        list(APPEND problems "${where} links ${linked}, which its row does not let it use (it may use ${uses})")
      elseif(linked STREQUAL "Qt6::Widgets" AND NV_LAYER_KIND_${lib} STREQUAL "logic")
        list(APPEND problems "${where} links Qt6::Widgets, but it is a logic library")
      endif()
    endforeach()
    get_target_property(sources ${lib} SOURCES)
    foreach(source IN LISTS sources)
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${dir})
      file(RELATIVE_PATH source ${CMAKE_SOURCE_DIR} ${source})
      nv_layer_own_paths(${lib} ${source} own)
      if(NOT own)
        list(APPEND problems "${where} compiles ${source}, which lies outside its folder ${NV_LAYER_FOLDER_${lib}}")
      endif()
    endforeach()
  endforeach()
  if(problems)
    list(REMOVE_DUPLICATES problems)
    nv_layer_fail(${problems})
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL nv_check_layer_links)

# The routine that makes a library's objects for the whole run (the start-up
# and wiring objects that need no start-up arguments) and the header declaring
# it. A test program's fresh context calls those of every library it links.
function(nv_run_objects lib header maker)
  set_target_properties(${lib} PROPERTIES NV_RUN_OBJECTS_HEADER ${header} NV_RUN_OBJECTS_MAKER ${maker})
endfunction()

# The libraries of the layer table that Libs link, directly or through others.
function(_nv_linked_layer_libraries out)
  set(pending ${ARGN})
  set(seen "")
  while(pending)
    list(POP_FRONT pending lib)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
    if(NOT TARGET ${lib} OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    get_target_property(imported ${lib} IMPORTED)
    if(NOT imported)
      get_target_property(links ${lib} LINK_LIBRARIES)
      if(links)
        list(APPEND pending ${links})
      endif()
    endif()
  endwhile()
  set(found "")
  foreach(lib IN LISTS NV_LAYER_LIBRARIES)
    if(lib IN_LIST seen)
      list(APPEND found ${lib})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# testenv::MakeRunObjects (tests/support/RunObjects.h) for one test, benchmark
# or fuzz program: the run objects of every library it links, bottom-up in the
# order of the layer table.
function(nv_add_run_objects name)
  _nv_linked_layer_libraries(libs ${ARGN})
  set(includes "")
  set(calls "")
  foreach(lib IN LISTS libs)
    get_target_property(header ${lib} NV_RUN_OBJECTS_HEADER)
    get_target_property(maker ${lib} NV_RUN_OBJECTS_MAKER)
    if(header AND maker)
      string(APPEND includes "#include \"${header}\"\n")
      string(APPEND calls "  ${maker}(context);\n")
    endif()
  endforeach()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${name}_RunObjects.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT "// Made by CMake (nv_add_run_objects): the run objects of the libraries ${name} links.
${includes}
namespace core {
class AppContext;
}

namespace testenv {

void MakeRunObjects([[maybe_unused]] core::AppContext& context) {
${calls}}

}  // namespace testenv
")
  target_sources(${name} PRIVATE ${file})
endfunction()

# A benchmark or fuzz program of the core or above makes its contexts with
# the run objects of the libraries it links (tests/support/RunContext.h).
function(nv_program_run_objects name)
  get_target_property(libs ${name} LINK_LIBRARIES)
  _nv_linked_layer_libraries(layers ${libs})
  if(NOT nv_core IN_LIST layers)
    return()
  endif()
  nv_add_run_objects(${name} ${libs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endfunction()

# One GoogleTest program per test folder; each test case becomes one CTest
# entry (NV_TEST_EACH_CASE), and <program>.shuffled runs the whole program in
# one process in shuffled order, so a test that leans on what another left
# behind fails.
function(nv_add_gtest name)
  cmake_parse_arguments(A "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(NV_SANITIZE)
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/SanitizerOptions.cpp)
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock nv_testsupport ${A_LIBS})
  nv_add_run_objects(${name} ${A_LIBS})
  if(A_GUI)
    target_link_libraries(${name} PRIVATE nv_testmain_gui)
  else()
    target_link_libraries(${name} PRIVATE nv_testmain_core)
  endif()
  set(env "QT_QPA_PLATFORM=offscreen")
  if(NV_TEST_EACH_CASE)
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${NV_BIN_DIR}
      DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
      PROPERTIES ENVIRONMENT "${env}" TIMEOUT 120)
  endif()
  add_test(NAME ${name}.shuffled
    COMMAND ${name} --gtest_shuffle --gtest_random_seed=${NV_TEST_SHUFFLE_SEED}
    WORKING_DIRECTORY ${NV_BIN_DIR})
  # A high cost starts these long runs first instead of last.
  set_tests_properties(${name}.shuffled PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600 COST 1000)
endfunction()

# The Qt Widgets header folder, for the layer check's list of widget headers.
function(nv_qt_widgets_include_dir out)
  set(found "")
  if(TARGET Qt6::Widgets)
    get_target_property(dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
    list(FILTER dirs INCLUDE REGEX "/QtWidgets$")
    list(GET dirs 0 found)
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The include half of the layer check (scripts/check-layers.sh) as a build
# step; it runs again when a source file, the table or the check changes.
function(nv_add_layer_check)
  set(tops "")
  foreach(lib IN LISTS NV_LAYER_LIBRARIES)
    string(REGEX MATCH "^[^/]+" top ${NV_LAYER_FOLDER_${lib}})
    list(APPEND tops ${top})
  endforeach()
  list(REMOVE_DUPLICATES tops)
  set(globs "")
  foreach(top IN LISTS tops)
    list(APPEND globs ${CMAKE_SOURCE_DIR}/${top}/*.h ${CMAKE_SOURCE_DIR}/${top}/*.cpp)
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${globs})
  nv_qt_widgets_include_dir(qt_widgets)
  set(stamp ${CMAKE_BINARY_DIR}/layer-check.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E env NV_QT_WIDGETS_DIR=${qt_widgets} ${CMAKE_SOURCE_DIR}/scripts/check-layers.sh
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${NV_LAYER_TABLE_FILE} ${CMAKE_SOURCE_DIR}/scripts/check-layers.sh
            ${CMAKE_SOURCE_DIR}/cmake/LayerTable.cmake ${CMAKE_SOURCE_DIR}/cmake/PrintLayerTable.cmake
    COMMENT "Checking includes against the layer table"
    VERBATIM)
  add_custom_target(nv_layer_check ALL DEPENDS ${stamp})
endfunction()
