# The Windows release: a folder holding vennix.exe and a readme, the same as a zip,
# and a per-user installer made with NSIS. None of them is part of the default
# build: `cmake --build <dir> --target windows-zip installer`.

set(release_name vennix-${PROJECT_VERSION}-windows)
set(release_dir ${VENNIX_DIST_DIR}/${release_name})
set(release_zip ${VENNIX_DIST_DIR}/${release_name}.zip)
set(installer ${VENNIX_DIST_DIR}/vennix-${PROJECT_VERSION}-setup.exe)
file(MAKE_DIRECTORY ${VENNIX_DIST_DIR})

# Notepad of older Windows shows a file of bare line feeds as one line.
configure_file(readme-windows.txt ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)

add_custom_command(
  OUTPUT ${release_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${release_dir} ${release_zip}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${release_dir}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:vennix> ${release_dir}/vennix.exe
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${release_dir}/README.txt
  COMMAND ${CMAKE_COMMAND} -E tar cf ${release_zip} --format=zip ${release_name}
  WORKING_DIRECTORY ${VENNIX_DIST_DIR}
  DEPENDS vennix ${CMAKE_CURRENT_BINARY_DIR}/README.txt
  COMMENT "Making ${release_name}.zip"
  VERBATIM)
add_custom_target(windows-zip DEPENDS ${release_zip})

find_program(VENNIX_MAKENSIS makensis)
if(NOT VENNIX_MAKENSIS)
  message(STATUS "makensis not found: no installer target (Debian package nsis)")
  return()
endif()

set(nsis_icon_args)
set(nsis_icon)
if(EXISTS ${VENNIX_RESOURCES_DIR}/logo.ico)
  set(nsis_icon ${VENNIX_RESOURCES_DIR}/logo.ico)
  set(nsis_icon_args -DICON=${nsis_icon})
endif()
add_custom_command(
  OUTPUT ${installer}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VENNIX_DIST_DIR}
  COMMAND ${VENNIX_MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION}
          -DEXE=$<TARGET_FILE:vennix> -DOUTFILE=${installer} ${nsis_icon_args}
          ${CMAKE_CURRENT_SOURCE_DIR}/vennix.nsi
  DEPENDS vennix ${CMAKE_CURRENT_SOURCE_DIR}/vennix.nsi ${nsis_icon}
  COMMENT "Making the installer vennix-${PROJECT_VERSION}-setup.exe"
  VERBATIM)
add_custom_target(installer DEPENDS ${installer})
