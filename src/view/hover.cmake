# Hover hit regions and the tip decision: pure, so they join tkv_model.
target_sources(tkv_model PRIVATE ${CMAKE_CURRENT_LIST_DIR}/hover.cpp)
