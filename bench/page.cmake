# tkv-bench-page: one full repaint of the page into an offscreen bitmap.
# Run it under xvfb-run: drawing needs an X display.
if(TKV_GUI)
    add_executable(tkv-bench-page $<TARGET_OBJECTS:tkv_guibench_main>
        ${CMAKE_CURRENT_LIST_DIR}/bench_page.cpp)
    target_link_libraries(tkv-bench-page PRIVATE tkv_gui benchmark::benchmark)
    target_compile_definitions(tkv-bench-page PRIVATE TKV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    tkv_target_options(tkv-bench-page)
endif()
