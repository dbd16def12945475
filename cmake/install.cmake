# saver_install_program(<name> MANUAL <name.6.in>): where a saver program is installed.
# Linux: the program in <prefix>/libexec/savers/, where screen-saver hosts look for their
# programs (the names are too generic for PATH), and its manual page in section 6, made at
# install time from the template so that it names the program's installed path.
# Windows: <name>.scr at the top of the package, beside the text on installing it.
include(GNUInstallDirs)

set(SAVERS_LIBEXEC_DIR ${CMAKE_INSTALL_LIBEXECDIR}/savers)

function(saver_install_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "MANUAL" "")
    if(WIN32)
        install(TARGETS ${name} RUNTIME DESTINATION .)
        return()
    endif()
    install(TARGETS ${name} RUNTIME DESTINATION ${SAVERS_LIBEXEC_DIR})
    install(CODE "
        set(saver_name [[${name}]])
        set(saver_version [[${PROJECT_VERSION}]])
        set(saver_manual_template [[${arg_MANUAL}]])
        set(saver_manual_parts [[${PROJECT_SOURCE_DIR}/savers/manual]])
        set(saver_manual_work [[${PROJECT_BINARY_DIR}/manuals]])
        set(saver_list [[${PROJECT_BINARY_DIR}/savers.txt]])
        set(saver_setting_options [[${PROJECT_BINARY_DIR}/xscreensaver/${name}.options.man]])
        set(saver_libexec_dir [[${SAVERS_LIBEXEC_DIR}]])
        set(saver_man_dir [[${CMAKE_INSTALL_MANDIR}/man6]])
        include([[${PROJECT_SOURCE_DIR}/cmake/install_manual.cmake]])")
endfunction()
