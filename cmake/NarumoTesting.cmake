# narumo_add_test(<name> SOURCES <files>... LINK <targets>... [GTEST] [LABELS <l>...])
#
# One test executable, registered with CTest, run headless on the offscreen
# platform. GTEST links GoogleTest's main; otherwise the sources bring their
# own main (Qt Test's QTEST_MAIN).
function(narumo_add_test name)
  cmake_parse_arguments(ARG "GTEST" "" "SOURCES;LINK;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  if(ARG_GTEST)
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;NARUMO_BIN_DIR=${CMAKE_BINARY_DIR}/bin;NARUMO_SOURCE_DIR=${CMAKE_SOURCE_DIR};XDG_STATE_HOME=${CMAKE_BINARY_DIR}/test-state/${name}"
    LABELS "${ARG_LABELS}")
endfunction()
