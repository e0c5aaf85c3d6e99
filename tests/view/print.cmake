if(TKV_GUI)
    tkv_add_test(NAME test_print GUI LABELS gui
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_print.cpp
        LIBS tkv_guitest)
endif()
