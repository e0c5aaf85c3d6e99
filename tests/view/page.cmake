tkv_add_test(NAME test_page_layout
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_page_layout.cpp
    LIBS tkv_model GTest::gtest_main
    LABELS unit)

if(TKV_GUI)
    tkv_add_test(NAME test_page_draw
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_page_draw.cpp
        LIBS tkv_gui
        LABELS gui
        GUI)

    # Runs the built tkv-calc --render.
    tkv_add_test(NAME test_page_render
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_page_render.cpp
        LIBS tkv_gui
        LABELS gui
        GUI)
    add_dependencies(test_page_render tkv-calc)
endif()
