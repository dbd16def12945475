# saver_add_program(<name> RC <file.rc> [ICONS <map.icon.txt>...] SOURCES <files...> [IDENTITY]
#                   SUMMARY <text> [DESCRIPTION <text>] [KEYS <header> <table>])
# Linux: the executable <build folder>/<name>, on the layer, with the layer's main(), and the
# record of what it says of itself (saver_describe_program), which its command line reads.
# Windows: <name>.scr, a GUI program on the system's libraries, with no DLL of the toolchain,
# with neither debug sections nor symbols: they go to <name>.scr.debug beside it, which the
# program names in its .gnu_debuglink section, so that a debugger finds them. IDENTITY: the
# program names itself to the system (saver_add_resources).
include(${CMAKE_CURRENT_LIST_DIR}/program_description.cmake)

if(WIN32)
    find_program(SAVERS_OBJCOPY NAMES ${SAVERS_MINGW_PREFIX}-objcopy REQUIRED)
endif()

function(saver_add_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "IDENTITY" "RC;SUMMARY;DESCRIPTION" "ICONS;SOURCES;KEYS")
    add_executable(${name} ${arg_SOURCES})
    if(WIN32)
        # WIN32_EXECUTABLE links with -mwindows: the GUI subsystem.
        set_target_properties(${name} PROPERTIES SUFFIX ".scr" WIN32_EXECUTABLE ON)
        # WinMain lives in the shell library; the C runtime's reference to it comes last.
        target_link_options(${name} PRIVATE -static -static-libgcc -static-libstdc++
                            -Wl,--undefined=_WinMain@16)
        target_link_libraries(${name} PRIVATE shell platform)
        set(program $<TARGET_FILE:${name}>)
        add_custom_command(TARGET ${name} POST_BUILD
            COMMAND ${SAVERS_OBJCOPY} --only-keep-debug ${program} ${program}.debug
            COMMAND ${SAVERS_OBJCOPY} --strip-all --add-gnu-debuglink=${program}.debug ${program}
            VERBATIM)
    else()
        # main() first, so that its WinMain reference pulls the Linux entry in.
        saver_describe_program(${name} SUMMARY "${arg_SUMMARY}" DESCRIPTION "${arg_DESCRIPTION}"
                               KEYS ${arg_KEYS})
        target_link_libraries(${name} PRIVATE platform_main shell_host_entry ${name}_description
                              shell platform)
    endif()
    set(identity "")
    if(arg_IDENTITY)
        set(identity IDENTITY)
    endif()
    saver_add_resources(${name} ${arg_RC} ICONS ${arg_ICONS} ${identity})
endfunction()
