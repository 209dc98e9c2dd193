# Hardening of optimised builds (Release and RelWithDebInfo) for ELF systems,
# carried by the options target every project target links: stack protector,
# stack clash protection, control-flow protection and fortified libc calls
# where the compiler has them, read-only relocations bound at start, PIE.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

function(pelmora_harden options_target)
    if(WIN32 OR APPLE)
        return()
    endif()
    set(optimised "$<CONFIG:Release,RelWithDebInfo>")

    foreach(flag IN ITEMS -fstack-protector-strong -fstack-clash-protection -fcf-protection)
        string(MAKE_C_IDENTIFIER "PELMORA_CXX_HAS${flag}" supported)
        check_cxx_compiler_flag(${flag} ${supported})
        if(${supported})
            target_compile_options(${options_target} INTERFACE "$<${optimised}:${flag}>")
        endif()
    endforeach()
    # Some compilers define it already, at another level.
    target_compile_options(${options_target} INTERFACE
        "$<${optimised}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")

    check_linker_flag(CXX "LINKER:-z,relro,-z,now" PELMORA_LINKER_HAS_RELRO_NOW)
    if(PELMORA_LINKER_HAS_RELRO_NOW)
        target_link_options(${options_target} INTERFACE
            "$<${optimised}:LINKER:-z,relro,-z,now>")
    endif()

    check_pie_supported(LANGUAGES CXX)
    if(CMAKE_CXX_LINK_PIE_SUPPORTED)
        set_property(TARGET ${options_target} PROPERTY INTERFACE_POSITION_INDEPENDENT_CODE ON)
    endif()
endfunction()
