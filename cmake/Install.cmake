# What `cmake --install` puts under the prefix: the engine library with its versioned name,
# the three sibling modules beside it (the engine loads them from the folder it was loaded
# from, never through the system's library path), the public headers in a folder of their
# own, the sample host, a CMake package with the imported target VOM_Picture::VOM_Picture
# and a pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VOM_INCLUDE_SUBDIR VOM_Picture)
set(VOM_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VOM_Picture)

# A host built against one interface version cannot use an engine of another: the table of
# virtual operations is the contract, so its version is the library's SONAME.
set_target_properties(VOM_Picture PROPERTIES
  VERSION ${VOM_INTERFACE_VERSION}.0
  SOVERSION ${VOM_INTERFACE_VERSION}
  EXPORT_NAME VOM_Picture)
target_include_directories(VOM_Picture INTERFACE
  $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/include>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/${VOM_INCLUDE_SUBDIR}>)

install(TARGETS VOM_Picture EXPORT VOM_PictureTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS velmora quenlet dorvix LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES
  ${CMAKE_SOURCE_DIR}/include/VOM_Picture.h
  ${CMAKE_SOURCE_DIR}/include/VOM_Types.h
  ${CMAKE_SOURCE_DIR}/include/VOM_PugiNode.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${VOM_INCLUDE_SUBDIR})

# The sample host finds the engine in the library folder of the same prefix, wherever the
# prefix is moved.
file(RELATIVE_PATH VOM_BIN_TO_LIB /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
set_target_properties(pip-render PROPERTIES INSTALL_RPATH "$ORIGIN/${VOM_BIN_TO_LIB}")
install(TARGETS pip-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(EXPORT VOM_PictureTargets NAMESPACE VOM_Picture:: DESTINATION ${VOM_PACKAGE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VOM_PictureConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/VOM_PictureConfig.cmake INSTALL_DESTINATION ${VOM_PACKAGE_DIR}
  PATH_VARS CMAKE_INSTALL_LIBDIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/VOM_PictureConfigVersion.cmake
  VERSION ${VOM_INTERFACE_VERSION}.0 COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_BINARY_DIR}/package/VOM_PictureConfig.cmake
  ${CMAKE_BINARY_DIR}/package/VOM_PictureConfigVersion.cmake
  DESTINATION ${VOM_PACKAGE_DIR})

# The pkg-config file names its prefix relative to its own folder, so that an install with
# `--prefix` (or a moved prefix) still points at itself.
file(RELATIVE_PATH VOM_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" VOM_PC_TO_PREFIX "${VOM_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/VOM_Picture.pc.in ${CMAKE_BINARY_DIR}/package/VOM_Picture.pc
  @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/VOM_Picture.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
