# The printout that fits the screen-laid page onto the paper.
if(TKV_GUI)
    target_sources(tkv_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/viewprint.cpp)
endif()
