# Helpers shared by every module: one static library per folder, the same
# warnings everywhere, and a guard that keeps the headless layers free of widgets.

set(VP_WARNINGS -Wall -Wextra)

# vp_add_module(NAME [HEADLESS] SOURCES ... [DEPS ...])
#   HEADLESS: the module and everything it links must stay free of Qt Widgets.
function(vp_add_module name)
  cmake_parse_arguments(A "HEADLESS" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${VP_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  if(A_HEADLESS)
    set_property(GLOBAL APPEND PROPERTY VP_HEADLESS_TARGETS ${name})
  endif()
endfunction()

# vp_add_runtime_lib(NAME SOURCES ... [DEPS ...]): a library the program loads at
# run time, named NAME + the platform suffix, laid into the application folder.
function(vp_add_runtime_lib name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} MODULE ${A_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${VP_WARNINGS} -fvisibility=hidden)
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY "${VP_APP_DIR}")
endfunction()

# vp_add_test(NAME SOURCES ... [DEPS ...] [GUI] [ENV ...])
#   One GoogleTest executable registered with CTest. The shared main creates a
#   QCoreApplication, or a QApplication on the offscreen platform with GUI.
function(vp_add_test name)
  cmake_parse_arguments(A "GUI" "" "SOURCES;DEPS;ENV" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${VP_WARNINGS})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  if(A_GUI)
    target_link_libraries(${name} PRIVATE vp_testmain_gui)
  else()
    target_link_libraries(${name} PRIVATE vp_testmain_core)
  endif()
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy;VP_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR};VP_APP_DIR=${VP_APP_DIR};${A_ENV}"
    TIMEOUT 600)
endfunction()

# Fails the configuration when a headless module links Qt Widgets, directly or
# through any library it depends on.
function(vp_check_headless_targets)
  get_property(targets GLOBAL PROPERTY VP_HEADLESS_TARGETS)
  foreach(t IN LISTS targets)
    set(seen "")
    set(todo ${t})
    while(todo)
      list(POP_FRONT todo cur)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" cur "${cur}")
      if(cur IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${cur})
      if(cur STREQUAL "Qt6::Widgets" OR cur STREQUAL "Qt::Widgets")
        message(FATAL_ERROR "Headless module ${t} links Qt Widgets")
      endif()
      if(TARGET ${cur})
        get_target_property(aliased ${cur} ALIASED_TARGET)
        if(aliased)
          list(APPEND todo ${aliased})
        endif()
        get_target_property(libs ${cur} INTERFACE_LINK_LIBRARIES)
        if(libs)
          list(APPEND todo ${libs})
        endif()
        get_target_property(type ${cur} TYPE)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
          get_target_property(libs ${cur} LINK_LIBRARIES)
          if(libs)
            list(APPEND todo ${libs})
          endif()
        endif()
      endif()
    endwhile()
  endforeach()
endfunction()

# vp_add_bench(NAME SOURCES ... [DEPS ...]): benchmark executable bench/bench_NAME,
# run by "scripts/bench NAME". With Google Benchmark, link vp_benchmain, whose
# reporter prints each figure as "name: value unit".
function(vp_add_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${A_SOURCES})
  target_compile_options(bench_${name} PRIVATE ${VP_WARNINGS})
  target_include_directories(bench_${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(bench_${name} PRIVATE ${A_DEPS})
  set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()

# vp_add_fuzz(NAME SOURCES ... [DEPS ...] CORPUS dir): libFuzzer target
# fuzz/fuzz_NAME, built only with -DVP_FUZZ=ON (clang), run by "scripts/fuzz".
function(vp_add_fuzz name)
  if(NOT VP_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  add_executable(fuzz_${name} ${A_SOURCES})
  target_include_directories(fuzz_${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_${name} PRIVATE ${A_DEPS})
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
  file(WRITE "${CMAKE_BINARY_DIR}/fuzz/fuzz_${name}.corpus" "${A_CORPUS}")
endfunction()
