# le_add_library(name SOURCES...) / le_warnings(target): one place for flags and include paths.
function(le_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  # g++ 12 reports -Wrestrict on plain std::string assignment at -O2 (a known false positive).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(LE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Layers the build enforces: a folder's headers are reachable under their path
# ("platform/engine/Log.h") only through the targets built from that folder. Each folder
# gets its own include root in the build tree, holding a link to it; a library publishes
# its folder's root, so a target sees its own folder and those of the libraries it links,
# and an #include of a layer it does not link fails to compile. The order the layers may
# use each other in is written in README.md and checked by scripts/check_layers.py.
function(le_publish_folder target scope folder)
  string(REPLACE "/" "." key "${folder}")
  set(root "${CMAKE_BINARY_DIR}/include/${key}")
  if(NOT EXISTS "${root}/${folder}")
    get_filename_component(parent "${root}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} "${root}")
endfunction()

# A library of the folder it is declared in (a second backend of the same layer, chosen in
# CMake, is simply another le_add_library in that folder).
function(le_add_library name)
  add_library(${name} STATIC ${ARGN})
  file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  le_publish_folder(${name} PUBLIC "${folder}")
  le_warnings(${name})
endfunction()

# le_add_test(name LIBS... SOURCES...) builds a GoogleTest program and registers its cases.
# FIRST names the suite's longest tests: CTest starts them before the rest, so on a machine
# with few cores they run beside the short ones instead of alone at the end.
function(le_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;FIRST" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} le_test_support GTest::gtest_main GTest::gmock)
  le_warnings(${name})
  gtest_discover_tests(${name} TEST_LIST ${name}_TESTS DISCOVERY_TIMEOUT 60)
  # Discovery passes its PROPERTIES through a command line that splits every list, so
  # labels and the environment are set by a script CTest reads after the test names.
  # Tests leave the user's shader cache alone: a test's outcome should not hang on what
  # earlier runs left there, and with the cache in use LeakSanitizer's exit check crashed
  # in the window tests on some machines.
  set(env "ALSOFT_DRIVERS=null;SDL_VIDEODRIVER=offscreen;MESA_SHADER_CACHE_DISABLE=true;LE_CONTENT=${LE_CONTENT_DIR}")
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
  file(WRITE "${script}"
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES\n"
    "    LABELS \"${T_LABELS}\" ENVIRONMENT \"${env}\")\n"
    "  foreach(t ${T_FIRST})\n"
    "    list(FIND ${name}_TESTS \"\${t}\" at)\n"
    "    if(NOT at EQUAL -1)\n"
    "      set_tests_properties(\${t} PROPERTIES COST 1000)\n"
    "    endif()\n"
    "  endforeach()\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
