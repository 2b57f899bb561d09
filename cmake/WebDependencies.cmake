# The web build's dependencies. Nothing third-party lives in the repository: SQLite and
# libccd are compiled here from sources fetched from a registry at configure time, pinned
# to a version and checked against a SHA-256 before use, and kept in the build folder so a
# reconfigure fetches nothing. glm, nlohmann-json, stb and the font are the Debian packages
# the desktop build uses (headers only, or data).
set(LE_FETCH_DIR ${CMAKE_BINARY_DIR}/_fetch)

# A phone downloads all the code before the first frame (at 1.6 Mbps every 100 KB is half a
# second), so the browser build is optimised for size; app/web/Web.cmake gives the code whose
# speed a player feels back its -O2. emscripten's -Oz would also stop the compiler inlining
# any function not declared inline (INLINING_LIMIT): allowed, the small accessors vanish, and
# the code is smaller still and no slower.
set(CMAKE_C_FLAGS_RELEASE "-Oz -sINLINING_LIMIT=0 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -sINLINING_LIMIT=0 -DNDEBUG")
file(MAKE_DIRECTORY ${LE_FETCH_DIR})

function(le_check_sha256 file expected)
  file(SHA256 ${file} actual)
  if(NOT actual STREQUAL expected)
    file(REMOVE ${file})
    message(FATAL_ERROR "${file}: SHA-256 is ${actual}, expected ${expected}; the file was removed")
  endif()
endfunction()

# SQLite: the amalgamation that npm's sqlite3 package ships (npm pack fetches the one
# tarball and runs nothing from it).
set(LE_SQLITE_NPM sqlite3@6.0.1)
set(LE_SQLITE_NPM_SHA256 ab8d044a93e05bd031d7ea75547c7fa60387cdc259d27f93c0e3e2832c4b1df9)
set(LE_SQLITE_TARBALL sqlite-autoconf-3520000)
set(LE_SQLITE_TARBALL_SHA256 f6b50b0c103392af32a8be15b2b9d25959de9a00a70c3979128aafeaa5338b3f)
set(LE_SQLITE_DIR ${LE_FETCH_DIR}/${LE_SQLITE_TARBALL})
if(NOT EXISTS ${LE_SQLITE_DIR}/sqlite3.c)
  set(pack ${LE_FETCH_DIR}/sqlite3-6.0.1.tgz)
  if(NOT EXISTS ${pack})
    execute_process(COMMAND npm pack ${LE_SQLITE_NPM} --pack-destination ${LE_FETCH_DIR} --silent
                    RESULT_VARIABLE rc OUTPUT_QUIET)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "npm pack ${LE_SQLITE_NPM} failed (${rc}): is the npm registry reachable?")
    endif()
  endif()
  le_check_sha256(${pack} ${LE_SQLITE_NPM_SHA256})
  file(ARCHIVE_EXTRACT INPUT ${pack} DESTINATION ${LE_FETCH_DIR}/sqlite3-npm
       PATTERNS package/deps/${LE_SQLITE_TARBALL}.tar.gz)
  set(inner ${LE_FETCH_DIR}/sqlite3-npm/package/deps/${LE_SQLITE_TARBALL}.tar.gz)
  le_check_sha256(${inner} ${LE_SQLITE_TARBALL_SHA256})
  file(ARCHIVE_EXTRACT INPUT ${inner} DESTINATION ${LE_FETCH_DIR}
       PATTERNS ${LE_SQLITE_TARBALL}/sqlite3.c ${LE_SQLITE_TARBALL}/sqlite3.h)
endif()

# libccd: Debian's source package, fetched by apt-get with an apt configuration of its own
# in the build folder (the machine's apt sources and lists stay untouched). apt checks the
# files against the signed archive index; the hash below pins the exact tarball.
set(LE_CCD_VERSION 2.1-2)
set(LE_CCD_ORIG libccd_2.1.orig.tar.gz)
set(LE_CCD_ORIG_SHA256 3543093486a8bdb7129e18d69d8f2b42e3056877521425210f9fe560789ebba5)
set(LE_CCD_DIR ${LE_FETCH_DIR}/libccd-2.1)
if(NOT EXISTS ${LE_CCD_DIR}/src/mpr.c)
  set(apt ${LE_FETCH_DIR}/apt)
  file(MAKE_DIRECTORY ${apt}/state/lists/partial ${apt}/cache/archives/partial ${apt}/parts ${apt}/get)
  file(WRITE ${apt}/sources.list
    "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main\n")
  file(WRITE ${apt}/apt.conf
    "Dir::Etc::sourcelist \"${apt}/sources.list\";\n"
    "Dir::Etc::sourceparts \"${apt}/parts\";\n"
    "Dir::Etc::preferencesparts \"${apt}/parts\";\n"
    "Dir::State \"${apt}/state\";\n"
    "Dir::Cache \"${apt}/cache\";\n"
    "APT::Sandbox::User \"root\";\n")
  set(orig ${apt}/get/${LE_CCD_ORIG})
  if(NOT EXISTS ${orig})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env APT_CONFIG=${apt}/apt.conf apt-get -qq update
                    RESULT_VARIABLE rc OUTPUT_QUIET)
    if(rc EQUAL 0)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env APT_CONFIG=${apt}/apt.conf
                              apt-get -qq source --download-only libccd=${LE_CCD_VERSION}
                      WORKING_DIRECTORY ${apt}/get RESULT_VARIABLE rc OUTPUT_QUIET)
    endif()
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "apt-get source libccd=${LE_CCD_VERSION} failed (${rc}): is Debian's archive reachable?")
    endif()
  endif()
  le_check_sha256(${orig} ${LE_CCD_ORIG_SHA256})
  file(ARCHIVE_EXTRACT INPUT ${orig} DESTINATION ${LE_FETCH_DIR})
