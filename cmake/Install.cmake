# Install layout and the Debian package: the game in bin/, its assets in share/ridgerunner/ (where
# the game looks beside its executable), the desktop entry, icons, AppStream metainfo and man page.
include(GNUInstallDirs)

set(RR_APP_ID org.ridgerunner.Ridgerunner)
set(RR_ICON_SVG ${CMAKE_SOURCE_DIR}/data/ridgerunner.svg)

# The icons are rasterised at build time with the same SVG renderer the game draws with.
add_executable(rr_render_icon tools/icons/render_icon.cpp)
target_link_libraries(rr_render_icon PRIVATE SDL2_image::SDL2_image SDL2::SDL2)
set(RR_ICON_PNGS "")
foreach(size 64 128 256)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}/${RR_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
    COMMAND rr_render_icon ${RR_ICON_SVG} ${size} ${png}
    DEPENDS rr_render_icon ${RR_ICON_SVG}
    COMMENT "Rendering the ${size} px icon")
  list(APPEND RR_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(rr_icons ALL DEPENDS ${RR_ICON_PNGS})

install(TARGETS ridgerunner RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ridgerunner)
install(FILES data/${RR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${RR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${RR_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${RR_APP_ID}.svg)
install(FILES data/ridgerunner.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME ridgerunner)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "The Ridgerunner developers")
set(CPACK_PACKAGE_CONTACT "The Ridgerunner developers <ridgerunner@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2-D side-view physics driving game")
set(CPACK_PACKAGE_DESCRIPTION "Drive a car over hilly terrain, collect coins and fuel, win cups, upgrade cars in the garage and race a ghost of your best run.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts are read from the system and the software renderer needs Mesa's drivers.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
