# The printout that fits the page to the paper. It joins tkv_gui once TView
# declares its OnCreatePrintout; until then the framework's own printout is used.
if(TKV_GUI)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_LIST_DIR}/view.h)
    file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/view.h _tkv_view_printout
        REGEX "wxPrintout *\\* *OnCreatePrintout *\\(")
    if(_tkv_view_printout)
        target_sources(tkv_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/viewprint.cpp)
    endif()
endif()
