# SPDX-License-Identifier: GPL-3.0-or-later
# What "cmake --install" puts where, and the Debian package made from it.
#
#   bin/                      tkv-dodivi, tkv-calc
#   share/tkv-dodivi/         help book, material catalogue (SQL text and
#                             the SQLite file built from it)
#   share/applications, share/mime/packages, share/metainfo, share/icons,
#   share/man/man1            desktop entry, file type, AppStream data,
#                             icons, manual pages
#   share/doc/tkv-dodivi      the licence terms (Debian's copyright file)
#
# The programs find their data as ../share/tkv-dodivi beside their own
# folder (src/app/datapaths.h), so the tree may be installed anywhere.
include(GNUInstallDirs)

set(TKV_APP_ID de.tkvdodivi.TKVDodivi)
set(TKV_DATA_DIR ${CMAKE_INSTALL_DATADIR}/tkv-dodivi)
set(TKV_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(TKV_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)

find_program(TKV_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(TKV_SQLITE3 sqlite3 REQUIRED)
find_program(TKV_GZIP gzip REQUIRED)

# The catalogue as the program reads it, built from its SQL text.
set(TKV_CATALOGUE ${TKV_PACKAGING_OUT}/Database/Baustoffe.mdb)
add_custom_command(OUTPUT ${TKV_CATALOGUE}
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/prepare-db.sh --build ${TKV_CATALOGUE}
        ${PROJECT_SOURCE_DIR}/Database/baustoffe.sql
    DEPENDS ${PROJECT_SOURCE_DIR}/Database/baustoffe.sql ${PROJECT_SOURCE_DIR}/scripts/prepare-db.sh
    COMMENT "Building the material catalogue to install")

# Icons in the sizes of the hicolor theme, drawn from the one SVG.
set(TKV_ICON_SVG ${TKV_PACKAGING_DIR}/icons/${TKV_APP_ID}.svg)
set(TKV_ICON_SIZES 16 22 24 32 48 64 128 256)
set(TKV_ICON_PNGS)
foreach(size ${TKV_ICON_SIZES})
    set(png ${TKV_PACKAGING_OUT}/icons/${size}x${size}/${TKV_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${TKV_PACKAGING_OUT}/icons/${size}x${size}
        COMMAND ${TKV_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${TKV_ICON_SVG}
        DEPENDS ${TKV_ICON_SVG}
        COMMENT "Drawing the ${size}x${size} icon")
    list(APPEND TKV_ICON_PNGS ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages, compressed as Debian keeps them.
set(TKV_MAN_PAGES)
foreach(page tkv-dodivi.1 tkv-calc.1)
    set(gz ${TKV_PACKAGING_OUT}/man/${page}.gz)
    add_custom_command(OUTPUT ${gz}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${TKV_PACKAGING_OUT}/man
        COMMAND ${TKV_GZIP} -9 -n -c ${TKV_PACKAGING_DIR}/man/${page} > ${gz}
        DEPENDS ${TKV_PACKAGING_DIR}/man/${page}
        COMMENT "Compressing the manual page ${page}")
    list(APPEND TKV_MAN_PAGES ${gz})
endforeach()

add_custom_target(tkv_install_data ALL DEPENDS ${TKV_CATALOGUE} ${TKV_ICON_PNGS} ${TKV_MAN_PAGES})

install(FILES ${TKV_CATALOGUE} ${PROJECT_SOURCE_DIR}/Database/baustoffe.sql
    DESTINATION ${TKV_DATA_DIR}/Database)
install(FILES ${TKV_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Where Debian looks for a package's licence terms.
install(FILES ${TKV_PACKAGING_DIR}/debian/copyright
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tkv-dodivi)

if(TKV_GUI)
    install(FILES ${TKV_HELP_BOOK} DESTINATION ${TKV_DATA_DIR})
    install(FILES ${TKV_HELP_PAGES} DESTINATION ${TKV_DATA_DIR}/hilfe)
    install(FILES ${TKV_PACKAGING_DIR}/${TKV_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${TKV_PACKAGING_DIR}/${TKV_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${TKV_PACKAGING_DIR}/tkv-dodivi.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
    install(FILES ${TKV_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

# The Debian package: what the binaries link (dpkg-shlibdeps) and what they
# use without linking it: the SQLite ODBC driver and the tools that register
# it, the toolkit's German texts, and the font the page is laid out in.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tkv-dodivi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "TKV-Dodivi")
set(CPACK_PACKAGE_CONTACT "TKV-Dodivi <tkv-dodivi@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Wärme- und Feuchteschutz mehrschichtiger Bauteile nach DIN 4108")
set(CPACK_PACKAGE_DESCRIPTION
    "TKV-Dodivi prüft Wände, Decken, Dachschrägen und Bodenplatten: U-Wert,
Temperaturverlauf, Taupunkt, Wasserdampfdrücke, Tauwasser und Verdunstung
nach dem grafischen Verfahren von Dodivi, auf einer druckbaren Seite.
tkv-calc rechnet und zeichnet dieselben Bauteile ohne Anzeige.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsqliteodbc, odbcinst, unixodbc, wx3.2-i18n, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "odbc-mdbtools, odbc-postgresql")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${TKV_PACKAGING_DIR}/debian/postinst ${TKV_PACKAGING_DIR}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
