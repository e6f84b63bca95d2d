# What `cmake --install` puts where, in the layout of a Debian game: the
# programs in bin/, their assets in share/posegame/ (found from bin/ at run
# time, so the tree may be installed under any prefix), the desktop entry,
# icons, AppStream metadata, manual pages and the licence.
include(GNUInstallDirs)

install(TARGETS posegame posegame-save RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/posegame)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${POSEGAME_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${POSEGAME_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${POSEGAME_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${POSEGAME_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${POSEGAME_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/${POSEGAME_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages from the programs' --help and --version, as help2man writes them.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(man_pages "")
  foreach(page "posegame|6|drag a character into the pose its outline shows"
               "posegame-save|1|print and change the save files of posegame")
    string(REPLACE "|" ";" page "${page}")
    list(GET page 0 program)
    list(GET page 1 section)
    list(GET page 2 summary)
    set(man ${CMAKE_BINARY_DIR}/man/${program}.${section})
    add_custom_command(OUTPUT ${man}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${HELP2MAN} --no-info --section=${section} --name=${summary} --output=${man} $<TARGET_FILE:${program}>
      DEPENDS ${program}
      COMMENT "Writing the manual page ${program}.${section}")
    list(APPEND man_pages ${man})
    install(FILES ${man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  endforeach()
  add_custom_target(posegame-man-pages ALL DEPENDS ${man_pages})
else()
  message(WARNING "help2man not found: no manual pages are built or installed (Debian package help2man)")
endif()

install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
