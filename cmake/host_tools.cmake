# Tools that run during the build. They are built for the machine that builds, also when
# the programs are cross-built: then a host compiler makes them outside the cross toolchain.
#
# saver_add_host_tool(<name> SOURCES <files...>)
# The tool's path is in the global property SAVERS_TOOL_<name>; depend on target <name>.
function(saver_add_host_tool name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES")
    list(TRANSFORM arg_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    if(CMAKE_CROSSCOMPILING)
        find_program(SAVERS_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
        set(tool ${CMAKE_BINARY_DIR}/host/${name})
        add_custom_command(
            OUTPUT ${tool}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
            COMMAND ${SAVERS_HOST_CXX} -std=c++20 -O2 -o ${tool} ${arg_SOURCES}
            DEPENDS ${arg_SOURCES}
            COMMENT "Building host tool ${name}"
            VERBATIM)
        add_custom_target(${name} DEPENDS ${tool})
    else()
        add_executable(${name} ${arg_SOURCES})
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/host)
        set(tool $<TARGET_FILE:${name}>)
    endif()
    set_property(GLOBAL PROPERTY SAVERS_TOOL_${name} ${tool})
endfunction()
