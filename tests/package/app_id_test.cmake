# cmake -P: which application ids the build takes, from a table of cases.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Identity.cmake)

set(cases
    "com.example.pelmora=yes"
    "org.example.mail.pelmora=yes"
    "example.my_school.pelmora=yes"
    "example._1und1.pelmora=yes"
    "pelmora=no"
    "com.example.1pelmora=no"
    "com.my-school.pelmora=no"
    "com..pelmora=no"
    "com.example.pelmora.=no"
    "=no")
foreach(case IN LISTS cases)
    string(REPLACE "=" ";" parts "${case}")
    list(GET parts 0 id)
    list(GET parts 1 expected)
    pelmora_app_id_problem("${id}" problem)
    if(problem)
        set(taken no)
    else()
        set(taken yes)
    endif()
    if(NOT taken STREQUAL expected)
        message(SEND_ERROR "\"${id}\": taken ${taken}, expected ${expected}")
    else()
        message(STATUS "\"${id}\": taken ${taken}")
    endif()
endforeach()
