# SPDX-License-Identifier: GPL-3.0-or-later
# wxWidgets as two interface targets, so that each library states which part
# it may use. FindwxWidgets reports one set of variables per call; its use
# file would apply them to the whole directory, so it is not included.
#
#   tkv::wxbase  wxBase only (strings, files, conversions, config).
#   tkv::wxgui   core, base and html for everything that shows or draws.
#
# tkv_window_free(target) compiles a library's own sources with
# wxUSE_GUI=0, as wxBase itself is built: a window or drawing header then
# does not compile there. Its users keep their own setting.

function(tkv_wx_target name)
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${name} SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
    set(defs ${wxWidgets_DEFINITIONS})
    list(FILTER defs EXCLUDE REGEX "^wxUSE_GUI=")
    target_compile_definitions(${name} INTERFACE ${defs})
    target_compile_options(${name} INTERFACE ${wxWidgets_CXX_FLAGS})
    target_link_libraries(${name} INTERFACE ${wxWidgets_LIBRARIES})
endfunction()

find_package(wxWidgets REQUIRED COMPONENTS base)
tkv_wx_target(tkv_wxbase_impl)
add_library(tkv::wxbase ALIAS tkv_wxbase_impl)

if(TKV_GUI)
    foreach(v LIBRARIES INCLUDE_DIRS DEFINITIONS CXX_FLAGS)
        unset(wxWidgets_${v})
    endforeach()
    find_package(wxWidgets REQUIRED COMPONENTS core base html)
    tkv_wx_target(tkv_wxgui_impl)
    add_library(tkv::wxgui ALIAS tkv_wxgui_impl)
endif()

function(tkv_window_free target)
    target_compile_definitions(${target} PRIVATE wxUSE_GUI=0)
endfunction()
