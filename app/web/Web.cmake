# Links loose-ends for the browser and lays out the site in LE_WEB_SITE_DIR (publish.py).
set(LE_WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the browser build's files go")
set(web_link_dir ${CMAKE_BINARY_DIR}/web-link)
set(fonts /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${fonts}/${font})
    message(FATAL_ERROR "${fonts}/${font} is missing: run scripts/setup.sh")
  endif()
endforeach()
# Debian's python with its fonttools, whatever python3 comes first on the PATH.
find_program(LE_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_program(LE_RSVG_CONVERT rsvg-convert REQUIRED)
# A changed data file is packed again: the link depends on every one.
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${LE_CONTENT_DIR}/*)
# The fonts go down cut to the characters the game can draw (they were 96 % of the data
# file): every character in the data files and the sources that draw text is kept.
set(font_scan ${LE_CONTENT_DIR} ${CMAKE_SOURCE_DIR}/content ${CMAKE_SOURCE_DIR}/menus ${CMAKE_SOURCE_DIR}/ads
    ${CMAKE_SOURCE_DIR}/gameplay ${CMAKE_SOURCE_DIR}/app ${CMAKE_SOURCE_DIR}/platform/ui ${CMAKE_SOURCE_DIR}/tools)
set(cut_fonts ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans.ttf ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans-Bold.ttf)
file(GLOB_RECURSE font_scan_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.cpp ${CMAKE_SOURCE_DIR}/menus/*.cpp
     ${CMAKE_SOURCE_DIR}/ads/*.cpp ${CMAKE_SOURCE_DIR}/gameplay/*.cpp ${CMAKE_SOURCE_DIR}/app/*.cpp
     ${CMAKE_SOURCE_DIR}/platform/ui/*.cpp ${CMAKE_SOURCE_DIR}/tools/*.cpp)
add_custom_command(OUTPUT ${cut_fonts}
  COMMAND ${LE_SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/web/subset_fonts.py ${CMAKE_BINARY_DIR}/web-fonts
          ${fonts}/DejaVuSans.ttf ${fonts}/DejaVuSans-Bold.ttf -- ${font_scan}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/subset_fonts.py ${font_scan_files} ${content_files}
  COMMENT "Cutting the fonts to the characters the game draws" VERBATIM)
add_custom_target(le_web_fonts DEPENDS ${cut_fonts})
add_dependencies(loose-ends le_web_fonts)
set_target_properties(loose-ends PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${web_link_dir} SUFFIX ".js"
  LINK_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js;${content_files};${cut_fonts}")
# Exceptions are caught in two functions alone (the game is built without catching them
# elsewhere, which keeps it small and fast): the JSON parser's error is turned into the
# data error naming the file, which LoadGameContent writes to stderr before main returns
# 2, and the page shows that line. The names are the functions' mangled ones.
set(LE_WEB_CATCHING "-sEXCEPTION_CATCHING_ALLOWED=[\
_ZN3app15LoadGameContentERKNSt3__212basic_stringIcNS0_11char_traitsIcEENS0_9allocatorIcEEEERN7content7ContentEi,\
_ZN7content10DataReader9ParseFileERKNSt3__212basic_stringIcNS1_11char_traitsIcEENS1_9allocatorIcEEEES9_]")
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/Game.cpp PROPERTIES COMPILE_OPTIONS "${LE_WEB_CATCHING}")
set_source_files_properties(${CMAKE_SOURCE_DIR}/content/DataReader.cpp TARGET_DIRECTORY le_content_data
                            PROPERTIES COMPILE_OPTIONS "${LE_WEB_CATCHING}")
target_link_options(loose-ends PRIVATE "${LE_WEB_CATCHING}")
# Collisions and the sound synthesis run every frame or before the first one: they keep -O2
# in the size-optimised build (the rope keeps its own -O3), and so does the link (binaryen).
foreach(fast le_physics le_ccd le_audio)
  target_compile_options(${fast} PRIVATE -O2)
endforeach()
target_link_options(loose-ends PRIVATE -O2)
# Swap waits for the browser's next animation frame inside the frame loop (asyncify), so
# the loop in app/ is the desktop's own. Data files and the font are preloaded into the
# module's file system at the paths the game reads; the save lives in IndexedDB (/save).
# The web window enables the GL extensions the renderer uses, not every one there is.
target_link_options(loose-ends PRIVATE
  -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1 -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -lidbfs.js -sFORCE_FILESYSTEM=1
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${LE_CONTENT_DIR}@/content"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
# The site is laid out again after every link and on every edit of the page's files.
set(page_files index.html page.js page.css manifest.json sw.js publish.py)
list(TRANSFORM page_files PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/web/)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/web-published.stamp
  COMMAND ${LE_SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/web/publish.py ${web_link_dir} ${CMAKE_CURRENT_SOURCE_DIR}/web
          ${CMAKE_CURRENT_SOURCE_DIR}/data/loose-ends.svg ${LE_WEB_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/web-published.stamp
  DEPENDS loose-ends ${page_files} ${CMAKE_CURRENT_SOURCE_DIR}/data/loose-ends.svg
  COMMENT "Laying out the site in ${LE_WEB_SITE_DIR}" VERBATIM)
add_custom_target(le_web_page ALL DEPENDS ${CMAKE_BINARY_DIR}/web-published.stamp)
