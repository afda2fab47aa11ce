# The Linux install layout (`cmake --install`) and the .deb made from it by CPack
# (`cmake --build <dir> --target package`). Every rule here belongs to the
# component "game", and the package holds that component alone, so install rules
# of libraries built alongside never reach it.

include(GNUInstallDirs)

set(app_id org.vennix.Vennix)
set(gen ${CMAKE_CURRENT_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${gen})

# An install from the sources can be taken back whole: before any file is
# installed, the folders the install is about to make are noted beside the
# install manifest (install_folders.txt), and the target vennix-uninstall
# removes the manifest's files and then those of the folders that are empty.
# Folders that were there before the install stay. The note is the build
# tree's, not the package's (no component), and a staged install (DESTDIR)
# makes none.
install(SCRIPT ${gen}/note-install-folders.cmake)

install(TARGETS vennix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(FILES ${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
# The metadata and the manual page name the version: written from the project's.
configure_file(${app_id}.metainfo.xml ${gen}/${app_id}.metainfo.xml @ONLY)
configure_file(vennix.6 ${gen}/vennix.6 @ONLY)
install(FILES ${gen}/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)

# The icon theme: the 128 pixel logo as it is, the smaller sizes scaled from it at
# build time, and the drawing as the scalable icon.
set(icon_outputs)
set(icon_sizes 16 32 48 128)
find_program(VENNIX_CONVERT convert)
if(NOT EXISTS ${VENNIX_RESOURCES_DIR}/logo.png OR NOT EXISTS ${VENNIX_RESOURCES_DIR}/logo.svg)
  message(WARNING "No logo.png and logo.svg in ${VENNIX_RESOURCES_DIR}: the install holds no icon")
  set(icon_sizes)
elseif(NOT VENNIX_CONVERT)
  message(WARNING "ImageMagick's convert not found: the install holds no 16, 32 and 48 pixel icons")
endif()
foreach(size ${icon_sizes})
  set(icon ${gen}/icons/${size}x${size}/vennix.png)
  if(size EQUAL 128)
    add_custom_command(
      OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E copy ${VENNIX_RESOURCES_DIR}/logo.png ${icon}
      DEPENDS ${VENNIX_RESOURCES_DIR}/logo.png
      VERBATIM)
  elseif(VENNIX_CONVERT)
    # -strip drops the time stamps, so the same logo always makes the same file.
    add_custom_command(
      OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}/icons/${size}x${size}
      COMMAND ${VENNIX_CONVERT} ${VENNIX_RESOURCES_DIR}/logo.png -filter Lanczos
              -resize ${size}x${size} -strip PNG32:${icon}
      DEPENDS ${VENNIX_RESOURCES_DIR}/logo.png
      COMMENT "Scaling the icon to ${size} pixels"
      VERBATIM)
  else()
    continue()
  endif()
  list(APPEND icon_outputs ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          COMPONENT game)
endforeach()
if(icon_sizes)
  install(FILES ${VENNIX_RESOURCES_DIR}/logo.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME vennix.svg
          COMPONENT game)
endif()

# The manual page and the changelog go compressed, as Debian wants them; -n keeps
# the time stamp out, so the package is the same for the same sources.
find_program(VENNIX_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${gen}/vennix.6.gz
  COMMAND ${VENNIX_GZIP} -9nkf ${gen}/vennix.6
  DEPENDS ${gen}/vennix.6
  VERBATIM)
add_custom_command(
  OUTPUT ${gen}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/changelog ${gen}/changelog
  COMMAND ${VENNIX_GZIP} -9nf ${gen}/changelog
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/changelog
  VERBATIM)
add_custom_target(vennix-install-files ALL DEPENDS ${icon_outputs} ${gen}/vennix.6.gz ${gen}/changelog.gz)
install(FILES ${gen}/vennix.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install(FILES copyright ${gen}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)

# The install's folders, the ones of the rules above and their parents, as
# the note made before an install and the removal read them.
set(install_folders)
foreach(folder ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR}/applications
        ${CMAKE_INSTALL_DATADIR}/metainfo ${CMAKE_INSTALL_MANDIR}/man6 ${CMAKE_INSTALL_DOCDIR})
  list(APPEND install_folders ${folder})
endforeach()
foreach(size ${icon_sizes})
  list(APPEND install_folders ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
if(icon_sizes)
  list(APPEND install_folders ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
set(folders_note ${CMAKE_BINARY_DIR}/install_folders.txt)
file(CONFIGURE OUTPUT ${gen}/note-install-folders.cmake
     CONTENT [[
# Notes which folders of this install do not exist yet, deepest first.
if("$ENV{DESTDIR}" STREQUAL "")
  set(made)
  foreach(folder @install_folders@)
    set(path "${CMAKE_INSTALL_PREFIX}/${folder}")
    while(NOT EXISTS "${path}")
      list(APPEND made "${path}")
      get_filename_component(path "${path}" DIRECTORY)
    endwhile()
  endforeach()
  if(EXISTS "@folders_note@")
    file(STRINGS "@folders_note@" noted)
    list(APPEND made ${noted})
  endif()
  list(REMOVE_DUPLICATES made)
  list(SORT made)
  list(REVERSE made)
  list(JOIN made "
" text)
  file(WRITE "@folders_note@" "${text}
")
endif()
]]
     @ONLY)
file(CONFIGURE OUTPUT ${gen}/uninstall.cmake
     CONTENT [[
# Removes what `cmake --install` put in place from this build tree: the files
# of its manifest, then the folders it made, once they are empty.
set(manifest "@CMAKE_BINARY_DIR@/install_manifest.txt")
if(NOT EXISTS "${manifest}")
  message(FATAL_ERROR "Nothing to remove: no ${manifest} (nothing was installed from this build)")
endif()
file(STRINGS "${manifest}" files)
foreach(file ${files})
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
endforeach()
if(EXISTS "@folders_note@")
  file(STRINGS "@folders_note@" folders)
  list(SORT folders)
  list(REVERSE folders)
  foreach(folder ${folders})
    if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
      file(GLOB inside LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
      if(NOT inside)
        message(STATUS "Removing ${folder}/")
        file(REMOVE_RECURSE "${folder}")
      endif()
    endif()
  endforeach()
endif()
file(REMOVE "${manifest}" "@folders_note@")
]]
     @ONLY)
add_custom_target(vennix-uninstall COMMAND ${CMAKE_COMMAND} -P ${gen}/uninstall.cmake
                  COMMENT "Removing the files and folders installed from this build" VERBATIM)

# The .deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vennix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vennix team")
# The package's maintainer, as its control file and the changelog name it: the
# domain of the program's id (org.vennix.Vennix).
set(VENNIX_PACKAGE_CONTACT "The Vennix team <team@vennix.org>"
    CACHE STRING "Maintainer of the .deb: a name and a mail address")
set(CPACK_PACKAGE_CONTACT "${VENNIX_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: untangle a graph by dragging its circles")
# CPack puts the summary in front of this as the first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vennix draws numbered circles joined by straight lines, thrown about
until lines cross. Drag the circles with the mouse until no line crosses
another. Lines that another line crosses are drawn red, the others blue.
The game counts your clicks, times you and keeps the best time of each of
its three difficulties, and it can solve the puzzle itself while you watch.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};game;/")
# The package target builds what goes into the package, not every test program:
# it waits for no other target (the Makefile generator makes it wait for the
# install target's, hence both), and CPack first builds the game and its files
# with the script below, then installs them.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON PARENT_SCOPE)
set(CMAKE_SKIP_PACKAGE_ALL_DEPENDENCY ON PARENT_SCOPE)
file(CONFIGURE OUTPUT ${gen}/build-package-files.cmake
     CONTENT "execute_process(COMMAND \"@CMAKE_COMMAND@\" --build \"@CMAKE_BINARY_DIR@\"
                --target vennix vennix-install-files COMMAND_ERROR_IS_FATAL ANY)\n"
     @ONLY)
set(CPACK_INSTALL_SCRIPTS ${gen}/build-package-files.cmake)
set(CPACK_OUTPUT_FILE_PREFIX ${VENNIX_DIST_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": Debian wants a game of that section in /usr/games, and the
# program goes where every other install of it goes, bin/.
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
