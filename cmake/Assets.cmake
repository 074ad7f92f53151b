# The files the game ships beside its binary: its two fonts (freely licensed, from Debian's
# fonts-dejavu-core and fonts-wqy-microhei) with their licences, copied into build/<preset>/assets
# so the game needs no fontconfig to draw text.
set(MUDLINE_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
set(font_sources
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
    /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
set(licence_sources
    /usr/share/doc/fonts-dejavu-core/copyright
    /usr/share/doc/fonts-wqy-microhei/copyright)
set(licence_names LICENCE-DejaVu.txt LICENCE-WenQuanYi.txt)

set(asset_inputs "")
set(asset_outputs "")
set(asset_commands "")
foreach(src ${font_sources})
    get_filename_component(name ${src} NAME)
    if(NOT EXISTS ${src})
        message(WARNING "Font ${src} is missing: install fonts-dejavu-core and fonts-wqy-microhei "
                        "(scripts/install-deps); text will rely on fontconfig")
        continue()
    endif()
    list(APPEND asset_inputs ${src})
    list(APPEND asset_outputs ${MUDLINE_ASSET_DIR}/fonts/${name})
    list(APPEND asset_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${MUDLINE_ASSET_DIR}/fonts/${name})
endforeach()
foreach(src name IN ZIP_LISTS licence_sources licence_names)
    if(EXISTS ${src})
        list(APPEND asset_inputs ${src})
        list(APPEND asset_outputs ${MUDLINE_ASSET_DIR}/fonts/${name})
        list(APPEND asset_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${MUDLINE_ASSET_DIR}/fonts/${name})
    endif()
endforeach()
add_custom_command(OUTPUT ${asset_outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MUDLINE_ASSET_DIR}/fonts
    ${asset_commands}
    DEPENDS ${asset_inputs}
    COMMENT "Copying the game's fonts into ${MUDLINE_ASSET_DIR}")
add_custom_target(mudline_assets ALL DEPENDS ${asset_outputs})
