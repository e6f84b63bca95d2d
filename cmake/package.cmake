# `cpack -G DEB` in a build folder: a Debian package of what install.cmake
# installs, under /usr. dpkg-shlibdeps finds the libraries the programs link;
# the rest is what they open at run time: OpenGL ES and EGL through libepoxy
# (Mesa's drivers, also for the headless software renderer), fontconfig
# (opened on the text font's first look-up) and the DejaVu fonts it finds.
set(CPACK_PACKAGE_NAME posegame)
set(CPACK_PACKAGE_VENDOR "The Pose developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual puzzle: drag a character into the pose its outline shows")
# The long description as Debian shows it: lines of at most 72 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "A character stands in a scene with handles on its hands and feet; drag\n"
  "them and the limbs follow. When all four handles sit in their target\n"
  "zones the pose is complete and celebrated like a social-media post.\n"
  "\n"
  "Also posegame-save, which prints and changes the game's save files.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Pose developers <maintainers@posegame.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libgles2, libgl1-mesa-dri, libfontconfig1, fonts-dejavu-core")
include(CPack)
