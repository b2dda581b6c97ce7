# Install rules and the Debian package of the program (scripts/package).
#
# Installed layout below the prefix (/usr for the package):
#   lib/vantrelopro/        the program, vantrelo-tool, vantrelo-demo, the run-time
#                           libraries (*.so), images/, help/, the translations and
#                           the marker that tells the program it is installed
#   bin/                    vantrelopro, vantrelo-tool, vantrelo-demo (links)
#   share/applications/     the menu entry; share/metainfo/ its AppStream data
#   share/icons/hicolor/    the program's icon; share/mime/packages/ the type of
#                           material files (*.mf2)
#   share/doc/vantrelopro/  copyright and changelog; share/man/man1/ the manual pages
# The installed program is read-only; it writes below the user's data folder.

include(GNUInstallDirs)

set(VP_PKG_NAME vantrelopro)
set(VP_APP_ID org.vantrelo.VantreloPro)
# Debian keeps private program files in /usr/lib/<package>, not a multiarch folder.
set(VP_INSTALL_APP_DIR "lib/${VP_PKG_NAME}")
set(VP_PACKAGING_DIR "${PROJECT_SOURCE_DIR}/packaging")
set(VP_PACKAGING_OUT "${CMAKE_BINARY_DIR}/packaging")

set(VP_INSTALL_PROGRAMS VantreloPro vantrelo-tool vantrelo-demo)
set(VP_INSTALL_RUNTIME_LIBS Quorvel Zendrof Bexlin Tamrix lame_enc)

install(TARGETS ${VP_INSTALL_PROGRAMS} RUNTIME DESTINATION "${VP_INSTALL_APP_DIR}")
install(TARGETS ${VP_INSTALL_RUNTIME_LIBS} LIBRARY DESTINATION "${VP_INSTALL_APP_DIR}" PERMISSIONS OWNER_READ
        OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES "${VP_PACKAGING_DIR}/vantrelopro.installed" DESTINATION "${VP_INSTALL_APP_DIR}")
# The run-time files that the other folders lay into the application folder.
# What a run writes there (materials, tmp, output, the log, settings and user
# records) is no part of an installation.
install(DIRECTORY "${VP_APP_DIR}/images" "${VP_APP_DIR}/help" DESTINATION "${VP_INSTALL_APP_DIR}")
install(DIRECTORY "${VP_APP_DIR}/" DESTINATION "${VP_INSTALL_APP_DIR}"
        FILES_MATCHING PATTERN "*.qm"
        PATTERN "images" EXCLUDE PATTERN "help" EXCLUDE PATTERN "materials" EXCLUDE PATTERN "tmp" EXCLUDE
        PATTERN "output" EXCLUDE)

# Launchers on the PATH: relative links, so that the program finds its folder
# (the link's target) wherever the tree is unpacked.
foreach(link vantrelopro:VantreloPro vantrelo-tool:vantrelo-tool vantrelo-demo:vantrelo-demo)
  string(REPLACE ":" ";" pair "${link}")
  list(GET pair 0 name)
  list(GET pair 1 target)
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    message(STATUS \"Installing: \${bin}/${name}\")
    file(CREATE_LINK \"../${VP_INSTALL_APP_DIR}/${target}\" \"\${bin}/${name}\" SYMBOLIC)")
endforeach()

# Desktop integration.
install(FILES "${VP_PACKAGING_DIR}/${VP_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${VP_PACKAGING_DIR}/${VP_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${VP_PACKAGING_DIR}/vantrelopro.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages")
install(FILES "${VP_PACKAGING_DIR}/${VP_APP_ID}.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
find_program(VP_RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_outputs)
foreach(size 48 64 128 256)
  set(png "${VP_PACKAGING_OUT}/icons/${size}/${VP_APP_ID}.png")
  add_custom_command(
    OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${VP_PACKAGING_OUT}/icons/${size}"
    COMMAND "${VP_RSVG_CONVERT}" -w ${size} -h ${size} -o "${png}" "${VP_PACKAGING_DIR}/${VP_APP_ID}.svg"
    DEPENDS "${VP_PACKAGING_DIR}/${VP_APP_ID}.svg"
    VERBATIM)
  list(APPEND icon_outputs "${png}")
  install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()

# Documentation that every Debian package carries; the changelog compressed
# reproducibly (no name, no time stamp).
set(changelog_gz "${VP_PACKAGING_OUT}/changelog.gz")
add_custom_command(
  OUTPUT "${changelog_gz}"
  COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh "${VP_PACKAGING_DIR}/changelog" "${changelog_gz}"
  DEPENDS "${VP_PACKAGING_DIR}/changelog"
  VERBATIM)
install(FILES "${VP_PACKAGING_DIR}/copyright" "${changelog_gz}" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/${VP_PKG_NAME}")
set(man_outputs)
foreach(page vantrelopro vantrelo-tool vantrelo-demo)
  set(man_gz "${VP_PACKAGING_OUT}/${page}.1.gz")
  add_custom_command(
    OUTPUT "${man_gz}"
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh "${VP_PACKAGING_DIR}/man/${page}.1" "${man_gz}"
    DEPENDS "${VP_PACKAGING_DIR}/man/${page}.1"
    VERBATIM)
  list(APPEND man_outputs "${man_gz}")
endforeach()
install(FILES ${man_outputs} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

# Everything the install rules take from the build: build this target before
# "cmake --install" or cpack.
add_custom_target(vp_install_files ALL DEPENDS ${icon_outputs} "${changelog_gz}" ${man_outputs})
add_dependencies(vp_install_files ${VP_INSTALL_PROGRAMS} ${VP_INSTALL_RUNTIME_LIBS} vp_translations vp_images
                 vp_help)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME "${VP_PKG_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The VantreloPro developers")
set(CPACK_PACKAGE_CONTACT "The VantreloPro developers <support@vantrelo.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "learn a foreign language from films")
# CPack puts the summary above this extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "VantreloPro turns a film into a learning material: its sound track with the\n"
    "dialogues in the language being learnt and in the learner's own language.\n"
    "The material is studied by extensive and intensive listening and by imitating\n"
    "the speakers, and its dialogues can be exported as MP3.")
list(JOIN CPACK_DEBIAN_PACKAGE_DESCRIPTION "" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.vantrelo.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its window-system plugins in qt6-qpa-plugins, which no library links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# vantrelo-demo speaks its materials with espeak-ng and cuts them with sox;
# the recording mixer is pavucontrol.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "espeak-ng, sox, pavucontrol")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build/;/\\\\.git/")
include(CPack)
