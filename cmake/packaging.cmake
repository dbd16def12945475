# CPack: the Linux build makes a Debian package of what it installs, the Windows build a zip.
# The texts name every saver of the build (cmake/savers.cmake) with its summary.
saver_names(savers)
list(POP_BACK savers last)
list(JOIN savers ", " names)
if(names)
    string(APPEND names " and ")
endif()
string(APPEND names ${last})

set(CPACK_PACKAGE_NAME savers)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${SAVERS_VENDOR})
set(CPACK_PACKAGE_CONTACT ${SAVERS_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "screen savers: ${names}")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)

if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_SYSTEM_NAME windows)
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_STRIP_FILES ON)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION x11)
    # CPack puts the summary first and indents the lines; the savers' lines, indented once
    # more, are shown as they are.
    saver_catalogue(catalogue " " "")
    string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
        "Windows screen savers that run on Linux through their own Win32 layer, on an\n"
        "X display or headless:\n"
        "${catalogue}"
        "The programs are in /usr/libexec/savers, for screen-saver hosts such as the\n"
        "XScreenSaver daemon; each has a manual page in section 6.")
    # The libraries come from dpkg-shlibdeps; the fonts are found by name at run time: the
    # dialogs' Arial and the system face (Liberation Sans, which also stands for the other
    # common faces) and the Japanese texts (IPA Gothic). Fontconfig brings a font of its own
    # for the generic families.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-ipafont-gothic")
endif()
include(CPack)
