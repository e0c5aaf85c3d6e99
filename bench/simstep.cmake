# tkv-bench-simstep: one simulation step with its repaint, offscreen and on a
# window. Run it under xvfb-run: drawing needs an X display.
if(TKV_GUI)
    add_executable(tkv-bench-simstep $<TARGET_OBJECTS:tkv_guibench_main>
        ${CMAKE_CURRENT_LIST_DIR}/bench_simstep.cpp)
    target_link_libraries(tkv-bench-simstep PRIVATE tkv_gui benchmark::benchmark)
    target_compile_definitions(tkv-bench-simstep PRIVATE TKV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    tkv_target_options(tkv-bench-simstep)
endif()
