# Runs at install time (from saver_install_program): writes the manual page of one saver,
# with the path of its program under the prefix it is installed to, and installs it
# compressed. Takes saver_name, saver_version, saver_manual_template, saver_manual_parts
# (the sections that every saver's page shares), saver_manual_work (a folder of the build),
# saver_list (the build's list of savers, savers.txt), saver_setting_options (the list of its
# settings as options that the build wrote from its key table), saver_libexec_dir and
# saver_man_dir.
set(SAVER_PROGRAM "${CMAKE_INSTALL_PREFIX}/${saver_libexec_dir}/${saver_name}")
set(SAVERS_VERSION "${saver_version}")
foreach(part options files environment xscreensaver wayland)
    file(READ "${saver_manual_parts}/${part}.man" text)
    string(STRIP "${text}" text)
    string(TOUPPER "${part}" upper)
    string(CONFIGURE "${text}" SAVER_MANUAL_${upper} @ONLY)
endforeach()

file(READ "${saver_setting_options}" text)
string(STRIP "${text}" SAVER_MANUAL_SETTING_OPTIONS)

# SEE ALSO names every other saver of the build, in the list's order.
file(STRINGS "${saver_list}" savers)
set(SAVER_SEE_ALSO "")
set(separator "")
foreach(line IN LISTS savers)
    string(REGEX REPLACE "\t.*" "" other "${line}")
    if(NOT other STREQUAL saver_name)
        string(APPEND SAVER_SEE_ALSO "${separator}.BR ${other} (6)")
        set(separator ",\n")
    endif()
endforeach()

set(page "${saver_manual_work}/${saver_name}.6")
configure_file("${saver_manual_template}" "${page}" @ONLY)
# gzip -n: no name and no time in the header, so the same page compresses to the same bytes.
execute_process(COMMAND gzip -9nc "${page}" OUTPUT_FILE "${page}.gz" COMMAND_ERROR_IS_FATAL ANY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${saver_man_dir}" TYPE FILE FILES "${page}.gz")
