# Installing: the build installed into a temporary prefix and played from there, and the .deb made
# by CPack, its contents and dependencies. Both use the build folder's install rules, one at a time.
if(NOT TARGET zellory OR NOT TARGET zellory-db)
  return()
endif()
set(ZEL_INSTALL_ENV
  "SDL_AUDIODRIVER=dummy"
  "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/e2e/lsan.supp:print_suppressions=0")
add_test(NAME install.prefix
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check_prefix.sh ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_window.sh)
add_test(NAME install.deb COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check_deb.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
set_tests_properties(install.prefix install.deb PROPERTIES
  ENVIRONMENT "${ZEL_INSTALL_ENV}" TIMEOUT 180 RESOURCE_LOCK zellory_install_rules)
