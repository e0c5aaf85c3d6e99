# The page: pure layout in tkv_model, drawing in tkv_gui.
target_sources(tkv_model PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pagelayout.cpp)
if(TKV_GUI)
    target_sources(tkv_gui PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/pagecanvas.cpp
        ${CMAKE_CURRENT_LIST_DIR}/pagepainter.cpp)
endif()
