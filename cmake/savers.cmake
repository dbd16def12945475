# The savers of the build: each savers/<name>/CMakeLists.txt makes its saver with one call,
# which also puts it on the one list that installing, the packages, the tests and the scripts
# read.
#
# saver_add(<name>
#           SUMMARY <what it does, in a few words>
#           DESCRIPTION <a paragraph on what it shows>
#           MODULE <source>...
#           RC <file.rc> [ICONS <map.icon.txt>...]
#           MANUAL <name.6.in>
#           KEYS <header> <table>
#           PICTURES RUN <WxH> <ms> DIALOG <WxH> [WINDIR <folder>]
#           [FROM_DESKTOP])
# MODULE: the module's sources, made the object library <name>_module (the tests and the
# benchmarks link it too), which sees the saver's folder, the shell and win32.h.
# RC, ICONS: the program's resources (saver_add_program). MANUAL: the template of its manual
# page (saver_install_program). KEYS: the header that defines its key table of control.ini,
# and the table's name, so that the checks that span every saver's keys see this one's.
# PICTURES: how scripts/pictures draws the README's pictures: running full screen on a
# headless screen of WxH for ms of virtual time, its dialog on a screen of WxH, each run in a
# Windows folder that starts as a copy of WINDIR (the settings in its control.ini) or empty.
# SUMMARY completes "<name> ..." in the packages' texts and the usage text; DESCRIPTION is
# what the settings tool of the XScreenSaver daemon shows of it (cmake/xscreensaver.cmake,
# Linux). FROM_DESKTOP: the saver starts from the picture that the screen showed, so that the
# checks under a screen-saver daemon look for the daemon's stored picture in what it draws.
include(${CMAKE_CURRENT_LIST_DIR}/xscreensaver.cmake)

function(saver_add name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "FROM_DESKTOP" "SUMMARY;DESCRIPTION;RC;MANUAL"
                          "MODULE;ICONS;KEYS;PICTURES")
    set(call "saver_add(${name})")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "${call}: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    foreach(required SUMMARY DESCRIPTION MODULE RC MANUAL KEYS PICTURES)
        if(NOT arg_${required})
            message(FATAL_ERROR "${call}: ${required} is missing")
        endif()
    endforeach()
    list(LENGTH arg_KEYS keys_count)
    if(NOT keys_count EQUAL 2)
        message(FATAL_ERROR "${call}: KEYS takes the header and the name of the table")
    endif()
    list(GET arg_KEYS 0 keys_header)
    list(GET arg_KEYS 1 keys_table)
    cmake_parse_arguments(pictures "" "WINDIR" "RUN;DIALOG" ${arg_PICTURES})
    list(LENGTH pictures_RUN run_count)
    list(LENGTH pictures_DIALOG dialog_count)
    if(pictures_UNPARSED_ARGUMENTS OR NOT run_count EQUAL 2 OR NOT dialog_count EQUAL 1)
        message(FATAL_ERROR "${call}: PICTURES takes RUN <WxH> <ms> DIALOG <WxH> [WINDIR <folder>]")
    endif()
    set(windir "")
    if(pictures_WINDIR)
        get_filename_component(windir ${pictures_WINDIR} ABSOLUTE)
    endif()
    get_filename_component(keys_header ${keys_header} ABSOLUTE)
    get_filename_component(manual ${arg_MANUAL} ABSOLUTE)
    get_filename_component(rc ${arg_RC} ABSOLUTE)
    set(icons "")
    foreach(map IN LISTS arg_ICONS)
        get_filename_component(map ${map} ABSOLUTE)
        list(APPEND icons ${map})
    endforeach()
    foreach(path ${rc} ${icons} ${keys_header} ${manual} ${windir})
        if(NOT EXISTS ${path})
            message(FATAL_ERROR "${call}: ${path} does not exist")
        endif()
    endforeach()

    # An object library, so that all of the module is linked: the shell refers to the
    # module's procedures, and the module to the shell's.
    add_library(${name}_module OBJECT ${arg_MODULE} ${keys_header})
    target_include_directories(${name}_module PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name}_module PUBLIC shell platform)

    saver_add_program(${name} RC ${rc} ICONS ${icons} IDENTITY SUMMARY "${arg_SUMMARY}"
                      DESCRIPTION "${arg_DESCRIPTION}" KEYS ${keys_header} ${keys_table})
    target_link_libraries(${name} PRIVATE ${name}_module)
    saver_install_program(${name} MANUAL ${manual})
    if(NOT WIN32)
        saver_add_xscreensaver(${name})
    endif()

    set_target_properties(${name} PROPERTIES
        SAVER_SUMMARY "${arg_SUMMARY}"
        SAVER_KEYS_HEADER ${keys_header}
        SAVER_KEYS_TABLE ${keys_table}
        SAVER_PICTURES "${pictures_RUN};${pictures_DIALOG};${windir}"
        SAVER_FROM_DESKTOP ${arg_FROM_DESKTOP})
    set_property(GLOBAL APPEND PROPERTY SAVERS ${name})
endfunction()

# saver_names(<variable>): the savers of the build, in the order of their saver_add calls.
function(saver_names variable)
    get_property(names GLOBAL PROPERTY SAVERS)
    set(${variable} ${names} PARENT_SCOPE)
endfunction()

# saver_catalogue(<variable> <prefix> <suffix>): a line per saver: the prefix, its name and
# the suffix padded to one column, then its summary ("gravwell.scr  drains the desktop picture
# into holes").
function(saver_catalogue variable prefix suffix)
    saver_names(names)
    set(width 0)
    foreach(name IN LISTS names)
        string(LENGTH "${name}${suffix}" length)
        if(length GREATER width)
            set(width ${length})
        endif()
    endforeach()
    set(lines "")
    foreach(name IN LISTS names)
        string(LENGTH "${name}${suffix}" length)
        math(EXPR padding "${width} - ${length} + 2")
        string(REPEAT " " ${padding} gap)
        get_target_property(summary ${name} SAVER_SUMMARY)
        string(APPEND lines "${prefix}${name}${suffix}${gap}${summary}\n")
    endforeach()
    set(${variable} "${lines}" PARENT_SCOPE)
endfunction()

# saver_write_list(<file>): the list for the scripts, which cannot run CMake: a line per
# saver of its name and how its pictures are drawn, separated by tabs: name, running screen,
# running ms, dialog screen, Windows folder to copy (empty for none).
function(saver_write_list file)
    saver_names(names)
    set(lines "")
    foreach(name IN LISTS names)
        get_target_property(pictures ${name} SAVER_PICTURES)
        list(JOIN pictures "\t" fields)
        string(APPEND lines "${name}\t${fields}\n")
    endforeach()
    file(CONFIGURE OUTPUT ${file} CONTENT "${lines}" @ONLY)
endfunction()
