# Tools that run during the build or the tests, built for the machine that builds. Every preset
# builds them with the same host compiler and the same command lines, not with the preset's
# compiler and flags, so that the compiler cache compiles each tool once for all presets and
# clones, also when the programs are cross-built. They carry the sanitizers: a tool that reads
# past its input or overflows fails the step that runs it.
find_program(SAVERS_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(SAVERS_HOST_CXX_FLAGS -std=c++20 -O1 -g -Wall -Wextra -fno-omit-frame-pointer
    -fsanitize=address,undefined -fno-sanitize-recover=undefined)

# saver_add_host_tool(<name> SOURCES <files...>)
# Builds <build folder>/host/<name> from the .cpp files among SOURCES with the default target;
# a change of any of SOURCES (headers too) rebuilds it. <name> is an imported executable that
# add_test and add_custom_command take as their COMMAND and DEPENDS, as they take a program of
# the build.
function(saver_add_host_tool name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES")
    list(TRANSFORM arg_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set(dir ${CMAKE_BINARY_DIR}/host)
    set(tool ${dir}/${name})
    set(objects "")
    foreach(source IN LISTS arg_SOURCES)
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        get_filename_component(stem ${source} NAME_WE)
        set(object ${dir}/${name}.dir/${stem}.o)
        add_custom_command(
            OUTPUT ${object}
            COMMAND ${SAVERS_COMPILER_LAUNCHER} ${SAVERS_HOST_CXX} ${SAVERS_HOST_CXX_FLAGS}
                    -c ${source} -o ${object}
            DEPENDS ${arg_SOURCES}
            WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
            COMMENT "Compiling host tool ${name}: ${stem}"
            VERBATIM)
        list(APPEND objects ${object})
    endforeach()
    # The target waits for a stamp beside the tool: CMake would take a dependency on the tool's
    # own path for one on the imported target of the same name, which no command builds.
    add_custom_command(
        OUTPUT ${tool} ${tool}.linked
        COMMAND ${SAVERS_HOST_CXX} ${SAVERS_HOST_CXX_FLAGS} -o ${tool} ${objects}
        COMMAND ${CMAKE_COMMAND} -E touch ${tool}.linked
        DEPENDS ${objects}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        COMMENT "Linking host tool ${name}"
        VERBATIM)
    add_custom_target(${name}_tool ALL DEPENDS ${tool}.linked)
    add_executable(${name} IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${tool})
endfunction()
