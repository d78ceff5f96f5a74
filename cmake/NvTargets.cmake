# Logic libraries link Qt Core (and Gui where images are needed), never Widgets.
function(nv_logic_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

# Widget libraries hold windows, dialogs, frames and pages.
function(nv_ui_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Widgets ${A_LIBS})
endfunction()

# One GoogleTest program per test folder; each test case becomes one CTest entry.
function(nv_add_gtest name)
  cmake_parse_arguments(A "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock nv_testsupport ${A_LIBS})
  if(A_GUI)
    target_link_libraries(${name} PRIVATE nv_testmain_gui)
  else()
    target_link_libraries(${name} PRIVATE nv_testmain_core)
  endif()
  set(env "QT_QPA_PLATFORM=offscreen")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${NV_BIN_DIR}
    DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "${env}" TIMEOUT 120)
endfunction()
