# The Debian package, built by CPack from the install rules: `cpack -G DEB` in a configured build
# folder (scripts/package-check.sh builds and checks it). Its dependencies are those dpkg-shlibdeps
# finds for the two programs; the binaries are stripped, so a RelWithDebInfo build packages as small
# as a Release build.

set(QUORVANE_PACKAGE_MAINTAINER "The Quorvane developers <maintainers@quorvane.example>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VENDOR "The Quorvane developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cutting optimizer for rectangular pieces on stock sheets")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvane plans how rectangular pieces are cut out of stock sheets, for
cabinet shops, panel saws and glass and board cutters. A job lists the pieces
(length, width, quantity, whether a piece may be turned); the optimizer lays
them out sheet after sheet in two-stage guillotine patterns found by an exact
branch-and-bound search, for a chosen kerf and target yield.

Optimize for Fewest Sheets plans the whole job at once for the fewest sheets
and proves a lower bound for them; over the shop's stock it cuts the stored
remainders first and buys standard and half sheets for the rest.

The desktop program shows and edits the layouts and prints layouts, piece
lists and adhesive labels; reusable offcuts are kept in a remainder store. The
batch command quorvane-cli shows, optimizes and prints jobs without a window.
Both are in English and in Spanish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORVANE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts in Spanish (the file and print dialogs); the program's are inside its binaries.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The control files get the permissions Debian asks for.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
