# saver_add_build_paths(<target> <NAME> <path> [<NAME> <path>...])
# Gives every source of <target> the macro NAME, a const char[] that holds the path (a program of
# the build such as $<TARGET_FILE:shelltest>, or a folder of the checkout). The paths live in a
# small generated source, which the generated header that each source includes declares,
# rather than on the command line: so the target's own sources compile alike in every clone of
# the checkout, and the compiler cache serves them to a clone in another folder.
function(saver_add_build_paths target)
    set(stem ${CMAKE_CURRENT_BINARY_DIR}/${target}_paths)
    set(header "// Made by the build: the paths that ${target} is given, defined in ${target}_paths.cpp.\n")
    set(source "// Made by the build: the paths that ${target} is given.\n")
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs name path)
        string(APPEND header "extern const char ${name}_path[];\n#define ${name} ${name}_path\n")
        string(APPEND source "extern const char ${name}_path[] = \"${path}\";\n")
    endwhile()
    file(GENERATE OUTPUT ${stem}.h CONTENT "${header}")
    file(GENERATE OUTPUT ${stem}.cpp CONTENT "${source}")
    target_sources(${target} PRIVATE ${stem}.cpp)
    target_compile_options(${target} PRIVATE -include ${stem}.h)
endfunction()
