target_sources(tkv_model PRIVATE ${CMAKE_CURRENT_LIST_DIR}/simsweep.cpp)
