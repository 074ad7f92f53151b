# `cmake --install build/<preset> --prefix DIR` lays the game out the way desktops expect:
# DIR/bin/mudline, its asset folder (fonts and licences) in DIR/share/mudline, where the game
# looks beside its binary, the launcher in DIR/share/applications and the icon, rendered from
# the first truck by the game itself at build time, in DIR/share/icons/hicolor/SIZExSIZE/apps.
include(GNUInstallDirs)

set(MUDLINE_ICON_SIZES 48 64 128 256)
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_files "")
foreach(size ${MUDLINE_ICON_SIZES})
    list(APPEND icon_files ${icon_dir}/mudline-${size}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
    COMMAND $<TARGET_FILE:mudline> --render-icon ${icon_dir}
    DEPENDS mudline
    COMMENT "Rendering the desktop icons")
add_custom_target(mudline_icons ALL DEPENDS ${icon_files})

install(TARGETS mudline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${MUDLINE_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/mudline)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/mudline.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${MUDLINE_ICON_SIZES})
    install(FILES ${icon_dir}/mudline-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME mudline.png)
endforeach()
