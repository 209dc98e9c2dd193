# cmake -P: the application id derived from a table of contact addresses.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Identity.cmake)
set(PROJECT_NAME pelmora)

set(cases
    "dravik@example.com=com.example.pelmora"
    "Someone@Mail.Example.ORG=org.example.mail.pelmora"
    "team@my-school.example=example.my_school.pelmora"
    "team@1und1.example=example._1und1.pelmora")
foreach(case IN LISTS cases)
    string(REPLACE "=" ";" parts "${case}")
    list(GET parts 0 contact)
    list(GET parts 1 expected)
    pelmora_app_id_from_contact("${contact}" id)
    pelmora_check_app_id("${id}")
    if(NOT id STREQUAL expected)
        message(SEND_ERROR "${contact}: ${id}, not ${expected}")
    else()
        message(STATUS "${contact} -> ${id}")
    endif()
endforeach()
