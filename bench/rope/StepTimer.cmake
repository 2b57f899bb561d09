# rope_step_timer: the rope bench's scenes timed without Google Benchmark, so a native and a
# browser build of the solver can be compared by the same program (the web one under node or
# in a page: tests/web/rope_timer.mjs).
add_executable(rope_step_timer ${CMAKE_CURRENT_LIST_DIR}/RopeStepTimer.cpp)
le_publish_folder(rope_step_timer PRIVATE tests)  # the rope tests' scenes
target_link_libraries(rope_step_timer PRIVATE le_rope)
le_warnings(rope_step_timer)
if(LE_PLATFORM STREQUAL "web")
  target_link_options(rope_step_timer PRIVATE -sENVIRONMENT=web,node -sALLOW_MEMORY_GROWTH=1)
endif()
