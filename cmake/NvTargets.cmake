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

# One GoogleTest program per test folder; each test case becomes one CTest
# entry, and <program>.shuffled runs the whole program in one process in
# shuffled order, so a test that leans on what another left behind fails.
function(nv_add_gtest name)
  cmake_parse_arguments(A "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(NV_SANITIZE)
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/SanitizerOptions.cpp)
  endif()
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
  add_test(NAME ${name}.shuffled
    COMMAND ${name} --gtest_shuffle --gtest_random_seed=${NV_TEST_SHUFFLE_SEED}
    WORKING_DIRECTORY ${NV_BIN_DIR})
  # A high cost starts these long runs first instead of last.
  set_tests_properties(${name}.shuffled PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600 COST 1000)
endfunction()
