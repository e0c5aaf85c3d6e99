# tkv-bench-sweep: a whole climate sweep without windows.
add_executable(tkv-bench-sweep ${CMAKE_CURRENT_LIST_DIR}/bench_sweep.cpp)
target_link_libraries(tkv-bench-sweep PRIVATE tkv_model benchmark::benchmark)
target_compile_definitions(tkv-bench-sweep PRIVATE TKV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
tkv_target_options(tkv-bench-sweep)
