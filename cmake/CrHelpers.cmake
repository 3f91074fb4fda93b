# cr_library(NAME DIR DEPS...): a static library from DIR/src/**/*.cpp (tests excluded)
# with DIR/include public; its tests are DIR/src/**/*_test.cpp, built into one
# GoogleTest executable NAME_tests.
function(cr_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/src/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "_test\\.cpp$")
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${dir}/include PRIVATE ${dir}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
  cr_tests(${name} ${dir}/src ${name})
endfunction()

# cr_tests(NAME DIR LIBS...): NAME_tests from DIR/**/*_test.cpp, registered with CTest.
function(cr_tests name dir)
  if(NOT CR_BUILD_TESTS)
    return()
  endif()
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  if(NOT tests)
    return()
  endif()
  add_executable(${name}_tests ${tests})
  target_include_directories(${name}_tests PRIVATE ${dir})
  target_link_libraries(${name}_tests PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name}_tests PRIVATE
    CR_SOURCE_DIR="${CMAKE_SOURCE_DIR}" CR_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "CR_RESOURCES=${CR_RESOURCES_OUT}")
endfunction()
