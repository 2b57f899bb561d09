# Links loose-ends for the browser into LE_WEB_SITE_DIR with the page beside it.
set(LE_WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the browser build's files go")
set(fonts /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${fonts}/${font})
    message(FATAL_ERROR "${fonts}/${font} is missing: run scripts/setup.sh")
  endif()
endforeach()
# A changed data file is packed again: the link depends on every one.
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${LE_CONTENT_DIR}/*)
set_target_properties(loose-ends PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${LE_WEB_SITE_DIR} SUFFIX ".js"
  LINK_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js;${content_files}")
# Exceptions are caught in two functions alone (the game is built without catching them
# elsewhere, which keeps it small and fast): the JSON parser's error is turned into the
# data error naming the file, which LoadGameContent writes to stderr before main returns
# 2, and the page shows that line. The names are the functions' mangled ones.
set(LE_WEB_CATCHING "-sEXCEPTION_CATCHING_ALLOWED=[\
_ZN3app15LoadGameContentERKNSt3__212basic_stringIcNS0_11char_traitsIcEENS0_9allocatorIcEEEERN7content7ContentE,\
_ZN7content10DataReader9ParseFileERKNSt3__212basic_stringIcNS1_11char_traitsIcEENS1_9allocatorIcEEEES9_]")
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/Game.cpp PROPERTIES COMPILE_OPTIONS "${LE_WEB_CATCHING}")
set_source_files_properties(${CMAKE_SOURCE_DIR}/content/DataReader.cpp TARGET_DIRECTORY le_content_data
                            PROPERTIES COMPILE_OPTIONS "${LE_WEB_CATCHING}")
target_link_options(loose-ends PRIVATE "${LE_WEB_CATCHING}")
# Swap waits for the browser's next animation frame inside the frame loop (asyncify), so
# the loop in app/ is the desktop's own. Data files and the font are preloaded into the
# module's file system at the paths the game reads; the save lives in IndexedDB (/save).
target_link_options(loose-ends PRIVATE
  -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1 -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -lidbfs.js -sFORCE_FILESYSTEM=1
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${LE_CONTENT_DIR}@/content"
  "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
# The page's own files are copied on every build, so an edit to one needs no relink.
add_custom_target(le_web_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${CMAKE_CURRENT_SOURCE_DIR}/web/page.js
          ${CMAKE_CURRENT_SOURCE_DIR}/web/page.css ${CMAKE_CURRENT_SOURCE_DIR}/web/manifest.json
          ${CMAKE_CURRENT_SOURCE_DIR}/data/loose-ends.svg
          ${LE_WEB_SITE_DIR}/
  COMMAND ${CMAKE_COMMAND} -DSITE=${LE_WEB_SITE_DIR} -P ${CMAKE_CURRENT_SOURCE_DIR}/web/Sizes.cmake
  DEPENDS loose-ends VERBATIM)
