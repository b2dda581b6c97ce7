# Helpers shared by every module: one static library per folder, the same
# warnings everywhere, and a guard that keeps the headless layers free of widgets.

set(VP_WARNINGS -Wall -Wextra)

# Layers, lowest first. A module links only modules of its own or a lower layer;
# below UIBASE nothing links Qt Widgets, and the foundation links QtCore at most.
set(VP_LAYERS FOUNDATION DOMAIN UIBASE MODES APP)

# vp_add_module(NAME LAYER layer SOURCES ... [DEPS ...])
#   One static library per folder. LAYER is one of VP_LAYERS; the layer rules are
#   checked once every module is known (vp_check_layers).
function(vp_add_module name)
  cmake_parse_arguments(A "" "LAYER" "SOURCES;DEPS" ${ARGN})
  list(FIND VP_LAYERS "${A_LAYER}" index)
  if(index LESS 0)
    message(FATAL_ERROR "Module ${name}: LAYER must be one of ${VP_LAYERS}")
  endif()
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${VP_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  set_target_properties(${name} PROPERTIES VP_LAYER ${index} VP_DEPS "${A_DEPS}")
  set_property(GLOBAL APPEND PROPERTY VP_MODULES ${name})
endfunction()

# vp_add_testsupport(NAME [SOURCES ...] DEPS ...): the helpers a module shares
# with the tests of other modules (fixtures, recorders, byte writers), in the
# module's testsupport/ folder. Header-only without SOURCES.
function(vp_add_testsupport name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(A_SOURCES)
    add_library(${name} STATIC ${A_SOURCES})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_compile_options(${name} PRIVATE ${VP_WARNINGS})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# vp_add_medialib_core(NAME SOURCES ... [DEPS ...]): the inside of a run-time
# library as a static library, so that its fuzz targets and benchmarks drive the
# same code; it belongs to no layer of the program and links nothing of it.
function(vp_add_medialib_core name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${VP_WARNINGS} -fvisibility=hidden)
  target_link_libraries(${name} PUBLIC ${A_DEPS})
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

# vp_add_test(NAME SOURCES ... [DEPS ...] [GUI] [LABEL fast|realtime|e2e] [ENV ...])
#   One GoogleTest executable registered with CTest. The shared main creates a
#   QCoreApplication, or a QApplication on the offscreen platform with GUI.
#   LABEL (default fast): fast unit tests, tests that play or record sound in
#   real time, or whole-program runs; "ctest -L fast" runs one kind.
function(vp_add_test name)
  cmake_parse_arguments(A "GUI" "LABEL" "SOURCES;DEPS;ENV" ${ARGN})
  if(NOT A_LABEL)
    set(A_LABEL fast)
  endif()
  if(NOT A_LABEL MATCHES "^(fast|realtime|e2e)$")
    message(FATAL_ERROR "Test ${name}: LABEL must be fast, realtime or e2e")
  endif()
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
    TIMEOUT 600
    LABELS ${A_LABEL})
  # Real-time sound tests run one at a time: they keep real time and share SDL's
  # test devices.
  if(A_LABEL STREQUAL "realtime")
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK vp_sound_device)
  endif()
endfunction()

# Fails the configuration when a module links a module of a higher layer, when
# the module links form a cycle, when anything below UIBASE links Qt Widgets
# (directly or through any library it depends on), or when the foundation links
# more of Qt than QtCore.
function(vp_check_layers)
  list(FIND VP_LAYERS UIBASE uibase)
  get_property(modules GLOBAL PROPERTY VP_MODULES)
  foreach(m IN LISTS modules)
    get_target_property(layer ${m} VP_LAYER)
    get_target_property(deps ${m} VP_DEPS)
    foreach(d IN LISTS deps)
      if(d IN_LIST modules)
        get_target_property(dlayer ${d} VP_LAYER)
        if(dlayer GREATER layer)
          list(GET VP_LAYERS ${layer} ln)
          list(GET VP_LAYERS ${dlayer} dn)
          message(FATAL_ERROR "Module ${m} (${ln}) links ${d} of the higher layer ${dn}")
        endif()
      endif()
    endforeach()
    vp_link_closure(${m} closure)
    if(m IN_LIST closure)
      message(FATAL_ERROR "Module ${m} depends on itself through its links")
    endif()
    if(layer LESS uibase AND ("Qt6::Widgets" IN_LIST closure OR "Qt::Widgets" IN_LIST closure))
      message(FATAL_ERROR "Module ${m} is below the user-interface layer and links Qt Widgets")
    endif()
    if(layer EQUAL 0 AND ("Qt6::Gui" IN_LIST closure OR "Qt::Gui" IN_LIST closure))
      message(FATAL_ERROR "Foundation module ${m} links QtGui")
    endif()
  endforeach()
endfunction()

# Every library reachable from target's links (target itself only through a cycle).
function(vp_link_closure target out)
  set(seen "")
  get_target_property(todo ${target} LINK_LIBRARIES)
  if(NOT todo)
    set(todo "")
  endif()
  while(todo)
    list(POP_FRONT todo cur)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" cur "${cur}")
    if(cur IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${cur})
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
  set(${out} "${seen}" PARENT_SCOPE)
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
