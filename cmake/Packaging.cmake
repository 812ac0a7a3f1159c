# The Debian package: cpack -G DEB in a Release build configured with
# CMAKE_INSTALL_PREFIX=/usr.

set(CPACK_PACKAGE_NAME tolverane)
set(CPACK_PACKAGE_VENDOR "TOLVERANE team")
set(CPACK_PACKAGE_CONTACT "TOLVERANE team <equipe@example.invalid>")
# Debian descriptions are in English, whatever the program's own language.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "equivalent fractions drill for pupils")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window asks for Comic Sans MS, then Comic Neue; only the second is free.
# The input extension's library is loaded by name on X (held keys), so the
# linker does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, libxcb-xinput0")
# Qt's own words (a text box's menu) in French; without it they stay English.
# Qt prefers Wayland wherever a compositor is there, and Debian's desktops start
# on Wayland; only its plugin lets the window run there natively. Recommended,
# not required: an X desktop runs without it, and Qt passes over a missing
# plugin to X where an X server answers.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tolverane shows two fractions that should be equal, with one of the four
numbers missing. The pupil types it, with the keyboard or an on-screen
keypad, and has it checked. A wrong answer is corrected in red; each series
of ten problems ends with a score out of ten.

The interface is in French.")

set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/out/")

include(CPack)
