# Cross-check of the text-record engine against gfortran. Without gfortran the
# test program is still built and reports itself as skipped.
find_program(KEROP_GFORTRAN gfortran)
add_executable(textio_fortran_check ${CMAKE_CURRENT_SOURCE_DIR}/textio_fortran_check.cpp)
target_link_libraries(textio_fortran_check PRIVATE kerop_test_support GTest::gtest_main)
target_compile_definitions(textio_fortran_check PRIVATE
  KEROP_FORTRAN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fortran")
if(KEROP_GFORTRAN)
  set(KEROP_FORTRAN_TABLE_EXE ${CMAKE_CURRENT_BINARY_DIR}/format_table)
  add_custom_command(OUTPUT ${KEROP_FORTRAN_TABLE_EXE}
    COMMAND ${KEROP_GFORTRAN} -O0 -o ${KEROP_FORTRAN_TABLE_EXE}
            ${CMAKE_CURRENT_SOURCE_DIR}/fortran/format_table.f90
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fortran/format_table.f90
    COMMENT "Building the Fortran reference table")
  add_custom_target(textio_fortran_table DEPENDS ${KEROP_FORTRAN_TABLE_EXE})
  add_dependencies(textio_fortran_check textio_fortran_table)
  target_compile_definitions(textio_fortran_check PRIVATE
    KEROP_FORTRAN_TABLE="${KEROP_FORTRAN_TABLE_EXE}")
else()
  message(STATUS "gfortran not found: the Fortran cross-check will be skipped")
endif()
gtest_discover_tests(textio_fortran_check DISCOVERY_TIMEOUT 60)
