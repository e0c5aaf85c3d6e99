# The page: pure layout in tkv_model, drawing in tkv_gui.
target_sources(tkv_model PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pagelayout.cpp)

if(TKV_GUI)
    # src/ creates tkv_gui after it has added this directory.
    function(tkv_page_gui_sources)
        target_sources(tkv_gui PRIVATE
            ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pagecanvas.cpp
            ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pagepainter.cpp)
    endfunction()
    if(TARGET tkv_gui)
        tkv_page_gui_sources()
    else()
        cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR}/src CALL tkv_page_gui_sources)
    endif()
endif()
