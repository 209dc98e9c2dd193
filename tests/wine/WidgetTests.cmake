# The Qt tests of the Windows build run under Wine, each through
# tests/wine/wine-test.sh in a copy of one prefix made before them.
find_program(PELMORA_WINE wine REQUIRED)

# The folders of the DLLs the tests load: Qt's, and MinGW's C++ runtime that
# Qt's DLLs link.
get_target_property(qt_core Qt6::Core LOCATION)
cmake_path(GET qt_core PARENT_PATH qt_bin)
set(dll_folders ${qt_bin})
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
        OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${runtime_path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no ${runtime}")
    endif()
    cmake_path(GET runtime_path PARENT_PATH folder)
    cmake_path(NORMAL_PATH folder)
    list(APPEND dll_folders ${folder})
endforeach()
list(REMOVE_DUPLICATES dll_folders)
list(JOIN dll_folders ":" dll_folders)

set(wine_prefix ${CMAKE_CURRENT_BINARY_DIR}/wine/prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR
    bash ${CMAKE_CURRENT_LIST_DIR}/wine-test.sh ${wine_prefix} ${dll_folders})

add_test(NAME wine_prefix COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/wine-prefix.sh ${wine_prefix})
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix)

function(pelmora_under_wine test)
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine_prefix TIMEOUT 300)
endfunction()

# Tests of the native build that cannot run here, said by name at the configure.
function(pelmora_not_under_wine reason)
    foreach(test IN LISTS ARGN)
        message(STATUS "Not under Wine: ${test}: ${reason}")
    endforeach()
endfunction()
