# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings and sanitizer flags for the project's own targets only.
function(tkv_target_options target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wshadow -Wsuggest-override -Werror=return-type)
    if(TKV_SANITIZE)
        target_compile_options(${target} PRIVATE
            -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

set(TKV_TEST_DATA_DIR ${CMAKE_SOURCE_DIR}/tests/data)

# tkv_add_test(NAME name SOURCES ... LIBS ... LABELS unit|gui|db [GUI])
# GUI tests run under Xvfb on a 1280 x 1024 screen.
function(tkv_add_test)
    cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    tkv_target_options(${T_NAME})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest)
    target_compile_definitions(${T_NAME} PRIVATE
        TKV_TEST_DATA_DIR="${TKV_TEST_DATA_DIR}"
        TKV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        TKV_BINARY_DIR="${CMAKE_BINARY_DIR}")
    if(T_GUI)
        add_test(NAME ${T_NAME}
            COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${T_NAME}>)
    else()
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    endif()
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}" TIMEOUT 600)
    if(TKV_SANITIZE)
        list(APPEND T_ENVIRONMENT
            "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp")
    endif()
    if(T_ENVIRONMENT)
        set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
    endif()
endfunction()

# tkv_check_links(library): a program that takes in every object of the
# library and links nothing but what the library itself names. An object that
# uses a window or drawing symbol of a layer the library may not use breaks
# the build here. tests/layering checks the programs' shared libraries.
function(tkv_check_links library)
    add_executable(${library}_linkcheck ${PROJECT_SOURCE_DIR}/cmake/linkcheck.cpp)
    target_link_libraries(${library}_linkcheck PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
    tkv_target_options(${library}_linkcheck)
    set_property(GLOBAL APPEND PROPERTY TKV_LINKCHECKS ${library}_linkcheck)
endfunction()

# tkv_copy_help_book(target): puts the help book (src/resources/help) beside
# target's executable.
function(tkv_copy_help_book target)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/hilfe
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TKV_HELP_BOOK} $<TARGET_FILE_DIR:${target}>
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TKV_HELP_PAGES} $<TARGET_FILE_DIR:${target}>/hilfe
        VERBATIM)
endfunction()
