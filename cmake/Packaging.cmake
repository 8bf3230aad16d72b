# Installing on Linux (cmake --install, with CMAKE_INSTALL_PREFIX and DESTDIR) and the Debian package.
# The program goes to bin/, its assets to share/salon/ (where it finds them from its own place),
# and around them what a desktop expects: an entry, icons, AppStream data and a manual page.
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME data)

set(SALON_APP_ID org.salongame.Salon)
set(SALON_HOMEPAGE "https://salongame.org" CACHE STRING "The game's home page, for the AppStream data")
# AppStream takes screenshots only by web address; the build makes them (below) so they can be put there.
set(SALON_SCREENSHOT_URL "${SALON_HOMEPAGE}/screenshots/${PROJECT_VERSION}" CACHE STRING
    "Where the screenshots made by the build are published")
set(packaging_src ${PROJECT_SOURCE_DIR}/packaging/linux)
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS salon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
# Debian keeps games in /usr/games; the program finds ../share/salon from there just the same.
# Only the package asks for this copy.
install(TARGETS salon RUNTIME DESTINATION games COMPONENT debian_program EXCLUDE_FROM_ALL)
# A build of shared folder libraries (the test command's) carries them privately, where Debian keeps
# a game's own libraries (outside the linker's search, so no ldconfig).
if(SALON_SHARED)
  get_property(salon_libraries GLOBAL PROPERTY SALON_LIBRARIES)
  set_target_properties(salon PROPERTIES INSTALL_RPATH "$ORIGIN/../lib/games/salon")
  set_target_properties(${salon_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${salon_libraries} LIBRARY DESTINATION lib/games/salon COMPONENT program)
  install(TARGETS ${salon_libraries} LIBRARY DESTINATION lib/games/salon COMPONENT debian_program EXCLUDE_FROM_ALL)
endif()
install(DIRECTORY ${SALON_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/salon
  PATTERN ".*.stamp" EXCLUDE)
install(FILES ${packaging_src}/${SALON_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 64 128 256 512)
  install(FILES ${SALON_ASSET_DIR}/icon/salon_${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${SALON_APP_ID}.png)
endforeach()

configure_file(${packaging_src}/${SALON_APP_ID}.metainfo.xml.in ${packaging_out}/${SALON_APP_ID}.metainfo.xml @ONLY)
install(FILES ${packaging_out}/${SALON_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants the manual page and the changelog compressed, without a time stamp (-n) so a
# rebuild gives the same bytes.
find_program(GZIP_PROGRAM gzip REQUIRED)
configure_file(${packaging_src}/salon.6 ${packaging_out}/salon.6 @ONLY)
configure_file(${packaging_src}/changelog ${packaging_out}/changelog @ONLY)
foreach(doc salon.6 changelog)
  add_custom_command(OUTPUT ${packaging_out}/${doc}.gz
    COMMAND ${GZIP_PROGRAM} -9nkf ${packaging_out}/${doc}
    DEPENDS ${packaging_out}/${doc})
endforeach()

# Screenshots the game makes of itself, headless, for the AppStream data's pages.
set(shots_dir ${packaging_out}/screenshots)
set(shot_run ${packaging_out}/screenshot-run)
set(shots)
foreach(shot "home;Home;120" "salon;NV_Datrang1;150")
  list(GET shot 0 name)
  list(GET shot 1 scene)
  list(GET shot 2 frames)
  add_custom_command(OUTPUT ${shots_dir}/${name}.png
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${shot_run}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${shots_dir} ${shot_run}/${name}
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SALON_ASSET_DIR=${SALON_ASSET_DIR}
            $<TARGET_FILE:salon> --headless --mute --scene ${scene} --frames ${frames}
            --data-dir ${shot_run}/${name}/data --pictures-dir ${shot_run}/${name}/pictures
            --cache-dir ${shot_run}/${name}/cache --screenshot ${shots_dir}/${name}.png
    DEPENDS salon salon_assets ${SALON_ASSET_DIR}/.artgen.stamp
    COMMENT "Taking the ${name} screenshot"
    VERBATIM)
  list(APPEND shots ${shots_dir}/${name}.png)
endforeach()
add_custom_target(salon_packaging ALL DEPENDS ${packaging_out}/salon.6.gz ${packaging_out}/changelog.gz ${shots})
install(FILES ${packaging_out}/salon.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${packaging_out}/changelog.gz ${packaging_src}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${shots} DESTINATION ${CMAKE_INSTALL_DOCDIR}/screenshots)

# The Debian package: `cpack -G DEB` in the build folder, after a build.
set(CPACK_PACKAGE_NAME salon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Salon developers")
set(CPACK_PACKAGE_CONTACT "Salon developers <salon@salongame.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hair salon game for young children")
set(CPACK_PACKAGE_DESCRIPTION "Customers come to the salon one after another. The child washes their hair,
combs out the tangles, cuts, dries and styles it with colours, curls and
clips, and takes a photo of the result. Played with a mouse or a finger on a
touch screen; needs no reading.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY salon)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SALON_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps runs in the package's staging root; the private libraries of a shared build are there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS usr/lib/games/salon)
# Read at run time, not linked: the interface font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Opened at run time only when an online address is set; the game plays offline without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcurl4")
set(CPACK_COMPONENTS_ALL data debian_program)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_GENERATOR DEB)
include(CPack)
