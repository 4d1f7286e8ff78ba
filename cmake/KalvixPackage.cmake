# What the Debian package (debian/, built by dpkg-buildpackage) asks of the build: the release
# named alike everywhere, and the same sources giving the same programs wherever and whenever
# they are built.

# rcc writes each file's modification time into the program from its second format on; the first
# stores none and is read back the same, compressed files included.
set(KALVIX_RCC_OPTIONS --format-version 1)

# The changelog and the metainfo name the release; they must name this one. The maintainer is
# set in debian/control; the changelog's entries are signed by the same.
set(debian ${PROJECT_SOURCE_DIR}/debian)
file(STRINGS ${debian}/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^kalvix \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "debian/changelog starts with '${changelog_head}': "
                        "give version ${PROJECT_VERSION} an entry first")
endif()
file(STRINGS ${debian}/control maintainer REGEX "^Maintainer: ")
string(REGEX REPLACE "^Maintainer: " "" maintainer "${maintainer}")
file(STRINGS ${debian}/changelog signed REGEX "^ -- ")
foreach(line IN LISTS signed)
    if(NOT line MATCHES "^ -- (.*)  [A-Z][a-z][a-z], " OR NOT CMAKE_MATCH_1 STREQUAL maintainer)
        message(FATAL_ERROR "debian/changelog has an entry signed '${line}', "
                            "not by the maintainer ${maintainer}")
    endif()
endforeach()
file(READ ${PROJECT_SOURCE_DIR}/resources/desktop/kalvix.metainfo.xml.in metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" release "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "the metainfo's newest release is '${CMAKE_MATCH_1}': "
                        "give version ${PROJECT_VERSION} a <release> first")
endif()
