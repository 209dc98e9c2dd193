# The Windows program: its icon, version resource and manifest, and a program folder
# that `cmake --install` fills with the exe and exactly the libraries and
# plugins it loads, from the Qt it was built against and from the MinGW
# toolchain; plus the installer's script, made from the same identity.
set(PELMORA_PUBLISHER "The Pelmora authors")
set(PELMORA_COPYRIGHT "Copyright (c) 2026 ${PELMORA_PUBLISHER}. MIT licence.")

function(pelmora_windows_program target)
    configure_file(${PROJECT_SOURCE_DIR}/data/windows/pelmora.manifest.in
        ${CMAKE_CURRENT_BINARY_DIR}/pelmora.manifest @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/data/windows/pelmora.rc.in
        ${CMAKE_CURRENT_BINARY_DIR}/pelmora.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/pelmora.rc)
    # The resource compiler's inputs, which CMake does not scan for.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/pelmora.rc PROPERTIES OBJECT_DEPENDS
        "${CMAKE_CURRENT_BINARY_DIR}/pelmora.manifest;${PROJECT_SOURCE_DIR}/data/icons/pelmora.ico")

    install(TARGETS ${target} RUNTIME DESTINATION .)
    install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION .)
    install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
    install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
    # The C++ runtime the Qt libraries were linked with, one for the whole
    # process: MinGW's; windeployqt brings MSVC's.
    set(runtimes)
    if(MINGW)
        set(runtimes libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    endif()
    foreach(runtime IN LISTS runtimes)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
            OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
            message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no ${runtime}")
        endif()
        file(REAL_PATH "${path}" path)
        install(FILES "${path}" DESTINATION .)
    endforeach()
    # `cmake --install --strip` strips the exe; the libraries beside it too.
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            file(GLOB_RECURSE libraries \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
            execute_process(COMMAND \"${CMAKE_STRIP}\" \${libraries} COMMAND_ERROR_IS_FATAL ANY)
        endif()")
    # The licences: the program's, and the LGPL the Qt libraries come under.
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
    # Debian's copies of them, which a build on Windows has not.
    foreach(licence IN ITEMS LGPL-3 GPL-3)
        set(text /usr/share/common-licenses/${licence})
        if(EXISTS ${text})
            install(FILES ${text} DESTINATION . RENAME Qt-${licence}.0.txt)
        elseif(CMAKE_CROSSCOMPILING)
            message(FATAL_ERROR "No ${text} for the program folder (Debian's base-files has it)")
        else()
            message(STATUS "The program folder leaves out Qt's ${licence}: no ${text} here")
        endif()
    endforeach()

    configure_file(${PROJECT_SOURCE_DIR}/data/windows/pelmora.nsi.in
        ${PROJECT_BINARY_DIR}/installer/pelmora.nsi @ONLY)
endfunction()
