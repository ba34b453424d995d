# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package: `cpack -G DEB` in a build folder (scripts/package does
# it all). The program and slogi.txt go to /usr/lib/project1, with a link in
# /usr/bin; the dependencies are read off the binary by dpkg-shlibdeps, plus
# what it loads at run time without linking to it.

# The documentation Debian wants of every package, compressed as policy asks
# (gzip -n: no name or time stamp, so builds are reproducible).
find_program(PROJECT1_GZIP gzip)
if(PROJECT1_GZIP)
  set(project1_docs ${CMAKE_BINARY_DIR}/packaging)
  add_custom_command(
    OUTPUT ${project1_docs}/changelog.gz ${project1_docs}/Project1.1.gz ${project1_docs}/ru/Project1.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${project1_docs}/ru
    COMMAND ${PROJECT1_GZIP} -n -9 -c ${PROJECT1_DATA_DIR}/debian/changelog > ${project1_docs}/changelog.gz
    COMMAND ${PROJECT1_GZIP} -n -9 -c ${PROJECT_SOURCE_DIR}/data/Project1.1 > ${project1_docs}/Project1.1.gz
    COMMAND ${PROJECT1_GZIP} -n -9 -c ${PROJECT_SOURCE_DIR}/data/ru/Project1.1 > ${project1_docs}/ru/Project1.1.gz
    DEPENDS ${PROJECT1_DATA_DIR}/debian/changelog ${PROJECT_SOURCE_DIR}/data/Project1.1
            ${PROJECT_SOURCE_DIR}/data/ru/Project1.1
    VERBATIM)
  add_custom_target(project1_docs ALL
    DEPENDS ${project1_docs}/changelog.gz ${project1_docs}/Project1.1.gz ${project1_docs}/ru/Project1.1.gz)
  install(FILES ${project1_docs}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/project1)
  install(FILES ${project1_docs}/Project1.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  # The Russian page where man -L ru (or a Russian locale) looks for it.
  install(FILES ${project1_docs}/ru/Project1.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
endif()
# The licence as Debian states it: machine-readable, GPL-3+, pointing at the
# common licence text that every Debian system has (so COPYING is not shipped).
install(FILES ${PROJECT1_DATA_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/project1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME project1)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Project1 developers")
set(CPACK_PACKAGE_CONTACT "${PROJECT1_CONTACT}")
# The licence text CPack's installers show. Debian's control file has no
# licence field: the copyright file above is where tools read it.
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/COPYING)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "makes three-syllable nonsense words and speaks them")
# CPack puts the summary first, as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Project1 draws three syllables at random from a syllable list, joins them
into a nonsense word and speaks it at once with an espeak-ng voice chosen
from the installed ones. The word is heard but only shown when asked for.
A recording pass writes spoken words to numbered WAVE files.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The speech, sound and spelling libraries are opened on first use, not
# linked (platform/lazy), so dpkg-shlibdeps does not see them: each is named
# here, no older than its installed package's shlibs file asks of a program
# that links it.
function(project1_shlibs_dependency soname_name soname_version package out)
  execute_process(COMMAND dpkg-query -W -f=\${Architecture} ${package}
    OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(dependency ${package})
  foreach(shlibs /var/lib/dpkg/info/${package}:${arch}.shlibs /var/lib/dpkg/info/${package}.shlibs)
    if(EXISTS ${shlibs})
      file(STRINGS ${shlibs} lines REGEX "^${soname_name} ${soname_version} ")
      if(lines)
        list(GET lines 0 line)
        string(REGEX MATCH "^[^ ]+ [^ ]+ (.+)$" matched "${line}")
        set(dependency "${CMAKE_MATCH_1}")
      endif()
      break()
    endif()
  endforeach()
  set(${out} "${dependency}" PARENT_SCOPE)
endfunction()
set(project1_opened_libraries "")
foreach(library "libespeak-ng 1 libespeak-ng1" "libpulse 0 libpulse0" "libsndfile 1 libsndfile1"
                "libsoxr 0 libsoxr0" "libebur128 1 libebur128-1" "libhunspell-1.7 0 libhunspell-1.7-0")
  separate_arguments(fields UNIX_COMMAND "${library}")
  project1_shlibs_dependency(${fields} dependency)
  string(APPEND project1_opened_libraries ", ${dependency}")
endforeach()
# Run-time needs that no linked library names: espeak-ng's voices and
# phoneme data, and Qt's platform plugins (the window cannot open without
# the xcb or wayland one). A sound server is recommended, not required: the
# window works without one and says what is missing when it speaks. So is
# Qt's Wayland plugin (qt6-wayland, not part of qt6-qpa-plugins): with it a
# Wayland session gets a native window, without it the window needs an X
# server (XWayland on most Wayland desktops), and where there is none the
# program names the package.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "espeak-ng-data, qt6-qpa-plugins${project1_opened_libraries}")
# The Russian spelling dictionary, for leaving real words out of a set
# (--no-real-words): the program's captions are Russian, and so are most of
# its users' syllable lists.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse, qt6-wayland, hunspell-ru")
# Festival's voices are listed when installed; its Russian one brings the
# engine's start-up files with it (libestools comes by the shared-library
# dependencies, Festival's own library is linked in).
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "festvox-ru, festvox-kallpc16k")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
include(CPack)
