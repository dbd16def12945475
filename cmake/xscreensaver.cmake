# saver_add_xscreensaver(<name>): Linux: the saver as the XScreenSaver daemon finds it. Its
# description for the daemon's settings tool, <name>.xml, is written at build time by the
# tool <name>_describe from the program's own record (saver_describe_program: its key table
# and texts), so that the tool's controls and the program's options are one list (and so is
# the manual page's list of them, <name>.options.man, which install_manual.cmake reads); it is
# installed in <datadir>/xscreensaver/config/, where the settings tool reads it (the Debian
# package: /usr/share/xscreensaver/config/). A link to the program goes into
# <libexecdir>/xscreensaver/, the folder that the daemon puts first on PATH for the programs
# of its list, so that a line can name the program alone ("gravwell --root").
function(saver_add_xscreensaver name)
    set(folder ${CMAKE_BINARY_DIR}/xscreensaver)
    add_executable(${name}_describe ${PROJECT_SOURCE_DIR}/shell/host/describe_program.cpp)
    target_link_libraries(${name}_describe PRIVATE ${name}_description shell_host_options)
    set(xml ${folder}/${name}.xml)
    set(manual ${folder}/${name}.options.man)
    add_custom_command(OUTPUT ${xml} ${manual}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${name}_describe ${xml} ${manual}
        DEPENDS ${name}_describe
        COMMENT "Writing the settings tool's description of ${name} and its manual's options"
        VERBATIM)
    add_custom_target(${name}_settings_description ALL DEPENDS ${xml} ${manual})
    install(FILES ${xml} DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)

    set(link ${folder}/links/${name})
    file(MAKE_DIRECTORY ${folder}/links)
    file(CREATE_LINK ../savers/${name} ${link} SYMBOLIC)
    install(FILES ${link} DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)
endfunction()
