tkv_add_test(NAME test_simsweep
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_simsweep.cpp
    LIBS tkv_model GTest::gtest_main
    LABELS unit)
