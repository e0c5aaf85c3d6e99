if(TKV_GUI)
    target_sources(tkv_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/view.cpp)
endif()
