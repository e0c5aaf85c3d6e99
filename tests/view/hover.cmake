tkv_add_test(NAME test_hover
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_hover.cpp
    LIBS tkv_model GTest::gtest_main
    LABELS unit)

# Checked against the real page layout once the model library carries it.
get_target_property(_tkv_model_sources tkv_model SOURCES)
list(FILTER _tkv_model_sources INCLUDE REGEX "pagelayout\\.cpp$")
if(_tkv_model_sources)
    tkv_add_test(NAME test_hover_layout
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_hover_layout.cpp
        LIBS tkv_model GTest::gtest_main
        LABELS unit)
endif()
