# Who makes the savers, as the Windows programs' version records and the packages say it: the
# copyright line of the licence (LICENSE at the root), its years and its holder.
set(SAVERS_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
file(STRINGS ${SAVERS_LICENSE} SAVERS_COPYRIGHT REGEX "^Copyright \\(c\\) " LIMIT_COUNT 1)
if(NOT SAVERS_COPYRIGHT MATCHES "^Copyright \\(c\\) ([0-9][0-9, -]*[0-9]) (.+)$")
    message(FATAL_ERROR "${SAVERS_LICENSE} has no line \"Copyright (c) <years> <holder>\"")
endif()
set(SAVERS_COPYRIGHT_YEARS ${CMAKE_MATCH_1})
set(SAVERS_VENDOR ${CMAKE_MATCH_2})
set(SAVERS_CONTACT "${SAVERS_VENDOR} <savers@example.org>")
