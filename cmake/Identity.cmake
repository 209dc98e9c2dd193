# The application id the desktop entry, the AppStream file, the icons and the
# running program share: a reverse-DNS name under the contact address's domain.

# dravik@example.com -> com.example.pelmora. Labels that cannot start an id
# element (a digit) get a leading underscore, hyphens become underscores, as
# desktop entry ids and D-Bus names require.
function(pelmora_app_id_from_contact contact out_var)
    if(NOT contact MATCHES "^[^@ ]+@([A-Za-z0-9.-]+)$")
        message(FATAL_ERROR "PELMORA_CONTACT \"${contact}\" is not a mail address; "
                            "set PELMORA_APP_ID yourself")
    endif()
    string(TOLOWER "${CMAKE_MATCH_1}" domain)
    string(REPLACE "-" "_" domain "${domain}")
    string(REPLACE "." ";" labels "${domain}")
    list(REVERSE labels)
    list(APPEND labels ${PROJECT_NAME})
    list(TRANSFORM labels PREPEND "_" REGEX "^[0-9]")
    list(JOIN labels "." id)
    set(${out_var} "${id}" PARENT_SCOPE)
endfunction()

function(pelmora_check_app_id id)
    if(NOT id MATCHES "^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)+$")
        message(FATAL_ERROR "PELMORA_APP_ID \"${id}\" is not a reverse-DNS id such as "
                            "com.example.pelmora")
    endif()
endfunction()

# The contact address's domain, for the default home page.
function(pelmora_contact_domain contact out_var)
    string(REGEX REPLACE "^.*@" "" domain "${contact}")
    string(TOLOWER "${domain}" domain)
    set(${out_var} "${domain}" PARENT_SCOPE)
endfunction()
