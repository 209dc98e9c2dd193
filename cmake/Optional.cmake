# Parts of the build that need more than the build packages. Each has a setting
# that is AUTO (on when what it needs is found), ON (what it needs must be
# found) or OFF. The configure ends with CMake's feature summary, which names
# each part, on or off, and why.
include(FeatureSummary)

# pelmora_optional(<out_var> <setting> <part> [<found_var> <what it names>]...)
# sets <out_var> to whether <part> is built.
function(pelmora_optional out_var setting part)
    string(TOUPPER "${${setting}}" value)
    set(missing)
    set(needs ${ARGN})
    while(needs)
        list(POP_FRONT needs found_var what)
        if(NOT ${found_var})
            list(APPEND missing "no ${what}")
        endif()
    endwhile()
    list(JOIN missing ", " missing)
    if(NOT value STREQUAL "AUTO" AND NOT "${value}")
        set(built OFF)
        set(why "${setting} is OFF")
    elseif(missing)
        if(NOT value STREQUAL "AUTO")
            message(FATAL_ERROR "${setting} is ON but ${part} cannot be built: ${missing} "
                                "(scripts/setup.sh --tests installs what it needs)")
        endif()
        set(built OFF)
        set(why "${missing}")
    else()
        set(built ON)
        set(why "${setting} is ${value}")
    endif()
    add_feature_info("${part}" built "${why}")
    set(${out_var} ${built} PARENT_SCOPE)
endfunction()
