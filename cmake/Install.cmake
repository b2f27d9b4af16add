# Installation: the program in bin/, its shipped data (templates, forms, pictures, help pages) in
# share/vexu/, where the program finds it beside its own executable (../share/vexu), and the
# desktop's launcher and icon.
include(GNUInstallDirs)
if(TARGET vexu)
  install(TARGETS vexu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vexu)
install(FILES ${PROJECT_SOURCE_DIR}/resources/vexu.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/vexu.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# In the build tree the shipped data is the source tree's: the marker file at the top of the build
# folder names it, for every program built below it (the editor, the tests and the tools).
file(WRITE ${CMAKE_BINARY_DIR}/vexu-shipped-data "${PROJECT_SOURCE_DIR}/data/\n")
