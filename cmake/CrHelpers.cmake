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
  # No folder is compiled in (testing/build_paths.hpp finds them), so that another
  # checkout's build reuses the cached compilations.
  target_link_libraries(${name}_tests PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  # One test per executable: most of a sanitized test process's time is loading its
  # libraries, paid once here rather than once per case (`--gtest_filter` picks cases).
  add_test(NAME ${name}_tests COMMAND ${name}_tests WORKING_DIRECTORY $<TARGET_FILE_DIR:${name}_tests>)
  set_tests_properties(${name}_tests PROPERTIES ENVIRONMENT "CR_RESOURCES=${CR_RESOURCES_OUT}")
endfunction()

# cr_app_module(NAME DIR DEPS...): a static library from DIR/*.cpp (tests excluded),
# included as "<dir>/<file>.hpp" from DIR's parent; its tests are DIR/*_test.cpp.
function(cr_app_module name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "_test\\.cpp$")
  add_library(${name} STATIC ${srcs})
  get_filename_component(parent ${dir} DIRECTORY)
  target_include_directories(${name} PUBLIC ${parent})
  target_link_libraries(${name} PUBLIC ${ARGN})
  cr_tests(${name} ${dir} ${name})
  if(TARGET ${name}_tests)
    # Shared test helpers: testing/temp_dir.hpp and the like.
    target_include_directories(${name}_tests PRIVATE ${CMAKE_SOURCE_DIR}/cr-db/src)
  endif()
endfunction()

# cr_soname(VAR PREFIX): the SONAME of the library that pkg_check_modules(PREFIX …)
# found, for a module that opens it when first needed rather than linking it.
function(cr_soname var prefix)
  list(GET ${prefix}_LINK_LIBRARIES 0 library)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT dump MATCHES "SONAME +([^\n ]+)")
    message(FATAL_ERROR "No SONAME found in ${library}")
  endif()
  set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
