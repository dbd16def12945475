# The resources of a program: one .rc file, compiled by windres for both targets.
# On Windows the compiled resources are linked into the PE. Elsewhere windres makes a .res
# file, which is embedded into the program as the symbol pair plat_res_data / plat_res_size
# that the layer's resource reader takes (a program without resources gets an empty default).

find_program(SAVERS_WINDRES NAMES i686-w64-mingw32-windres REQUIRED)

# The .rc files include "rc/resource_defs.h" and their own headers beside them.
set(SAVERS_RC_INCLUDE_DIR ${PROJECT_SOURCE_DIR}/platform/include)

# saver_add_icon(<map.icon.txt>)
# Makes <stem>.ico in the current binary folder from a text pixel map (tools/icongen).
function(saver_add_icon map)
    get_filename_component(map_path ${map} ABSOLUTE)
    get_filename_component(map_name ${map} NAME)
    string(REGEX REPLACE "\\.icon\\.txt$" "" stem ${map_name})
    set(ico ${CMAKE_CURRENT_BINARY_DIR}/${stem}.ico)
    add_custom_command(
        OUTPUT ${ico}
        COMMAND icongen ${map_path} ${ico}
        DEPENDS ${map_path} icongen
        COMMENT "Drawing icon ${stem}.ico"
        VERBATIM)
endfunction()

# saver_identity_rc(<name> <file.rc> <variable>): the resources of the Windows program
# <name>.scr as one generated .rc: the program's own .rc, included, and what names the program
# to the system (cmake/program_identity.rc.in): the version record of the project's version,
# string 1 with the name that the screen-saver list shows, and the application manifest
# (cmake/program.manifest.in). Sets <variable> to the generated .rc and the manifest, the
# files that its compile reads besides those that the preprocessor includes.
function(saver_identity_rc name rc variable)
    set(rc_path ${rc})
    set(description "${name} screen saver")
    set(product ${PROJECT_NAME})
    set(vendor ${SAVERS_VENDOR})
    set(copyright ${SAVERS_COPYRIGHT})
    set(version ${PROJECT_VERSION})
    # A version record holds four numbers; the parts that the project's version lacks are 0.
    set(parts "")
    foreach(part MAJOR MINOR PATCH TWEAK)
        if("${PROJECT_VERSION_${part}}" STREQUAL "")
            list(APPEND parts 0)
        else()
            list(APPEND parts ${PROJECT_VERSION_${part}})
        endif()
    endforeach()
    list(JOIN parts ", " version_commas)
    list(JOIN parts "." version_dots)
    set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${name}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/program.manifest.in ${manifest} @ONLY)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}_program.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/program_identity.rc.in ${out} @ONLY)
    set(${variable} ${out} ${manifest} PARENT_SCOPE)
endfunction()

# saver_add_resources(<target> <file.rc> [ICONS <map.icon.txt>...] [IDENTITY])
# The .rc names its icons by file name only: <stem>.ico of each map <stem>.icon.txt ("sink.ico"
# of sink.icon.txt); they are made from the maps. IDENTITY: on Windows the program also names
# itself to the system (saver_identity_rc).
function(saver_add_resources target rc)
    cmake_parse_arguments(PARSE_ARGV 2 arg "IDENTITY" "" "ICONS")
    get_filename_component(rc_path ${rc} ABSOLUTE)
    get_filename_component(rc_dir ${rc_path} DIRECTORY)
    set(rc_inputs ${rc_path})
    if(WIN32 AND arg_IDENTITY)
        saver_identity_rc(${target} ${rc_path} rc_inputs)
    endif()
    list(GET rc_inputs 0 rc_input)
    set(icons "")
    foreach(map IN LISTS arg_ICONS)
        saver_add_icon(${map})
        get_filename_component(map_name ${map} NAME)
        string(REGEX REPLACE "\\.icon\\.txt$" ".ico" ico ${map_name})
        list(APPEND icons ${CMAKE_CURRENT_BINARY_DIR}/${ico})
    endforeach()

    if(WIN32)
        set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_res.o)
        set(format coff)
        set(target_define "")
    else()
        set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}.res)
        set(format res)
        set(target_define -D SAVERS_RC_LAYER)
    endif()
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${SAVERS_WINDRES} -O ${format} -c 65001 ${target_define}
                -I ${SAVERS_RC_INCLUDE_DIR} -I ${rc_dir} -I ${CMAKE_CURRENT_BINARY_DIR}
                --preprocessor-arg=-MD --preprocessor-arg=-MF --preprocessor-arg=${out}.d
                --preprocessor-arg=-MT --preprocessor-arg=${out}
                -i ${rc_input} -o ${out}
        DEPENDS ${rc_inputs} ${icons}
        DEPFILE ${out}.d
        COMMENT "Compiling resources of ${target}"
        VERBATIM)

    if(WIN32)
        target_sources(${target} PRIVATE ${out})
        set_source_files_properties(${out} PROPERTIES EXTERNAL_OBJECT ON GENERATED ON)
    else()
        set(embed ${CMAKE_CURRENT_BINARY_DIR}/${target}_res_embed.cpp)
        configure_file(${PROJECT_SOURCE_DIR}/cmake/res_embed.cpp.in ${embed} @ONLY)
        target_sources(${target} PRIVATE ${embed})
        set_source_files_properties(${embed} PROPERTIES OBJECT_DEPENDS ${out})
    endif()
endfunction()
