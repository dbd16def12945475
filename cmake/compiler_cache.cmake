# Every compile goes through ccache when it is installed. Paths under the checkout are hashed
# relative to it and the build folder's own path is left out, so that another clone on the
# machine, in any folder, reuses what this one compiled. The settings travel with each compile,
# so builds by hand and by the scripts share one cache.
option(SAVERS_CCACHE "Compile through ccache when it is installed" ON)
find_program(SAVERS_CCACHE_PROGRAM ccache)

# The launcher of every compile: empty without ccache. The host tools' compiles use it too.
set(SAVERS_COMPILER_LAUNCHER "")
if(SAVERS_CCACHE AND SAVERS_CCACHE_PROGRAM)
    set(SAVERS_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${SAVERS_CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${SAVERS_COMPILER_LAUNCHER})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${SAVERS_COMPILER_LAUNCHER})
endif()
