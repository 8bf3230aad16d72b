# The online services' configuration travels with the pictures: the game reads it from the asset tree.
set(online_cfg ${CMAKE_CURRENT_LIST_DIR}/online.cfg)
add_custom_command(OUTPUT ${SALON_ASSET_DIR}/config/online.cfg
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${online_cfg} ${SALON_ASSET_DIR}/config/online.cfg
  DEPENDS ${online_cfg})
add_custom_target(salon_config ALL DEPENDS ${SALON_ASSET_DIR}/config/online.cfg)
add_dependencies(salon_content salon_config)
