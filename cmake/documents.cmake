# The documents that go with the installed programs. Windows: the licence as LICENSE.txt in
# CR LF lines beside the programs. Linux: in <prefix>/share/doc/savers/, the copyright file in
# the machine-readable format of Debian (made from LICENSE, so that the two say the same) and
# the changelog (packaging/changelog, in Debian's format), compressed as Debian's policy asks,
# with gzip -9n.
if(WIN32)
    configure_file(${SAVERS_LICENSE} ${PROJECT_BINARY_DIR}/documents/LICENSE.txt @ONLY
                   NEWLINE_STYLE CRLF)
    install(FILES ${PROJECT_BINARY_DIR}/documents/LICENSE.txt DESTINATION .)
    return()
endif()

# The licence's text after its copyright line, as a field of the copyright file: each line
# indented by one blank, an empty line as " .".
file(STRINGS ${SAVERS_LICENSE} license_lines)
set(SAVERS_LICENSE_BODY "")
set(after_copyright FALSE)
foreach(line IN LISTS license_lines)
    if(NOT after_copyright)
        if(line MATCHES "^Copyright ")
            set(after_copyright TRUE)
        endif()
        continue()
    endif()
    if(line STREQUAL "")
        set(line ".")
    endif()
    string(APPEND SAVERS_LICENSE_BODY " ${line}\n")
endforeach()
string(REGEX REPLACE "^ \\.\n" "" SAVERS_LICENSE_BODY "${SAVERS_LICENSE_BODY}")
string(STRIP "${SAVERS_LICENSE_BODY}" SAVERS_LICENSE_BODY)
set(SAVERS_LICENSE_BODY " ${SAVERS_LICENSE_BODY}")
set(copyright ${PROJECT_BINARY_DIR}/documents/copyright)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${copyright} @ONLY)

# The changelog's newest entry must be the one of the version that the build makes.
set(changelog ${PROJECT_SOURCE_DIR}/packaging/changelog)
file(STRINGS ${changelog} newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^${PROJECT_NAME} \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "${changelog} begins with \"${newest}\", not with the entry of "
                        "${PROJECT_NAME} ${PROJECT_VERSION}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})

set(compressed ${PROJECT_BINARY_DIR}/documents/changelog.gz)
add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${changelog} ${PROJECT_BINARY_DIR}/documents/changelog
    COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/documents/changelog
    DEPENDS ${changelog}
    COMMENT "Compressing the changelog"
    VERBATIM)
add_custom_target(documents ALL DEPENDS ${compressed})
install(FILES ${copyright} ${compressed} DESTINATION ${CMAKE_INSTALL_DOCDIR})
