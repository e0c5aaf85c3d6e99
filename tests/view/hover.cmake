tkv_add_test(NAME test_hover
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_hover.cpp
    LIBS tkv_model GTest::gtest_main
    LABELS unit)
