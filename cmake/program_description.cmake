# saver_describe_program(<name> SUMMARY <text> [DESCRIPTION <text>] [KEYS <header> <table>])
# Linux: the record that the program's entry reads (shell/host/program_description.h): its
# name, label (the name with a capital), the project's version, the texts and the key table,
# written into the build folder and made the object library <name>_description, which the
# program and the tool that writes its settings-tool description link.
function(saver_describe_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SUMMARY;DESCRIPTION" "KEYS")
    string(SUBSTRING ${name} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${name} 1 -1 rest)
    set(include "")
    set(keys "nullptr, 0")
    if(arg_KEYS)
        list(GET arg_KEYS 0 header)
        list(GET arg_KEYS 1 table)
        file(RELATIVE_PATH header ${PROJECT_SOURCE_DIR} ${header})
        set(include "#include \"${header}\"\n")
        set(keys "${table}, static_cast<int>(std::size(${table}))")
    endif()
    set(texts "")
    foreach(text "${name}" "${first}${rest}" "${PROJECT_VERSION}" "${arg_SUMMARY}"
                 "${arg_DESCRIPTION}")
        string(REPLACE "\\" "\\\\" text "${text}")
        string(REPLACE "\"" "\\\"" text "${text}")
        string(APPEND texts "    \"${text}\",\n")
    endforeach()
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}_description.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Made by the build: what ${name} says of itself.
#include <iterator>

#include \"host/program_description.h\"
${include}
const ProgramDescription programDescription = {
${texts}    ${keys},
};
" @ONLY)
    add_library(${name}_description OBJECT ${source})
    target_include_directories(${name}_description PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name}_description PUBLIC shell_host_options)
endfunction()
