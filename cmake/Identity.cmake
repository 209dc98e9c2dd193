# The application id the desktop entry, the AppStream file, the icons and the
# running program share.

# Empty when <id> is a reverse-DNS id whose elements desktop entry ids and
# D-Bus names accept (letters, digits and underscores, not starting with a
# digit); else what is wrong with it.
function(pelmora_app_id_problem id out_var)
    if(id MATCHES "^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)+$")
        set(${out_var} "" PARENT_SCOPE)
    else()
        string(CONCAT problem "PELMORA_APP_ID \"${id}\" is not a reverse-DNS id such as the "
            "default, com.example.pelmora (-U PELMORA_APP_ID takes the default again)")
        set(${out_var} "${problem}" PARENT_SCOPE)
    endif()
endfunction()

function(pelmora_check_app_id id)
    pelmora_app_id_problem("${id}" problem)
    if(problem)
        message(FATAL_ERROR "${problem}")
    endif()
endfunction()

# The contact address's domain, for the default home page.
function(pelmora_contact_domain contact out_var)
    string(REGEX REPLACE "^.*@" "" domain "${contact}")
    string(TOLOWER "${domain}" domain)
    set(${out_var} "${domain}" PARENT_SCOPE)
endfunction()