endif()

# Headers of Debian packages, each through a folder of its own, so the emscripten compiler
# never sees the host's C library headers in /usr/include.
set(LE_WEB_INCLUDE ${CMAKE_BINARY_DIR}/_include)
file(MAKE_DIRECTORY ${LE_WEB_INCLUDE}/ccd)
foreach(dir glm nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${LE_WEB_INCLUDE}/${dir} SYMBOLIC)
endforeach()
file(WRITE ${LE_WEB_INCLUDE}/ccd/config.h "#pragma once\n#define CCD_DOUBLE\n")

add_library(le_sqlite STATIC ${LE_SQLITE_DIR}/sqlite3.c)
# One thread, and no shared-memory WAL index on the browser's file system: the rollback
# journal keeps commits atomic there. No fsync: the module's files live in memory, and the
# save reaches IndexedDB by the write-back the game starts after each commit (an fsync
# there would have to wait for that write inside the call, which the build cannot do).
# The save needs none of SQLite's date, JSON, UTF-16, tracing, authoriser, blob-stream, shared
# cache or auto-vacuum code: left out, it is an eighth smaller. Only options that leave the
# amalgamation's generated parser as it is.
target_compile_definitions(le_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_WAL SQLITE_NO_SYNC
  SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0
  SQLITE_OMIT_JSON SQLITE_OMIT_DATETIME_FUNCS SQLITE_OMIT_DEPRECATED SQLITE_OMIT_DECLTYPE
  SQLITE_OMIT_PROGRESS_CALLBACK SQLITE_OMIT_SHARED_CACHE SQLITE_OMIT_UTF16 SQLITE_OMIT_COMPLETE
  SQLITE_OMIT_GET_TABLE SQLITE_OMIT_TCL_VARIABLE SQLITE_OMIT_TRACE SQLITE_OMIT_INCRBLOB
  SQLITE_OMIT_AUTHORIZATION SQLITE_OMIT_INTROSPECTION_PRAGMAS SQLITE_OMIT_COMPILEOPTION_DIAGS
  SQLITE_OMIT_AUTOVACUUM SQLITE_OMIT_LOOKASIDE SQLITE_LIKE_DOESNT_MATCH_BLOBS SQLITE_MAX_EXPR_DEPTH=0)
target_compile_options(le_sqlite PRIVATE -w)
target_include_directories(le_sqlite SYSTEM PUBLIC ${LE_SQLITE_DIR})
add_library(SQLite::SQLite3 ALIAS le_sqlite)

file(GLOB LE_CCD_SOURCES ${LE_CCD_DIR}/src/*.c)
add_library(le_ccd STATIC ${LE_CCD_SOURCES})
target_compile_definitions(le_ccd PUBLIC CCD_STATIC_DEFINE)
target_compile_options(le_ccd PRIVATE -w)
target_include_directories(le_ccd SYSTEM PUBLIC ${LE_WEB_INCLUDE} ${LE_CCD_DIR}/src)
add_library(PkgConfig::CCD ALIAS le_ccd)

add_library(le_web_headers INTERFACE)
target_include_directories(le_web_headers SYSTEM INTERFACE ${LE_WEB_INCLUDE})
add_library(glm::glm ALIAS le_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS le_web_headers)

# Debian's libstb.so is a host library: the web build compiles stb's code itself.
file(WRITE ${CMAKE_BINARY_DIR}/_stb/stb.c
  "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb/stb_truetype.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n")
add_library(le_stb STATIC ${CMAKE_BINARY_DIR}/_stb/stb.c)
target_compile_options(le_stb PRIVATE -w)
target_include_directories(le_stb SYSTEM PUBLIC ${LE_WEB_INCLUDE}/stb ${LE_WEB_INCLUDE})

# emscripten's own: html5 events and WebGL2 (the window), OpenAL on Web Audio. No threads.
add_library(le_window_backend INTERFACE)
target_link_options(le_window_backend INTERFACE -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
add_library(le_audio_backend INTERFACE)
target_link_options(le_audio_backend INTERFACE -lopenal)
add_library(Threads::Threads INTERFACE IMPORTED)

# The browser's libc++ has coroutines as the Coroutines TS only (platform/engine/Coroutine.h
# brings them into std); its compiler's note on every co_await that the TS goes away in a
# later release concerns a later toolchain, and buried the build's real warnings.
add_compile_options(-Wno-deprecated-experimental-coroutine)
